#pragma once
#include "waves/Wave.h"

// Campaign wave 48, "Fenced In": a ring of enemies circles round the play
// field, each joined to the next by an electric fence, the fences switching
// off one after another so that a gap runs round the ring. Five rings come
// one at a time, each larger than the last: 2 chicks, 3 Vorlens, 4 saucers,
// 5 gunners and 6 egg-dropping saucers.
class WaveSurroundFences : public Wave {
public:
    static constexpr int STAGES = 5;
    // The enemies of each stage and the fence insets at their ends.
    enum Kind { CHICK, VORLEN, SAUCER, GUNNER, EGG_SAUCER };
    struct Stage {
        Kind kind;
        int headingMode;
        float endRadius;
    };
    static const Stage STAGE_TABLE[STAGES];

    WaveSurroundFences();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_createWave() override;
    void rpc_local_createWave();

    // Ring members of stage g.
    static int ringSize(int g) { return g + 2; }
    // Fences of a ring of n: one between a pair, n closing any larger ring.
    static int fenceCount(int n) { return n == 2 ? 1 : n; }
};
