#pragma once
#include "waves/Wave.h"

// Campaign wave 103, on a field 1.5 times larger: two overlapping grids of
// small square tracks. Pairs of chicks circle the 5 x 5 grid counter-
// clockwise, two astronauts its centre square; pairs of Vorlens circle the
// 4 x 4 grid laid over its gaps clockwise. Every enemy enters from above the
// top edge and glides onto its square.
class WaveOverlappingSquares : public Wave {
public:
    static constexpr float ZOOMED = 1.5f;

    // One grid of squares: columns and rows, the centres' spans, the track
    // rate, the two offsets on each square and how far out sideways its
    // enemies enter.
    struct Grid {
        int size;
        float left;
        float top;
        float span;
        float rate;
        float offsets[2];
        float entrySpread;
    };
    static const Grid GRID_A;
    static const Grid GRID_B;

    WaveOverlappingSquares();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();
};
