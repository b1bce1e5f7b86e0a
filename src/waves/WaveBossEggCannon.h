#pragma once
#include "waves/WaveBoss.h"

// Campaign wave 120, the last of the campaign, on a field turned sideways and
// three times as large: the egg cannon at the right-hand edge, to the death.
// The campaign is won when it falls.
class WaveBossEggCannon : public WaveBoss {
public:
    static constexpr float ZOOMED = 3.0f;

    WaveBossEggCannon();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();

protected:
    Look look() const override;
};
