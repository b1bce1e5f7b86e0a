/*
 * Builds stages of fenced pylons and puts them in a limited group created with a limit of one,
 * with one stage per STAGE_SIZES entry, in order. Each pylon is an EnemyGroup base that wanders
 * along the centre line. The base carries a saucer that settles above it and a barrier that
 * settles below it at a random depth, and a fence joins the saucer and the barrier. No title text
 * is set, and the title is the base class's.
 */
#include "waves/WaveUfoFences.h"
#include "enemies/Barrier6.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/Fence.h"
#include "enemies/UfoPilotB.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupLimited.h"
#include "game/GameClassIdsMidWaves.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "waves/WaveBuilder.h"

const RuntimeClassRecord WaveUfoFences::classRecord =
    registeredClassById<WaveUfoFences, Wave, gameclassid::WAVEUFOFENCES>("WaveUfoFences");
const RuntimeClassRecord* WaveUfoFences::getClass() const { return &classRecord; }

struct RpcWaveUfoFencesShowTitle
    : RemoteCall<gameclassid::WAVEUFOFENCES_SHOWTITLE, &WaveUfoFences::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveUfoFencesCreateWave
    : RemoteCall<gameclassid::WAVEUFOFENCES_CREATEWAVE, &WaveUfoFences::local_createWave, RPC::RPC_LOCAL> {};

namespace {

constexpr int ONE_STAGE = 1;
// Pylons roam left and right along the centre line at 100 units per second.
constexpr int LEVEL = 0;
constexpr int LOOP_ALL = 1;
constexpr float WANDER_SPEED = 100.0f;
constexpr float WANDER_REACH = 0.8f;
constexpr float WANDER_TANGENT = 200.0f;
// The saucer eases down from above the top edge to 0.8 half heights above
// its pylon, the barrier up from below to a random depth under it, each in a
// second.
constexpr float OUTSIDE = 1.15f;
constexpr float SAUCER_HEIGHT = 0.8f;
constexpr float DEEPEST_BARRIER = 0.8f;
constexpr int EASE_OUT = 3;
constexpr float SETTLE_RATE = 1.0f;
constexpr int SAUCER_TILT = 2;
// The fence burns a second, rests four, first 2 s plus half a second per pylon in.
constexpr float FENCE_INSET = 35.0f;
constexpr double FENCE_ON = 1.0;
constexpr double FENCE_OFF = 4.0;
constexpr double FENCE_FIRST = 2.0;
constexpr double FENCE_FIRST_PER_PYLON = 0.5;

// The saucer and the barrier are placed relative to base, so they travel with its wander; the
// fence is made in the stage group.
void pylon(WaveBuilder& build, EnemyGroup* stage, int k, float hh, NetRandom& random)
{
    auto* base = build.enemy<EnemyGroup>(stage);
    WaveBuilder::setModes(base, LEVEL, LOOP_ALL);
    // The wander runs between -0.8 and 0.8 along x at height 0, at 100 units per second, and
    // LOOP_ALL repeats it.
    WaveBuilder::append(base, WaveBuilder::wander(WANDER_SPEED, -WANDER_REACH, 0.0f, WANDER_REACH, 0.0f,
                                                  WANDER_TANGENT));
    auto* saucer = build.enemy<UfoPilotB>(base);
    // The saucer starts 1.15 half heights above base and eases to 0.8 half heights above it at the
    // settle rate.
    WaveBuilder::placeAt(saucer, Vector3{0.0f, OUTSIDE * hh, 0.0f}, 0.0f, SAUCER_TILT, base);
    WaveBuilder::append(saucer, WaveBuilder::fixed(Vector3{0.0f, SAUCER_HEIGHT * hh, 0.0f}, 0.0f, base, EASE_OUT,
                                                   SETTLE_RATE));
    auto* barrier = build.enemy<Barrier6>(base, static_cast<QelBase*>(nullptr), 1.0f, 1.0f, 0.0f, 0.0f);
    barrier->rpc_local_setNonEssential();
    WaveBuilder::placeAt(barrier, Vector3{0.0f, -OUTSIDE * hh, 0.0f}, 0.0f, -1, base);
    // The depth lies between -0.8 hh and 0: a draw of 0.3 gives -0.5 hh.
    float depth = hh * (random.getF(DEEPEST_BARRIER) - DEEPEST_BARRIER);
    WaveBuilder::append(barrier, WaveBuilder::fixed(Vector3{0.0f, depth, 0.0f}, 0.0f, base, EASE_OUT, SETTLE_RATE));
    // k is the stage's pylon count, so every fence in a stage gets the same first delay of 2 + 0.5
    // k, which is 3.5 s for a stage of three.
    build.fence(saucer, barrier, FENCE_INSET, FENCE_ON, FENCE_OFF, FENCE_FIRST_PER_PYLON * k + FENCE_FIRST, 1.0f,
                stage);
}

}

WaveUfoFences::WaveUfoFences() = default;

void WaveUfoFences::local_showTitle() { Wave::local_showTitle(); }

void WaveUfoFences::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float hh = 0.5f * build.height();
    NetRandom& random = theRole()->random;
    // Every stage group below is made a member of this queue.
    EnemyGroupLimited* queue = build.limitedGroup(ONE_STAGE);
    for (int k : STAGE_SIZES) {
        auto* stage = build.enemy<EnemyGroup>(queue);
        // The generator is drawn once per pylon, for its barrier depth, in stage order.
        for (int i = 0; i < k; ++i)
            pylon(build, stage, k, hh, random);
    }
}

// Both send through the RPC_LOCAL calls registered above, which invoke the local_ methods.
void WaveUfoFences::rpc_local_showTitle() { RpcWaveUfoFencesShowTitle::send(this); }
void WaveUfoFences::rpc_local_createWave() { RpcWaveUfoFencesCreateWave::send(this); }
