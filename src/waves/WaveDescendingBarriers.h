#pragma once
#include "waves/Wave.h"

// Campaign waves 25 and 102: eight wavy rows of barrier blocks, one every
// 3 s, slide down through the field, each with one gap held by a Vorlen (in
// variant 1 a coin egg shell with a Vorlen inside). The weakest blocks stand
// next to the gap, the strongest farthest from it.
class WaveDescendingBarriers : public Wave {
public:
    static constexpr int ROWS = 8;
    static constexpr int SLOTS = 8;
    static constexpr double ROW_INTERVAL = 3.0;
    static constexpr float SLIDE_SECONDS = 10.0f;

    WaveDescendingBarriers();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_createWave() override;
    void rpc_local_createWave();

    // The barrier kind (1 to 3) of a slot at that distance from the gap.
    static int barrierKind(int distance);
};
