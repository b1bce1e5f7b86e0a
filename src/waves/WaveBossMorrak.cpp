/*
 * Builds the Morrak mothership wave directly with a WaveBuilder. It lays down a closed zig-zag
 * PathTrack and one EnemyGroup that waits above the field and then follows that track. It makes
 * one BossMorrak for each nonzero entry of PIECES and places each on its grid slot inside the
 * group. A second pass links each cell to the cells beneath it: straight down and the two
 * diagonals. pieceAt, slotOf and pieceCount all read the same table, so any edit to PIECES changes
 * the cells built and the count together.
 */
#include "waves/WaveBossMorrak.h"
#include "bosses/BossMorrak.h"
#include "enemies/groups/EnemyGroup.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIdsPlanetsSixToEight.h"
#include "game/GameController.h"
#include "game/PathTrack.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"

const RuntimeClassRecord WaveBossMorrak::classRecord =
    registeredClassById<WaveBossMorrak, Wave, gameclassid::WAVEBOSSMORRAK>("WaveBossMorrak");
const RuntimeClassRecord* WaveBossMorrak::getClass() const { return &classRecord; }

struct RpcWaveBossMorrakShowTitle
    : RemoteCall<gameclassid::WAVEBOSSMORRAK_SHOWTITLE, &WaveBossMorrak::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveBossMorrakCreateWave
    : RemoteCall<gameclassid::WAVEBOSSMORRAK_CREATEWAVE, &WaveBossMorrak::local_createWave, RPC::RPC_LOCAL> {};

namespace {

constexpr int STRAIGHT_LINES = 1;
constexpr int LINEAR_BLEND = 1;
constexpr float BLEND_RATE = 1.0f;
constexpr int HEADING_FIXED = 0;
// The zig-zag: 200 wide, four sweeps stepping 50 down from a quarter of the
// field's height, then back to the start.
constexpr float TRACK_HALF_WIDTH = 100.0f;
constexpr float TRACK_STEP = 50.0f;
// zigzagCorner is asked for corners 0 through 7, and closing the track joins corner 7 back to
// corner 0, so the ship loops.
constexpr int TRACK_CORNERS = 8;
// The ship waits one field height up before it joins the track.
constexpr float START_HEIGHT = 1.0f;
// The grid: 36 units apart, 504 across and 252 down, centred on the group.
constexpr float GRID_WIDTH = 504.0f;
constexpr float GRID_HEIGHT = 252.0f;

// The mothership's piece kinds, row 0 at the top.
constexpr int PIECES[WaveBossMorrak::ROWS][WaveBossMorrak::COLUMNS] = {
    {0, 0, 0, 0, 0, 2, 1, 1, 1, 3, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 2, 1, 4, 6, 5, 1, 3, 0, 0, 0, 0},
    {0, 0, 6, 0, 1, 7, 1, 1, 1, 7, 1, 0, 6, 0, 0},
    {0, 2, 1, 1, 1, 2, 3, 6, 2, 3, 1, 1, 1, 3, 0},
    {2, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 1, 3},
    {1, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 1, 1},
    {5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 4},
    {0, 4, 0, 4, 0, 4, 0, 0, 0, 5, 0, 5, 0, 5, 0},
};

}

WaveBossMorrak::WaveBossMorrak() { titleText = textid::WAVEBOSSMORRAK; }

void WaveBossMorrak::local_showTitle() { WaveBoss::local_showTitle(); }

int WaveBossMorrak::pieceAt(int column, int row)
{
    // Any coordinate off the grid reads as empty. This lets the neighbour lookups in
    // local_createWave ask about column -1, column 15 or row 8 with no range check of their own.
    if (column < 0 || column >= COLUMNS || row < 0 || row >= ROWS)
        return 0;
    return PIECES[row][column];
}

