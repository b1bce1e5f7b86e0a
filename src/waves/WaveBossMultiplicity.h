#pragma once
#include "waves/WaveBoss.h"

// Campaign wave 110, the end of the eleventh planet, on a field twice as
// large: one superchick in a splitting group, which turns each boss that dies
// into two of the next smaller kind (two infinichicks, then coloured boss
// chicks, and on down to the plain enemies) until nothing is left. The ship
// sighs when it is over.
class WaveBossMultiplicity : public WaveBoss {
public:
    static constexpr float ZOOMED = 2.0f;
    static constexpr const char* BOSS_CLASS = "BossSuperchickB";

    WaveBossMultiplicity();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_showTitle() override;
    void local_createWave() override;
    // The base's clean-up, then the ship's line.
    void local_finish() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();
    void rpc_local_finish();

protected:
    Look look() const override;
};
