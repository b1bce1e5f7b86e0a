#pragma once
#include "waves/Wave.h"

class EnemyGroup;
class EnemyGroupLimited;

// Campaign waves 52 and 113, "Vorlen Roulette": ten pockets of enemies walled
// off by barriers turn slowly round a centre that wanders on a figure-of-eight,
// while inside the wheel a bomb, the ball, races the other way. Shooting the
// ball blasts whatever of the wheel is near it; three balls come one after
// another. Variant 0 fills each pocket with four Vorlens, any other variant
// puts one astronaut or one Vorlen in each.
class WaveRoulette : public Wave {
public:
    static constexpr int POCKETS = 10;
    static constexpr int BALLS = 3;
    static constexpr float BALL_BLAST = 200.0f;
    static constexpr float BALL_RADIUS = 130.0f;
    // Once no pocket enemy is left, a ball not shot within this time leaves
    // with those still to come, so the wave ends even if no one hits it.
    static constexpr double BALLS_GRACE = 10.0;

    WaveRoulette();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    // On the server: the balls' grace once the wheel is empty.
    void tick(double time, double dt) override;
    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();

    // The wheel and the ball holder of the wave in play, or null.
    static EnemyGroup* findWheel();
    static EnemyGroupLimited* findBallHolder();
    // Whether any member of the wheel still keeps the wave running.
    static bool holdsPocketEnemy(const EnemyGroup& wheel);

    // Seconds on the server with the wheel emptied and a ball still waiting.
    double emptyWheelTime = 0.0;
};
