/*
 * Builds the first saucer wave: twelve saucers in one timed group, each with its own random speed,
 * entry side, stop height and reach. Each saucer's sequence is a straight eased flight from beyond
 * a side edge to its stop, a one-shot hold from shootOnce, the same flight back to its starting
 * point, and a removal step. rpc_local_createWave sends the call through RemoteCall, which runs
 * local_createWave. local_createWave builds nothing without a current controller and enemy layer.
 */
#include "waves/WaveUfoIntroduction.h"
#include "enemies/UfoPilotBIdle.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIdsPlanetTwo.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "game/motion/MotionShoot.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"

const RuntimeClassRecord WaveUfoIntroduction::classRecord =
    registeredClassById<WaveUfoIntroduction, Wave, gameclassid::WAVEUFOINTRODUCTION>("WaveUfoIntroduction");
const RuntimeClassRecord* WaveUfoIntroduction::getClass() const { return &classRecord; }

struct RpcWaveUfoIntroductionCreateWave
    : RemoteCall<gameclassid::WAVEUFOINTRODUCTION_CREATEWAVE, &WaveUfoIntroduction::local_createWave, RPC::RPC_LOCAL> {};

namespace {

constexpr int LEVEL = MotionSequencer::HEADING_UPRIGHT;
constexpr int SHOT_TYPE = 0;
// Slowing down into the stop, speeding up on the way out.
constexpr int EASE_IN = 2;
constexpr int EASE_OUT = 1;

// Holds still for the time after one shot when it starts.
MotionSegment* shootOnce(int shotType, float seconds)
{
    // The segment is registered with the role before its rpc_ setters run, and its duration is set
    // last, after rpc_local_onLoaded.
    auto* segment = new MotionShoot;
    theRole()->registerObject(segment, 0);
    segment->rpc_local_setShotType(shotType);
    segment->rpc_netPostReplicate();
    segment->rpc_local_onLoaded();
    segment->rpc_local_setDuration(seconds);
    return segment;
}

}

WaveUfoIntroduction::WaveUfoIntroduction()
{
    titleText = textid::WAVEUFOINTRODUCTION;
    bCleanSweep = true;
}

void WaveUfoIntroduction::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    say(textid::BUBBLEVORLENPROGRESS);
    WaveBuilder build(*gc);
    float hw = 0.5f * build.width();
    float hh = 0.5f * build.height();
    NetRandom& random = theRole()->random;
    EnemyGroupTimed* group = build.timedGroupBetween(FIRST_DELAY, GAP_MIN, GAP_MAX);
    for (int i = 0; i < SAUCERS; ++i) {
        float speed = random.getF(SPEED_RANGE) + SPEED_MIN;
        // getI(2) gives 0 or 1, so d is -1 or +1, and the saucer starts on the -d side.
        float d = 2.0f * static_cast<float>(random.getI(2)) - 1.0f;
        auto* saucer = build.enemy<UfoPilotBIdle>(group);
        float y = random.getF(HEIGHT_RANGE * hh) + LOWEST * hh;
        // Example: with hw 640, d of -1 and a draw of 320, reach is 320 - 160 = 160. The saucer
        // starts at x 704, stops at -160 and flies back to 704 at the same speed.
        float reach = random.getF(REACH_RANGE * hw) + SHORTEST_REACH * hw;
        Vector3 outside{-d * SIDE_REACH * hw, y, 0.0f};
        WaveBuilder::placeAt(saucer, outside, 0.0f, LEVEL);
        WaveBuilder::append(saucer, WaveBuilder::linear(Vector3{d * reach, y, 0.0f}, speed, EASE_IN));
        WaveBuilder::append(saucer, shootOnce(SHOT_TYPE, HOLD_SECONDS));
        WaveBuilder::append(saucer, WaveBuilder::linear(outside, speed, EASE_OUT));
        WaveBuilder::append(saucer, WaveBuilder::remove());
    }
}

void WaveUfoIntroduction::rpc_local_createWave() { RpcWaveUfoIntroductionCreateWave::send(this); }
