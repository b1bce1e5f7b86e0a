#pragma once
#include "waves/Wave.h"

// Campaign waves 46 and 107, "Enemy Queue": five rows of seven places hang
// from a gently swaying rack, queuing alternately to the left and to the
// right. Each row's sixteen enemies wait their turn outside the field; when
// one in the row dies, those behind move up and the next flies in at the back.
class WaveVendingRows : public Wave {
public:
    static constexpr int ROWS = 5;
    static constexpr int PLACES = 7;
    static constexpr int QUEUE = 16;
    // What stands at each place of a row's queue.
    enum Kind { CHICK, VORLEN, GUNNER, SAUCER, BARRIER1, BARRIER2, BARRIER3, SHELL };
    static const Kind QUEUE_KINDS[2][QUEUE];

    WaveVendingRows();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_createWave() override;
    void rpc_local_createWave();

    // The side new members of row r come in from: -1 left, +1 right.
    static float side(int r) { return r % 2 == 0 ? -1.0f : 1.0f; }
    // The height of row r in half heights.
    static float rowHeight(int r) { return 0.8f * (1.0f - static_cast<float>(r) / 4.0f); }
};
