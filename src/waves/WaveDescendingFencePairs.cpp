/*
 * Builds the falling fence rows through local remote calls: createWave picks each row's columns,
 * gives every member a two-point Bezier fall that ends in its neighbour's column, then joins
 * neighbours with fences. All rows hang under one timed group that releases them after random
 * pauses. Every column, speed and pause comes from the role's NetRandom in a fixed order, so
 * reordering the draws changes the layout. In variant 1 showTitle also zooms the view out.
 */
#include "waves/WaveDescendingFencePairs.h"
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
#include "game/motion/MotionBezier.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include <cmath>

const RuntimeClassRecord WaveDescendingFencePairs::classRecord =
    registeredClassById<WaveDescendingFencePairs, Wave, gameclassid::WAVEDESCENDINGFENCEPAIRS>("WaveDescendingFencePairs");
const RuntimeClassRecord* WaveDescendingFencePairs::getClass() const { return &classRecord; }

struct RpcWaveDescendingFencePairsShowTitle
    : RemoteCall<gameclassid::WAVEDESCENDINGFENCEPAIRS_SHOWTITLE, &WaveDescendingFencePairs::local_showTitle,
                 RPC::RPC_LOCAL> {};
struct RpcWaveDescendingFencePairsCreateWave
    : RemoteCall<gameclassid::WAVEDESCENDINGFENCEPAIRS_CREATEWAVE, &WaveDescendingFencePairs::local_createWave,
                 RPC::RPC_LOCAL> {};

namespace {

// A row joins after a pause of 1 to 2 s.
constexpr double MIN_PAUSE = 1.0;
constexpr double MAX_PAUSE = 2.0;
// Each member falls at 50 to 200 units per second from above the top edge to
// below the bottom, waits there and leaves.
constexpr float MIN_SPEED = 50.0f;
constexpr float SPEED_SPREAD = 150.0f;
constexpr float FALL_HEIGHT = 1.2f;
constexpr float LEAVE_SECONDS = 3.0f;
constexpr int FRAME = 24;
constexpr int LOOK_MODE = 2;
// The fences stay on for good.
constexpr float FENCE_INSET = 35.0f;
constexpr double FENCE_ON = 999.0;
constexpr double FENCE_OFF = 1.0;

constexpr float HALF_SPREAD = 0.5f * WaveDescendingFencePairs::COLUMN_SPREAD;

float column(NetRandom& random) { return random.getF(WaveDescendingFencePairs::COLUMN_SPREAD) - HALF_SPREAD; }

// Draws over the same centred span as column, but drawApart keeps the result at least
// MIN_COLUMN_GAP from the previous column.
float columnApartFrom(NetRandom& random, float previous)
{
    return WaveBuilder::drawApart(random, -HALF_SPREAD, WaveDescendingFencePairs::COLUMN_SPREAD, previous,
                                  WaveDescendingFencePairs::MIN_COLUMN_GAP);
}

// Variant 1 rows are made of gunners, all others of plain Vorlens; both kinds share the frame and
// look mode and belong to the row group.
Enemy* member(WaveBuilder& build, int variant, EnemyGroup* row)
{
    if (variant == 1)
        return build.gunner(FRAME, LOOK_MODE, row);
    return build.vorlen(FRAME, LOOK_MODE, row);
}

}

WaveDescendingFencePairs::WaveDescendingFencePairs()
{
    titleText = textid::WAVEDESCENDINGFENCEPAIRS;
    bCleanSweep = true;
}

void WaveDescendingFencePairs::local_showTitle()
{
    Wave::local_showTitle();
    if (variant == 1)
        zoom = ZOOMED;
}

void WaveDescendingFencePairs::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    // Folds every variant other than 1 into 0, so membersPerRow and member only ever see two
    // cases.
    int v = variant == 1 ? 1 : 0;
    // n is 2 or 3, never above MAX_MEMBERS, which keeps both local arrays in bounds.
    int n = membersPerRow(v);
    float hw = 0.5f * build.width();
    float hh = 0.5f * build.height();
    NetRandom& random = theRole()->random;
    EnemyGroupTimed* release = build.timedGroupBetween(0.0, MIN_PAUSE, MAX_PAUSE);
    for (int r = 0; r < ROWS; ++r) {
        auto* row = build.enemy<EnemyGroup>(release);
        float columns[MAX_MEMBERS];
        // Only neighbouring columns are kept apart; in a row of three, the first and third columns
        // may still lie close together.
        columns[0] = column(random);
        for (int m = 1; m < n; ++m)
            columns[m] = columnApartFrom(random, columns[m - 1]);
        Enemy* members[MAX_MEMBERS];
        for (int m = 0; m < n; ++m) {
            float speed = MIN_SPEED + random.getF(SPEED_SPREAD);
            members[m] = member(build, v, row);
            MotionBezier* fall = WaveBuilder::bezier(speed, false);
            // Starts 1.2 half heights up, above the top edge, with a downward tangent.
            fall->rpc_local_addPoint(Vector3{hw * columns[m], FALL_HEIGHT * hh, 0.0f}, Vector3{0.0f, -hh, 0.0f});
            // Ends below the bottom edge in the next member's column, the last member wrapping to
            // the first. With n = 2 the two members swap columns, so their fence crosses over.
            // With n = 3, member 0 ends in column 1, member 1 in column 2 and member 2 in column
            // 0.
            fall->rpc_local_addPoint(Vector3{hw * columns[(m + 1) % n], -FALL_HEIGHT * hh, 0.0f},
                                     Vector3{0.0f, -hh, 0.0f});
            WaveBuilder::append(members[m], fall);
            // Below the field each member waits 3 s and is then removed.
            WaveBuilder::append(members[m], WaveBuilder::wait(LEAVE_SECONDS));
            WaveBuilder::append(members[m], WaveBuilder::remove());
        }
        // Only consecutive members get a fence: one fence per row of two, two fences per row of
        // three. Each fence joins the row group.
        for (int m = 1; m < n; ++m)
            row->rpc_local_addMember(
                build.fence(members[m - 1], members[m], FENCE_INSET, FENCE_ON, FENCE_OFF, 0.0, 1.0f, nullptr));
    }
}

// Each wrapper sends its remote call, which then runs the matching local_ method.
void WaveDescendingFencePairs::rpc_local_showTitle() { RpcWaveDescendingFencePairsShowTitle::send(this); }
void WaveDescendingFencePairs::rpc_local_createWave() { RpcWaveDescendingFencePairsCreateWave::send(this); }
