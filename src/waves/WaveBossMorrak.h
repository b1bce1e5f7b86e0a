#pragma once
#include "engine/Vector3.h"
#include "waves/WaveBoss.h"

// Campaign wave 70, the end of the seventh planet: the Morrak mothership, a
// great stepping alien built of 85 cells on a grid of 15 by 8, each a
// BossMorrak of its own inside one group that walks a looping zig-zag. Each
// cell is shielded until the cells below it are gone.
class WaveBossMorrak : public WaveBoss {
public:
    static constexpr int COLUMNS = 15;
    static constexpr int ROWS = 8;
    static constexpr const char* CELL_CLASS = "BossMorrak";
    // The zig-zag, walked round once every 20 s.
    static constexpr float TRACK_RATE = 0.05f;

    WaveBossMorrak();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_showTitle() override;
    void local_createWave() override;
    void rpc_local_showTitle();
    void rpc_local_createWave();

    // The piece kind of a grid cell: 0 for none, else the cell's look plus 1.
    static int pieceAt(int column, int row);
    // Where a grid cell sits relative to the group.
    static Vector3 slotOf(int column, int row);
    static int pieceCount();
};
