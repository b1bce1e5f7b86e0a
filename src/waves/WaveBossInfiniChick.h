#pragma once
#include "waves/WaveBoss.h"

// Campaign wave 40, the end of the fourth planet: two infinichicks, one for
// each side of the screen, with an electric fence between them, on a field
// twice as large.
class WaveBossInfiniChick : public WaveBoss {
public:
    static constexpr float ZOOMED = 2.0f;
    static constexpr const char* BOSS_CLASS = "BossInfinichickA";
    static constexpr const char* FENCE_CLASS = "Fence";
    // The fence: its end caps 60 in from the bosses, on and off for a second
    // each, first switched on after 5 s, drawn twice as large.
    static constexpr float FENCE_INSET = 60.0f;
    static constexpr double FENCE_ON = 1.0;
    static constexpr double FENCE_OFF = 1.0;
    static constexpr double FENCE_FIRST_DELAY = 5.0;
    static constexpr float FENCE_SCALE = 2.0f;

    WaveBossInfiniChick();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();

protected:
    Look look() const override;
};
