#pragma once
#include "waves/Wave.h"

class Enemy;
class EnemyGroup;
class WaveBuilder;

// Campaign wave 87: a ball of four levels of rings rolling along a
// figure-of-eight in the upper field. Astronauts turn close to its centre,
// saucers around them, then two rings of Vorlens and three rings of chicks
// outside; each ring spins at its level's rate, and a level's next ring only
// forms once the one before it is destroyed. Every enemy flies in from
// outside the field and glides into its place on its ring.
class WaveRollingBall : public Wave {
public:
    // One level of the ball: its enemies, its ring and when it starts.
    struct Level {
        int rings;
        int perRing;
        float radius;
        // Radians per second, counter-clockwise.
        float spin;
    };
    static constexpr int LEVELS = 4;
    static const Level LEVEL_TABLE[LEVELS];

    WaveRollingBall();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_createWave() override;
    void rpc_local_createWave();

    // One enemy of the level's kind with its looks, a member of the ring:
    // 0 astronaut, 1 saucer, 2 Vorlen, 3 chick. Any other type is fatal.
    static Enemy* helper_createEnemy(WaveBuilder& build, int type, EnemyGroup* ring);
};
