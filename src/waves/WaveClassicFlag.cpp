/*
 * Builds campaign wave 1. An invisible leader anchor runs a closed two-point Bézier loop. Eight
 * column anchors hang from the leader, and each waits a staggered time, then swings between +SWING
 * and −SWING relative to it. Four chicks per column fly a Bézier entry that has their column as
 * parent. Every motion object made here follows the same order: it is created with new, registered
 * with theRole(), given its speed or wait time, passed through replicated, and only then given its
 * points, closed and appended to a sequencer.
 */
#include "waves/WaveClassicFlag.h"
#include "waves/WaveBuilder.h"
#include "enemies/Chick.h"
#include "enemies/FormationAnchor.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "game/motion/MotionSequencer.h"
#include "game/motion/MotionWait.h"
#include "text/TextIds.h"

const RuntimeClassRecord WaveClassicFlag::classRecord =
    registeredClassById<WaveClassicFlag, Wave, gameclassid::WAVECLASSICFLAG>("WaveClassicFlag");
const RuntimeClassRecord* WaveClassicFlag::getClass() const { return &classRecord; }

struct RpcWaveClassicFlagCreateWave
    : RemoteCall<gameclassid::WAVECLASSICFLAG_CREATEWAVE, &WaveClassicFlag::local_createWave, RPC::RPC_LOCAL> {};

namespace {

// The leader's loop: one lap in 16 s between two points 200 apart.
constexpr float LEADER_SPEED = 0.0625f;
constexpr float LEADER_HALF_WIDTH = 100.0f;
constexpr float LEADER_Y = -10.0f;
constexpr float LEADER_TANGENT = 75.0f;
// The columns from -250 to 250, swinging 25 above and below the leader's line.
constexpr float COLUMN_SPAN = 500.0f;
constexpr float SWING = 25.0f;
constexpr float SWING_DELAY = 0.25f;
constexpr float TOP_ROW = 220.0f;
constexpr float ROW_SPAN = 200.0f;
// The chicks start 1.15 half-heights above their rows and arrive in 4 s.
constexpr float ENTRY_HEIGHT = 0.5f * 1.15f;
constexpr float CHICK_SPEED = 0.25f;
constexpr float CHICK_TANGENT = 300.0f;
// Sequencer heading modes and repeats, and the easing of the moves.
constexpr int LEADER_HEADING = 2;
constexpr int COLUMN_HEADING = 5;
constexpr int CHICK_HEADING = 1;
constexpr int LOOP_ALL = 1;
constexpr int LOOP_AFTER_TWO = 3;
constexpr int SWING_EASING = 6;
constexpr int ENTRY_EASING = 2;

// Registered, then post-replicated and loaded, as every scripted object.
template <class T> T* replicated(T* object)
{
    // Post-replication comes before the load call, and the object is returned so the same pointer
    // can be passed on.
    object->rpc_netPostReplicate();
    object->rpc_local_onLoaded();
    return object;
}

}

WaveClassicFlag::WaveClassicFlag() { titleText = textid::WAVECLASSICFLAG; }

void WaveClassicFlag::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    // The speech bubble is requested before any enemy is built.
    say(textid::BUBBLEFEATHERSFLY);

    WaveBuilder build(*gc);
    FormationAnchor* leader = build.anchor();
    MotionSequencer* lead = leader->getMotionSequencer();
    lead->rpc_local_setHeadingMode(LEADER_HEADING);
    lead->rpc_local_setRepeat(LOOP_ALL);
    auto* loop = new MotionBezier;
    theRole()->registerObject(loop, 0);
    // The second argument to rpc_local_setSpeed is true here and for the chick entries.
    loop->rpc_local_setSpeed(LEADER_SPEED, true);
    replicated(loop);
    loop->rpc_local_addPoint(Vector3{LEADER_HALF_WIDTH, LEADER_Y, 0.0f}, Vector3{0.0f, LEADER_TANGENT, 0.0f});
    loop->rpc_local_addPoint(Vector3{-LEADER_HALF_WIDTH, LEADER_Y, 0.0f}, Vector3{0.0f, -LEADER_TANGENT, 0.0f});
    // With only two points, opposite tangents (+75 and −75 in y) make the closed path bulge to
    // either side, giving an oval lap rather than a straight back-and-forth line.
    loop->rpc_local_closePath();
    lead->rpc_local_append(loop);

    FloatRect field = gc->getPlayfieldRect();
    // entryHeight scales the playfield's y0 − y1 extent by 0.575. For example, an extent of 600
    // gives 345.
    float entryHeight = (field.y0 - field.y1) * ENTRY_HEIGHT;
    for (int i = 0; i < COLUMNS; ++i) {
        // x = i / 7 × 500 − 250. Column 0 is at −250, column 7 at 250, and column 3 at about
        // −35.7. COLUMNS − 1 is an int, but i is cast first, so the division is in float.
        float x = static_cast<float>(i) / (COLUMNS - 1) * COLUMN_SPAN - COLUMN_SPAN * 0.5f;
        FormationAnchor* column = build.anchor();
        MotionSequencer* swing = column->getMotionSequencer();
        swing->rpc_local_setHeadingMode(COLUMN_HEADING);
        swing->rpc_local_setRepeat(LOOP_AFTER_TWO);
        // The column is placed relative to the leader, starting at the upper end of its swing.
        swing->rpc_local_placeAt(Vector3{x, SWING, 0.0f}, 0.0f, leader);
        auto* wait = new MotionWait;
        theRole()->registerObject(wait, 0);
        // The wait grows with the column index: column 0 waits 0.25 s and column 7 waits 2 s. This
        // stagger puts neighbouring columns out of phase, so the swing travels along the flag.
        wait->rpc_local_setWaitTime(static_cast<float>(i + 1) * SWING_DELAY);
        replicated(wait);
        swing->rpc_local_append(wait);
        swing->rpc_local_append(WaveBuilder::fixed(Vector3{x, -SWING, 0.0f}, 0.0f, leader, SWING_EASING, 1.0f, 1.0f));
        swing->rpc_local_append(WaveBuilder::fixed(Vector3{x, SWING, 0.0f}, 0.0f, leader, SWING_EASING, 1.0f, 1.0f));

        for (int j = 0; j < ROWS; ++j) {
            // y = 220 − j / 3 × 200, giving rows at 220, about 153.3, about 86.7 and 20.
            float y = TOP_ROW - static_cast<float>(j) / (ROWS - 1) * ROW_SPAN;
            auto* chick = build.enemy<Chick>();
            MotionSequencer* flight = chick->getMotionSequencer();
            flight->rpc_local_setHeadingMode(CHICK_HEADING);
            auto* entry = new MotionBezier;
            theRole()->registerObject(entry, 0);
            entry->rpc_local_setSpeed(CHICK_SPEED, true);
            replicated(entry);
            // The entry starts at twice the column's x, entryHeight above the row. It ends at x 0
            // on the row, with the column set as parent. Outer columns therefore start further
            // out; column 7 starts at x 500.
            entry->rpc_local_addPoint(Vector3{2.0f * x, entryHeight + y, 0.0f}, Vector3{0.0f, -CHICK_TANGENT, 0.0f});
            entry->rpc_local_addPoint(Vector3{0.0f, y, 0.0f}, Vector3{x, CHICK_TANGENT, 0.0f});
            entry->rpc_local_setEasing(ENTRY_EASING);
            entry->rpc_local_setParent(column);
            flight->rpc_local_append(entry);
        }
    }
}

void WaveClassicFlag::rpc_local_createWave() { RpcWaveClassicFlagCreateWave::send(this); }
