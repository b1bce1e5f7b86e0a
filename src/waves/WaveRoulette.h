#pragma once
#include "waves/Wave.h"

// Campaign waves 52 and 113, "Vorlen Roulette": ten pockets of enemies walled
// off by barriers turn slowly round a centre that wanders on a figure-of-eight,
// while inside the wheel a bomb, the ball, races the other way. Shooting the
// ball blasts whatever of the wheel is near it; three balls come one after
// another, each only once the one before is shot, so a ball nobody shoots
// holds the wave open. Variant 0 fills each pocket with four Vorlens, any other variant
// puts one astronaut or one Vorlen in each.
class WaveRoulette : public Wave {
public:
    static constexpr int POCKETS = 10;
    static constexpr int BALLS = 3;
    static constexpr float BALL_BLAST = 200.0f;
    static constexpr float BALL_RADIUS = 130.0f;

    WaveRoulette();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();
};
