/*
 * Sends droids one by one from outside the field to a random target. Each moves in a straight line
 * to its target, fires a single shot segment, returns in a straight line to its start point and is
 * then removed. A timed group releases one droid every DROID_INTERVAL. In variant 1 the start side
 * is drawn from all four sides; otherwise it is always above. showTitle adds a low danger zone and
 * two speech lines.
 */
#include "waves/WaveDroidAttack.h"
#include "enemies/DroidHeadGunnerIdle.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionShoot.h"
#include "text/TextIds.h"
#include "waves/DroidConvoy.h"
#include "waves/WaveBuilder.h"

const RuntimeClassRecord WaveDroidAttack::classRecord =
    registeredClassById<WaveDroidAttack, Wave, gameclassid::WAVEDROIDATTACK>("WaveDroidAttack");
const RuntimeClassRecord* WaveDroidAttack::getClass() const { return &classRecord; }

struct RpcWaveDroidAttackShowTitle
    : RemoteCall<gameclassid::WAVEDROIDATTACK_SHOWTITLE, &WaveDroidAttack::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveDroidAttackCreateWave
    : RemoteCall<gameclassid::WAVEDROIDATTACK_CREATEWAVE, &WaveDroidAttack::local_createWave, RPC::RPC_LOCAL> {};

namespace {

constexpr float MIN_SPEED = 100.0f;
constexpr float SPEED_RANGE = 100.0f;
// Targets stay within 0.8 half widths of the middle horizontally.
constexpr float TARGET_SPREAD = 0.8f;
constexpr int SIDES = 4;
// Matches case 1 in startPoint, which is the side above the field.
constexpr int SIDE_ABOVE = 1;
// Starts beyond the edges: a fifth of a half width to the sides, a quarter
// of a half height and more above and below.
constexpr float OUTSIDE_X = 1.21f;
constexpr float OUTSIDE_Y = 1.265f;
constexpr int EASE_OUT = 2;
constexpr int EASE_IN = 1;
constexpr int SHOT_TYPE = 0;
constexpr float SHOT_SECONDS = 0.25f;

// Each droid gets its own shoot segment. The segment is registered with the role before its shot
// type, replication, load and 0.25 s duration are applied.
MotionSegment* shot()
{
    auto* segment = new MotionShoot;
    theRole()->registerObject(segment, 0);
    segment->rpc_local_setShotType(SHOT_TYPE);
    segment->rpc_netPostReplicate();
    segment->rpc_local_onLoaded();
    segment->rpc_local_setDuration(SHOT_SECONDS);
    return segment;
}

// Outside the field on side 0 (right), 1 (above), 2 (left) or 3 (below),
// level with the target.
Vector3 startPoint(int side, float x, float y, float hw, float hh)
{
    // Any side outside 1 to 3 falls through to the right side.
    switch (side) {
    case 1:
        return Vector3{x, OUTSIDE_Y * hh, 0.0f};
    case 2:
        return Vector3{-OUTSIDE_X * hw, y, 0.0f};
    case 3:
        return Vector3{x, -OUTSIDE_Y * hh, 0.0f};
    default:
        return Vector3{OUTSIDE_X * hw, y, 0.0f};
    }
}

}

WaveDroidAttack::WaveDroidAttack()
{
    titleText = textid::WAVEDROIDATTACK1;
    subtitleText = textid::WAVEDROIDATTACK2;
    bCleanSweep = true;
}

void WaveDroidAttack::local_showTitle()
{
    Wave::local_showTitle();
    showLowDangerZone(DANGER_RADIUS);
    say(textid::BUBBLEGALAXY3);
}

void WaveDroidAttack::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    say(textid::BUBBLEUHOH);
    WaveBuilder build(*gc);
    float hw = 0.5f * build.width();
    float hh = 0.5f * build.height();
    bool bAnySide = variant == 1;
    NetRandom& random = theRole()->random;
    EnemyGroupTimed* release = build.timedGroup(0.0, DROID_INTERVAL);
    for (int i = 0; i < DROIDS; ++i) {
        float speed = MIN_SPEED + random.getF(SPEED_RANGE);
        auto* droid = build.enemy<DroidHeadGunnerIdle>(release);
        // Centred draw: with hw = 400 it covers 640 units and is shifted by 320, so x lies from
        // -320 to 320.
        float x = random.getF(2.0f * TARGET_SPREAD * hw) - TARGET_SPREAD * hw;
        // With any side, y runs from the middle up to 0.8 half heights; from above only, it runs
        // from -0.5 to 0.5 half heights. With hh = 300 these spans are 0 to 240 and -150 to 150.
        float y = bAnySide ? random.getF(0.8f * hh) : random.getF(hh) - 0.5f * hh;
        int side = bAnySide ? static_cast<int>(random.getI(SIDES)) : SIDE_ABOVE;
        // The start shares x with the target when the droid comes from above or below, and shares
        // y when it comes from the side, so every approach runs along a single axis.
        Vector3 start = startPoint(side, x, y, hw, hh);
        WaveBuilder::placeAt(droid, start, 0.0f, DroidConvoy::DROID_HEADING);
        WaveBuilder::append(droid, WaveBuilder::linear(Vector3{x, y, 0.0f}, speed, EASE_OUT));
        WaveBuilder::append(droid, shot());
        // Goes back to the same start point, so each droid leaves the way it came.
        WaveBuilder::append(droid, WaveBuilder::linear(start, speed, EASE_IN));
        WaveBuilder::append(droid, WaveBuilder::remove());
    }
}

void WaveDroidAttack::rpc_local_showTitle() { RpcWaveDroidAttackShowTitle::send(this); }
void WaveDroidAttack::rpc_local_createWave() { RpcWaveDroidAttackCreateWave::send(this); }
