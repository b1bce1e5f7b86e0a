#pragma once
#include "waves/Wave.h"

// Campaign wave 43: a heavy barrier roams low in the field, and five batches
// of 1, 3, 5, 7 and 9 enemies drifting at the top, one batch after another,
// are tied to it by fences that flash on in a rolling sequence.
class WaveFenceBarrier : public Wave {
public:
    static constexpr int BATCHES = 5;

    WaveFenceBarrier();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();
};
