/*
 * Builds the barrier introduction from three timed groups, one per row of ROW_TABLE, each
 * releasing one barrier every RELEASE_INTERVAL after its own first delay. Each barrier flies a
 * Bezier from a point on the centre line at ENTRY_HEIGHT of the field height, setting off straight
 * down, to its slot on its row's arc, arriving pointed outward along the arc's radius. The Vorlen
 * joins the group of the last row built, starts at that same entry point and then wanders. Every
 * barrier is marked non-essential, while the Vorlen is not.
 */
#include "waves/WaveBarrierIntroduction.h"
#include "enemies/Barrier1.h"
#include "enemies/Vorlen.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "game/motion/MotionSequencer.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include <cmath>
#include <numbers>

const RuntimeClassRecord WaveBarrierIntroduction::classRecord =
    registeredClassById<WaveBarrierIntroduction, Wave, gameclassid::WAVEBARRIERINTRODUCTION>("WaveBarrierIntroduction");
const RuntimeClassRecord* WaveBarrierIntroduction::getClass() const { return &classRecord; }

// Binds this class's remote-call id to local_createWave; rpc_local_createWave sends through it.
struct RpcWaveBarrierIntroductionCreateWave
    : RemoteCall<gameclassid::WAVEBARRIERINTRODUCTION_CREATEWAVE, &WaveBarrierIntroduction::local_createWave,
                 RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// The rows lie on arcs about (0, H): radius, count and half-spread (27,
// 24.75 and 22.5 degrees).
struct Row {
    // Subtracted from ARC_RADIUS times the field height, so row 0 is the outermost arc and each
    // later row lies 50 units further in.
    float radiusLess;
    int count;
    float halfSpread;
    // The delay handed to timedGroup before the row's first release; each row starts a tenth later
    // than the one before.
    double firstDelay;
};
constexpr Row ROW_TABLE[WaveBarrierIntroduction::ROWS] = {
    {0.0f, 10, 0.4712389f, 0.0}, {50.0f, 9, 0.431969f, 0.1}, {100.0f, 8, 0.3926991f, 0.2}};
// Arc radius in field heights before radiusLess; for h = 400, row 0 has radius 500 and its middle
// slot lands at y = 400 - 500 = -100.
constexpr float ARC_RADIUS = 1.25f;
constexpr double RELEASE_INTERVAL = 0.3;
constexpr float ENTRY_HEIGHT = 0.575f;
constexpr float ENTRY_SPEED = 0.5f;
constexpr float TANGENT = 200.0f;
constexpr int BARRIER_HEADING = 5;
// The guarded Vorlen looks about at random and roams the upper half fast.
constexpr int VORLEN_FRAME = 8;
constexpr int LOOK_RANDOM = 1;
constexpr int VORLEN_HEADING = 1;
constexpr int ENTRY_ONCE = 2;
constexpr float ROAM_SPEED = 200.0f;

}

WaveBarrierIntroduction::WaveBarrierIntroduction()
{
    titleText = textid::WAVEBARRIERINTRODUCTION;
    bCleanSweep = true;
}

void WaveBarrierIntroduction::local_createWave()
{
    GameController* gc = GameController::current();
    // Without a controller or its enemy layer the wave builds nothing at all.
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float h = build.height();
    // Still points at the last row's group after the loop, which is how the Vorlen joins row 2
    // (delay 0.2).
    EnemyGroupTimed* lastRow = nullptr;
    for (const Row& row : ROW_TABLE) {
        float radius = ARC_RADIUS * h - row.radiusLess;
        lastRow = build.timedGroup(row.firstDelay, RELEASE_INTERVAL);
        for (int k = 0; k < row.count; ++k) {
            // Spreads the row's barriers evenly from 1.5π - halfSpread (k = 0) to 1.5π +
            // halfSpread (k = count - 1), about the bottom of the arc; for row 0, ten slots
            // 2·0.4712389/9 ≈ 0.105 radians apart.
            float q = (2.0f * static_cast<float>(k) / static_cast<float>(row.count - 1) - 1.0f) * row.halfSpread +
                      1.5f * PI;
            // Putting the barrier in the row's timed group is what delays its release.
            auto* barrier = build.enemy<Barrier1>(lastRow, static_cast<QelBase*>(nullptr), 1.0f, 1.0f, 0.0f, 0.0f);
            barrier->rpc_local_setNonEssential();
            barrier->getMotionSequencer()->rpc_local_setHeadingMode(BARRIER_HEADING);
            // Start tangent points down the screen; end tangent is (cos q, sin q) scaled by
            // TANGENT, the outward radius direction at the slot.
            WaveBuilder::append(barrier, WaveBuilder::bezier(Vector3{0.0f, ENTRY_HEIGHT * h, 0.0f},
                                                             Vector3{0.0f, -TANGENT, 0.0f},
                                                             Vector3{radius * std::cos(q), h + radius * std::sin(q), 0.0f},
                                                             Vector3{TANGENT * std::cos(q), TANGENT * std::sin(q), 0.0f},
                                                             ENTRY_SPEED));
        }
    }
    Vorlen* vorlen = build.vorlen(VORLEN_FRAME, LOOK_RANDOM, lastRow);
    // Set before any motion is appended, so the placement and wander below are what the repeat
    // mode applies to.
    vorlen->getMotionSequencer()->rpc_local_setRepeat(ENTRY_ONCE);
    // Faces -π/2, straight down, from the point the barriers enter at.
    WaveBuilder::placeAt(vorlen, Vector3{0.0f, ENTRY_HEIGHT * h, 0.0f}, -0.5f * PI, VORLEN_HEADING);
    WaveBuilder::append(vorlen, WaveBuilder::wander(ROAM_SPEED, -0.8f, 0.8f, 0.8f, 0.0f));
}

// Sends the remote call bound above, so local_createWave runs through the RPC layer rather than
// directly.
void WaveBarrierIntroduction::rpc_local_createWave() { RpcWaveBarrierIntroductionCreateWave::send(this); }
