#pragma once
#include "waves/Wave.h"

// Campaign waves 55 and 115: three curved walls of barrier blocks fly in and
// settle one above the other; behind each wall a squad patrols to and fro
// along an arc, and a safe box floats above the innermost wall. Walls and box
// leave 2 s after the last patrolling enemy is gone. Variant 1 sends metal
// gunners and two squads of saucers.
class WaveFortification : public Wave {
public:
    static constexpr int WALLS = 3;
    static constexpr int BARRIERS = 11 + 7 + 6;
    static constexpr int PATROLS = 8 + 6 + 4;
    // The patrols start this long after the walls are built.
    static constexpr double PATROL_DELAY = 2.0;

    WaveFortification();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_createWave() override;
    void rpc_local_createWave();
};
