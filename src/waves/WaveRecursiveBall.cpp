/*
 * Builds one nested bundle of enemies: a group that drops in from above and laps a closed loop,
 * holding a centre piece and a spinning ring of sub-bundles. Each sub-bundle has its own centre
 * and spinning ring of small bundles, and each small bundle has a centre and a spinning ring of
 * three chicks. Variant 0 selects the first set of centre pieces and counts; any other variant
 * selects the second. local_showTitle sets the zoom that local_createWave reads as its spacing
 * scale, so the title call must come first for variant 1's wider rings.
 */
#include "waves/WaveRecursiveBall.h"
#include "enemies/Astronaut.h"
#include "enemies/Barrier3.h"
#include "enemies/Bomb.h"
#include "enemies/Chick.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/UfoPilotB.h"
#include "enemies/UfoPilotC.h"
#include "enemies/Vorlen.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIdsPlanetTwo.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "game/motion/MotionSequencer.h"
#include "game/motion/MotionSpin.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include <cmath>
#include <numbers>

const RuntimeClassRecord WaveRecursiveBall::classRecord =
    registeredClassById<WaveRecursiveBall, Wave, gameclassid::WAVERECURSIVEBALL>("WaveRecursiveBall");
const RuntimeClassRecord* WaveRecursiveBall::getClass() const { return &classRecord; }

struct RpcWaveRecursiveBallShowTitle
    : RemoteCall<gameclassid::WAVERECURSIVEBALL_SHOWTITLE, &WaveRecursiveBall::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveRecursiveBallCreateWave
    : RemoteCall<gameclassid::WAVERECURSIVEBALL_CREATEWAVE, &WaveRecursiveBall::local_createWave, RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// The bundle waits a half height above the top edge, drops in over 2 s and
// then runs clockwise round a closed loop through (+-100, 0.5 half heights)
// (times the zoom across), a lap in 16 s.
constexpr float ENTRY_HEIGHT = 2.0f;
constexpr int BUNDLE_HEADING = MotionSequencer::HEADING_UPRIGHT;
constexpr int BUNDLE_REPEAT = 2;
constexpr float LOOP_RATE = 0.0625f;
constexpr float LOOP_REACH = 100.0f;
constexpr float LOOP_HEIGHT = 0.5f;
constexpr float LOOP_TANGENT = 100.0f;
constexpr int EASE_OUT = 3;
constexpr float DROP_BLEND_RATE = 0.5f;
constexpr int CENTRE_HEADING = MotionSequencer::HEADING_UPRIGHT;
constexpr int SAUCER_HEADING = MotionSequencer::HEADING_BANK_EIGHTH;
constexpr int TILT = MotionSequencer::HEADING_BANK_HALF;
constexpr float BARRIER_BEND = 0.25f * PI;
// A turning group's frame lies a quarter turn back from its heading, and the
// groups within take that heading as their own; so the first ring starts its
// turn a quarter turn on, and every ring's member 0 starts on the +x side of
// its centre.
constexpr float FIRST_RING_START = 0.5f * PI;

Vector3 onRing(float radius, float angle) { return Vector3{radius * std::cos(angle), radius * std::sin(angle), 0.0f}; }

EnemyGroup* bundle(WaveBuilder& build, float hh, float s)
{
    auto* made = build.enemy<EnemyGroup>();
    WaveBuilder::setModes(made, BUNDLE_HEADING, BUNDLE_REPEAT);
    WaveBuilder::placeAt(made, Vector3{0.0f, ENTRY_HEIGHT * hh, 0.0f}, 0.0f);
    MotionBezier* loop = WaveBuilder::bezier(LOOP_RATE, true);
    loop->rpc_local_addPoint(Vector3{LOOP_REACH * s, LOOP_HEIGHT * hh, 0.0f}, Vector3{0.0f, -LOOP_TANGENT * s, 0.0f});
    loop->rpc_local_addPoint(Vector3{-LOOP_REACH * s, LOOP_HEIGHT * hh, 0.0f}, Vector3{0.0f, LOOP_TANGENT * s, 0.0f});
    loop->rpc_local_closePath();
    loop->rpc_local_setBlendIn(EASE_OUT, DROP_BLEND_RATE);
    WaveBuilder::append(made, loop);
    return made;
}

// Variant 0 centres the ball on a bomb with BOMB_BLAST_RADIUS at the ball's origin, heading -1.
// The other variant puts an upright astronaut there instead.
void centre(WaveBuilder& build, EnemyGroup* ball, bool bFirstVariant)
{
    if (bFirstVariant) {
        auto* bomb = build.enemy<Bomb>(ball, WaveRecursiveBall::BOMB_BLAST_RADIUS);
        WaveBuilder::placeAt(bomb, Vector3{}, 0.0f, -1, ball);
        return;
    }
    auto* astronaut = build.enemy<Astronaut>(ball);
    WaveBuilder::placeAt(astronaut, Vector3{}, 0.0f, CENTRE_HEADING, ball);
}

