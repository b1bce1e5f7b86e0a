#pragma once
#include "waves/WaveBoss.h"

// Campaign wave 60, the end of the sixth planet: the egg city, on a field
// three times as large that scrolls from right to left.
class WaveBossEggCity : public WaveBoss {
public:
    static constexpr float ZOOMED = 3.0f;
    static constexpr const char* BOSS_CLASS = "BossEggCity";

    WaveBossEggCity();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();

protected:
    Look look() const override;
};