Vector3 WaveBossMorrak::slotOf(int column, int row)
{
    // Columns run from x = -252 to +252 in steps of 504 / 14 = 36, and rows run from y = 126 down
    // to -126 in steps of 252 / 7 = 36. For example, slotOf(7, 3) is (0, 126 - 108, 0) = (0, 18,
    // 0).
    return {GRID_WIDTH * static_cast<float>(column) / (COLUMNS - 1) - GRID_WIDTH * 0.5f,
            GRID_HEIGHT * 0.5f - GRID_HEIGHT * static_cast<float>(row) / (ROWS - 1), 0.0f};
}

int WaveBossMorrak::pieceCount()
{
    // With the table as it stands, this comes to 85: 5 + 7 + 9 + 13 + 15 + 15 + 15 + 6 nonzero
    // entries, row by row.
    int count = 0;
    for (int x = 0; x < COLUMNS; ++x)
        for (int y = 0; y < ROWS; ++y)
            count += pieceAt(x, y) != 0;
    return count;
}

void WaveBossMorrak::local_createWave()
{
    GameController& gc = controller("WaveBossMorrak::local_createWave");
    // Without an enemy layer nothing is built, not even the track.
    if (!gc.enemyLayer)
        return;
    WaveBuilder build(gc);
    float h = build.height();
    // The quarter height q is where zigzagCorner starts the sweeps.
    float q = h / 4.0f;

    PathTrack* zigzag = build.track(STRAIGHT_LINES, TRACK_RATE, 0.0f);
    for (int n = 0; n < TRACK_CORNERS; ++n)
        zigzag->rpc_local_addPoint(WaveBuilder::zigzagCorner(n, q, TRACK_HALF_WIDTH, TRACK_STEP), Vector3{});
    zigzag->rpc_local_close();

    auto* ship = build.enemy<EnemyGroup>();
    // The group starts at x = -100, one field height up, with a fixed heading. The follow-track
    // motion then blends it onto the zig-zag linearly at rate 1.
    WaveBuilder::placeAt(ship, Vector3{-TRACK_HALF_WIDTH, START_HEIGHT * h, 0.0f}, 0.0f, HEADING_FIXED);
    WaveBuilder::append(ship, WaveBuilder::followTrack(zigzag, 0.0f, nullptr, LINEAR_BLEND, BLEND_RATE));

    // Empty grid slots stay null here, and the linking pass below relies on that.
    BossMorrak* cells[COLUMNS][ROWS] = {};
    for (int x = 0; x < COLUMNS; ++x)
        for (int y = 0; y < ROWS; ++y) {
            int kind = pieceAt(x, y);
            if (kind == 0)
                continue;
            auto* cell = new BossMorrak;
            theRole()->registerObject(cell, 0);
            // The table stores the look plus 1, so subtracting 1 gives looks 0 to 6 and keeps 0
            // free to mean no cell.
            cell->rpc_local_construct(kind - 1);
            cell->rpc_netPostReplicate();
            cell->rpc_local_onLoaded();
            // The slot is in the ship group's frame, so each cell rides along with the group as it
            // walks the track.
            WaveBuilder::placeAt(cell, slotOf(x, y), 0.0f, -1, ship);
            ship->rpc_local_addMember(cell);
            cells[x][y] = cell;
        }
    // pieceAt is tested first, so coordinates off the grid return null without ever indexing cells
    // out of range.
    auto cellAt = [&](int x, int y) -> Enemy* { return pieceAt(x, y) ? cells[x][y] : nullptr; };
    for (int x = 0; x < COLUMNS; ++x)
        for (int y = 0; y < ROWS; ++y)
            if (BossMorrak* cell = cells[x][y])
                cell->rpc_local_setParts(cellAt(x, y + 1), cellAt(x - 1, y + 1), cellAt(x + 1, y + 1));
}

void WaveBossMorrak::rpc_local_showTitle() { RpcWaveBossMorrakShowTitle::send(this); }
void WaveBossMorrak::rpc_local_createWave() { RpcWaveBossMorrakCreateWave::send(this); }
