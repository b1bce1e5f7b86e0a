/*
 * Drops rows of Vorlens, or gunners in variant 1, from above the field to below it, linking them
 * with fences into a grid that moves down as one. The rows are groups in a timed group that
 * releases one every two seconds. Each member flies straight down at a fixed speed and is removed
 * at the end. slots holds the current row and previous the row before, so across fences join
 * members within a row and down fences join each member to the one above it in its column.
 */
#include "waves/WaveFenceGrid.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/Fence.h"
#include "enemies/Vorlen.h"
#include "enemies/VorlenGunner.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include <algorithm>
#include <numbers>

const RuntimeClassRecord WaveFenceGrid::classRecord =
    registeredClassById<WaveFenceGrid, Wave, gameclassid::WAVEFENCEGRID>("WaveFenceGrid");
const RuntimeClassRecord* WaveFenceGrid::getClass() const { return &classRecord; }

struct RpcWaveFenceGridShowTitle
    : RemoteCall<gameclassid::WAVEFENCEGRID_SHOWTITLE, &WaveFenceGrid::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveFenceGridCreateWave
    : RemoteCall<gameclassid::WAVEFENCEGRID_CREATEWAVE, &WaveFenceGrid::local_createWave, RPC::RPC_LOCAL> {};

namespace {

constexpr float HALF_PI = std::numbers::pi_v<float> * 0.5f;
constexpr double ROW_INTERVAL = 2.0;
// Rows counted down from 11 members to 2, cut to the variant's width.
constexpr int FIRST_ROW_COUNT = 11;
// Variant 0 uses three columns and variant 1 five.
constexpr int COLUMNS[2] = {3, 5};
constexpr float GRID_WIDTH = 1.8f;
constexpr float START_HEIGHT = 1.6f;
constexpr float SPEED = 100.0f;
constexpr int FIRST_FRAME = 24;
constexpr int LOOK_MODE = 2;
// Fences stay on for good; a vertical one is left out one time in ten.
constexpr float ACROSS_INSET = 35.0f;
constexpr float DOWN_INSET[2] = {35.0f, 50.0f};
constexpr double FENCE_ON = 999.0;
constexpr double FENCE_OFF = 1.0;
constexpr float DOWN_CHANCE = 0.9f;

Enemy* member(WaveBuilder& build, int variant, int frame, EnemyGroup* row)
{
    if (variant == 1)
        return build.gunner(frame, LOOK_MODE, row);
    return build.vorlen(frame, LOOK_MODE, row);
}

void joinedFence(WaveBuilder& build, Enemy* from, Enemy* to, float inset, EnemyGroup* row)
{
    // The fence is built without a group and then added to the row group with addMember.
    Fence* fence = build.fence(from, to, inset, FENCE_ON, FENCE_OFF, 0.0, 1.0f, nullptr);
    row->rpc_local_addMember(fence);
}

}

WaveFenceGrid::WaveFenceGrid()
{
    titleText = textid::WAVEFENCEGRID;
    bCleanSweep = true;
}

void WaveFenceGrid::local_showTitle()
{
    Wave::local_showTitle();
    // Only variant 1 changes the zoom, and it does so after the base title is shown.
    if (variant == 1)
        zoom = ZOOMED;
}

void WaveFenceGrid::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    // Any variant other than 1 uses the tables' index 0.
    int v = variant == 1 ? 1 : 0;
    int m = COLUMNS[v];
    float hw = 0.5f * build.width();
    float hh = 0.5f * build.height();
    // The cell width is 1.8 half widths shared among the columns: with hw 400 and five columns, a
    // cell is 144.
    float cell = GRID_WIDTH * hw / static_cast<float>(m);
    NetRandom& random = theRole()->random;
    EnemyGroupTimed* release = build.timedGroup(0.0, ROW_INTERVAL);
    Enemy* slots[MAX_COLUMNS] = {};
    Enemy* previous[MAX_COLUMNS] = {};
    for (int r = 0; r < ROWS; ++r) {
        // The row size is min(11 - r, m). With five columns, rows 0 to 6 have five members, row 7
        // four, row 8 three and row 9 two.
        int n = std::min(FIRST_ROW_COUNT - r, m);
        auto* row = build.enemy<EnemyGroup>(release);
        for (int i = 0; i < n; ++i) {
            // Column centres sit at (i + 0.5 - n/2) cells, which for n = 3 is -1, 0 and 1 cell.
            // Each is then jittered by up to half a cell either way.
            float x = cell * (static_cast<float>(i) + 0.5f - 0.5f * static_cast<float>(n)) + random.getF(cell) -
                      0.5f * cell;
            // The start height varies by up to a sixth of a half height above or below
            // START_HEIGHT.
            float dy = (random.getF(2.0f) - 1.0f) * hh / 6.0f;
            // The frame is 24 plus the row index.
            Enemy* enemy = member(build, v, r + FIRST_FRAME, row);
            WaveBuilder::placeAt(enemy, Vector3{x, START_HEIGHT * hh + dy, 0.0f}, HALF_PI);
            WaveBuilder::append(enemy, WaveBuilder::linear(Vector3{x, -START_HEIGHT * hh, 0.0f}, SPEED));
            WaveBuilder::append(enemy, WaveBuilder::remove());
            slots[i] = enemy;
        }
        // Across: always the first three slots, the last of which may still
        // hold the row before's member when this row has only two.
        joinedFence(build, slots[0], slots[1], ACROSS_INSET, row);
        joinedFence(build, slots[1], slots[2], ACROSS_INSET, row);
        for (int i = 0; i < n; ++i)
            if (previous[i] && random.getF(1.0f) < DOWN_CHANCE)
                joinedFence(build, slots[i], previous[i], DOWN_INSET[v], row);
        // All MAX_COLUMNS slots are copied, so unused columns keep members from earlier rows. The
        // down loop only reads indices below n.
        std::copy(std::begin(slots), std::end(slots), std::begin(previous));
    }
}

void WaveFenceGrid::rpc_local_showTitle() { RpcWaveFenceGridShowTitle::send(this); }
void WaveFenceGrid::rpc_local_createWave() { RpcWaveFenceGridCreateWave::send(this); }