void subBundleCentre(WaveBuilder& build, EnemyGroup* sub, bool bFirstVariant)
{
    if (bFirstVariant) {
        auto* saucer = build.enemy<UfoPilotB>(sub);
        WaveBuilder::placeAt(saucer, Vector3{}, 0.0f, SAUCER_HEADING, sub);
        return;
    }
    // The other variant's sub-bundle centre is a Barrier3 built with a null QelBase, two 1.0
    // arguments, the pi/4 bend and 0. It is marked non-essential after being placed.
    auto* block = build.enemy<Barrier3>(sub, static_cast<QelBase*>(nullptr), 1.0f, 1.0f, BARRIER_BEND, 0.0f);
    WaveBuilder::placeAt(block, Vector3{}, 0.0f, -1, sub);
    block->rpc_local_setNonEssential();
}

void smallBundleCentre(WaveBuilder& build, EnemyGroup* small, bool bFirstVariant)
{
    if (bFirstVariant) {
        Vorlen* vorlen = build.enemy<Vorlen>(small);
        vorlen->rpc_local_setSkinStyle(Vorlen::STYLE_STRIPES, 0);
        WaveBuilder::placeAt(vorlen, Vector3{}, 0.0f, TILT, small);
        return;
    }
    auto* saucer = build.enemy<UfoPilotC>(small);
    WaveBuilder::placeAt(saucer, Vector3{}, 0.0f, SAUCER_HEADING, small);
}

}

WaveRecursiveBall::WaveRecursiveBall()
{
    titleText = textid::WAVERECURSIVEBALL;
    bCleanSweep = true;
}

void WaveRecursiveBall::local_showTitle()
{
    Wave::local_showTitle();
    if (variant == 1)
        zoom = ZOOMED;
}

// The group is placed at startAngle on the parent only when the angle is non-zero; at zero, the
// placement from build.enemy stands. The group's one motion is a MotionSpin parented to the parent
// group, so the rates 0.5, -1 and 1.5 each count against the ring above.
EnemyGroup* WaveRecursiveBall::spinner(WaveBuilder& build, EnemyGroup* parent, float rate, float startAngle)
{
    auto* made = build.enemy<EnemyGroup>(parent);
    if (startAngle != 0.0f)
        WaveBuilder::placeAt(made, Vector3{}, startAngle, -1, parent);
    // The spin is set up by hand: first registered with the role, then given its rate, replicated,
    // loaded and parented, and only then appended to the group.
    auto* spin = new MotionSpin;
    theRole()->registerObject(spin, 0);
    spin->rpc_local_setSpinRate(rate);
    spin->rpc_netPostReplicate();
    spin->rpc_local_onLoaded();
    spin->rpc_local_setParent(parent);
    WaveBuilder::append(made, spin);
    return made;
}

void WaveRecursiveBall::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float hh = 0.5f * build.height();
    // s is whatever zoom holds: 1.5 after local_showTitle in variant 1. Every ring radius is
    // multiplied by it.
    float s = zoom;
    bool bFirstVariant = variant == 0;
    EnemyGroup* ball = bundle(build, hh, s);
    centre(build, ball, bFirstVariant);
    EnemyGroup* ring1 = spinner(build, ball, RING_SPIN[0], FIRST_RING_START);
    // Variant 0 has 4 sub-bundles of 3 small bundles, giving 1 + 4 + 12 + 36 = 53 enemies. Other
    // variants have 5 of 4, giving 1 + 5 + 20 + 60 = 86, as enemies() computes.
    int n1 = subBundles(variant);
    for (int k = 0; k < n1; ++k) {
        auto* sub = build.enemy<EnemyGroup>(ring1);
        // Sub-bundle k sits at angle 2 pi k / n1 on a ring of radius 150 s. With n1 = 4, k = 1
        // lands at pi/2, which is (0, 150 s) in the turning ring's frame.
        WaveBuilder::placeAt(sub, onRing(RING_RADIUS[0] * s, 2.0f * PI * k / n1), 0.0f, -1, ring1);
        subBundleCentre(build, sub, bFirstVariant);
        EnemyGroup* ring2 = spinner(build, sub, RING_SPIN[1], 0.0f);
        int n2 = smallBundles(variant);
        for (int m = 0; m < n2; ++m) {
            auto* small = build.enemy<EnemyGroup>(ring2);
            WaveBuilder::placeAt(small, onRing(RING_RADIUS[1] * s, 2.0f * PI * m / n2), 0.0f, -1, ring2);
            smallBundleCentre(build, small, bFirstVariant);
            // Each small bundle gets its own chick ring of radius 45 s, with chicks at 0, 2 pi/3
            // and 4 pi/3, all tilted with TILT.
            EnemyGroup* ring3 = spinner(build, small, RING_SPIN[2], 0.0f);
            for (int q = 0; q < CHICKS_PER_BUNDLE; ++q) {
                auto* chick = build.enemy<Chick>(ring3);
                WaveBuilder::placeAt(chick, onRing(RING_RADIUS[2] * s, 2.0f * PI * q / CHICKS_PER_BUNDLE), 0.0f, TILT,
                                     ring3);
            }
        }
    }
}

void WaveRecursiveBall::rpc_local_showTitle() { RpcWaveRecursiveBallShowTitle::send(this); }
void WaveRecursiveBall::rpc_local_createWave() { RpcWaveRecursiveBallCreateWave::send(this); }
