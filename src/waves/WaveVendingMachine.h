#pragma once
#include "waves/Wave.h"

// Campaign waves 18 and 116: a tall rack of nine columns hangs from a swaying
// anchor. Five columns hold twelve goods stacked above each other, most of
// them above the top edge, and the four between them are walls of four
// sturdy barriers. When a good is destroyed the ones above it slide down a
// place. In variant 0 the goods are Vorlens; in variant 1 egg shells, each
// holding a gunner that roams the field once its shell breaks.
class WaveVendingMachine : public Wave {
public:
    static constexpr int COLUMNS = 9;
    static constexpr int GOODS_PER_COLUMN = 12;
    static constexpr int BLOCKS_PER_COLUMN = 4;
    // Columns from -250 to 250 units about the rack; goods 60 apart from 20
    // above it, barrier blocks 100 apart.
    static constexpr float RACK_HALF_WIDTH = 250.0f;
    static constexpr float BOTTOM_SLOT = 20.0f;
    static constexpr float GOODS_SPACING = 60.0f;
    static constexpr float BLOCK_SPACING = 100.0f;
    static constexpr float BLOCK_HIT_POINT_FACTOR = 10.0f;

    WaveVendingMachine();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_createWave() override;
    void rpc_local_createWave();

    // Odd columns are barrier walls.
    static bool isWall(int column) { return column % 2 == 1; }
    static float columnX(int column) { return 2.0f * RACK_HALF_WIDTH * column / (COLUMNS - 1) - RACK_HALF_WIDTH; }
};
