/*
 * Builds two turning rings and one or two footballs. ring makes a closed oval track that turns by
 * its own rate, and ontoRing brings an enemy from outside onto a place on such a track. kickOff
 * creates a ball that is passed among the 32 Vorlens in kickOrder's order. local_createWave places
 * the Vorlens first, since the balls need them as kickers, and then the barriers on the inner
 * ring. The variant picks the Vorlen frames, the number of balls and the even-placed barriers.
 */
#include "waves/WaveSurroundFootball.h"
#include "enemies/Barrier1.h"
#include "enemies/Barrier2.h"
#include "enemies/Barrier3.h"
#include "enemies/Football.h"
#include "enemies/Vorlen.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIdsMidWaves.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "game/PathTrack.h"
#include "text/TextIds.h"
#include "waves/WaveBuilder.h"
#include <cmath>
#include <numbers>

const RuntimeClassRecord WaveSurroundFootball::classRecord =
    registeredClassById<WaveSurroundFootball, Wave, gameclassid::WAVESURROUNDFOOTBALL>("WaveSurroundFootball");
const RuntimeClassRecord* WaveSurroundFootball::getClass() const { return &classRecord; }

struct RpcWaveSurroundFootballShowTitle
    : RemoteCall<gameclassid::WAVESURROUNDFOOTBALL_SHOWTITLE, &WaveSurroundFootball::local_showTitle,
                 RPC::RPC_LOCAL> {};
struct RpcWaveSurroundFootballCreateWave
    : RemoteCall<gameclassid::WAVESURROUNDFOOTBALL_CREATEWAVE, &WaveSurroundFootball::local_createWave,
                 RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// Both rings turn once every 20 s: the Vorlens on the outer, the barriers on
// the inner, ovals through these fractions of the half extents.
constexpr float OUTER_REACH = 0.9f;
constexpr float INNER_REACH = 0.7f;
constexpr float RING_RATE = 0.05f;
constexpr float RING_TANGENT = 150.0f;
// Everything enters from an oval 1.5 times the field's, facing up, and glides
// onto its ring in 4 s.
constexpr float OUTSIDE = 1.5f;
constexpr int LINEAR = 1;
constexpr float ONTO_RING_RATE = 0.25f;
constexpr int LOOK_MODE = 2;
constexpr int VORLEN_TILT = 1;
// The ball: first pass after 2 s, 3 s a pass, a tenth of a second's rest,
// held 30 units below its kicker.
constexpr double FIRST_PASS = 2.0;
constexpr double PASS_PAUSE = 0.1;
constexpr double PASS_TIME = 3.0;
constexpr float HOLD_BELOW = -30.0f;
// The barriers: bent, drawn side on.
constexpr float BARRIER_BEND = -PI / 8.0f;
constexpr float BARRIER_OFFSET = PI / 2.0f;

PathTrack* ring(WaveBuilder& build, float reach, float hw, float hh)
{
    PathTrack* made = build.track(0, RING_RATE, 0.0f);
    made->rpc_local_addPoint(Vector3{reach * hw, 0.0f, 0.0f}, Vector3{0.0f, RING_TANGENT, 0.0f});
    made->rpc_local_addPoint(Vector3{0.0f, reach * hh, 0.0f}, Vector3{-RING_TANGENT, 0.0f, 0.0f});
    made->rpc_local_addPoint(Vector3{-reach * hw, 0.0f, 0.0f}, Vector3{0.0f, -RING_TANGENT, 0.0f});
    made->rpc_local_addPoint(Vector3{0.0f, -reach * hh, 0.0f}, Vector3{RING_TANGENT, 0.0f, 0.0f});
    made->rpc_local_close();
    return made;
}

// Enters from outside at that fraction round the field and rides the ring there.
void ontoRing(Enemy* enemy, PathTrack* track, float t, float hw, float hh)
{
    float phi = 2.0f * PI * t;
    // The enemy starts on an oval 1.5 times out, at the same angle as its ring place, and faces up
    // with heading PI / 2.
    WaveBuilder::placeAt(enemy, Vector3{OUTSIDE * hw * std::cos(phi), OUTSIDE * hh * std::sin(phi), 0.0f}, PI / 2.0f);
    // The enemy joins the track at t with a linear blend at rate 0.25, which takes 4 s.
    WaveBuilder::append(enemy, WaveBuilder::followTrack(track, t, nullptr, LINEAR, ONTO_RING_RATE));
}

void kickOff(WaveBuilder& build, Enemy* const* kickers, int first)
{
    // The ball belongs to no group. Its kickers are passed as pointers, so they must already
    // exist.
    auto* ball = build.enemy<Football>(nullptr, FIRST_PASS, PASS_PAUSE, PASS_TIME, 0.0f, HOLD_BELOW, 0.0f);
    for (int k : WaveSurroundFootball::kickOrder(first))
        ball->rpc_local_addKicker(kickers[k]);
}

template <class T> void barrier(WaveBuilder& build, PathTrack* inner, float t, float hw, float hh)
{
    auto* made = build.enemy<T>(nullptr, static_cast<QelBase*>(nullptr), 1.0f, 1.0f, BARRIER_BEND, BARRIER_OFFSET);
    made->rpc_local_setNonEssential();
    ontoRing(made, inner, t, hw, hh);
}

}

WaveSurroundFootball::WaveSurroundFootball()
{
    titleText = textid::WAVESURROUNDFOOTBALL;
    bCleanSweep = true;
}

std::array<int, WaveSurroundFootball::KICKERS> WaveSurroundFootball::kickOrder(int first)
{
    std::array<int, KICKERS> order{};
    // Each step adds 16, half the ring, so the pass goes across it. Past the end the step
    // subtracts 31, landing one past the kicker before last. From first = 0 the order is 0, 16, 1,
    // 17, ..., 15, 31, with each kicker once.
    int k = first;
    for (int& kicker : order) {
        kicker = k;
        k += KICKERS / 2;
        if (k >= KICKERS)
            k -= KICKERS - 1;
    }
    return order;
}

int WaveSurroundFootball::vorlenFrame(int variant, int k)
{
    // Variant 0 steps the frame by 1.5 and truncates, so k = 0, 1, 2, 3 give 0, 1, 3, 4. Any other
    // variant gives one frame per block of eight: 3, 9, 15 or 21.
    if (variant == 0)
        return static_cast<int>(1.5f * static_cast<float>(k));
    return 6 * (k / 8) + 3;
}

void WaveSurroundFootball::local_showTitle()
{
    Wave::local_showTitle();
    showCentreSafeZone();
}

void WaveSurroundFootball::local_createWave()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyLayer)
        return;
    WaveBuilder build(*gc);
    float hw = 0.5f * build.width();
    float hh = 0.5f * build.height();
    PathTrack* outer = ring(build, OUTER_REACH, hw, hh);
    PathTrack* inner = ring(build, INNER_REACH, hw, hh);
    Enemy* kickers[KICKERS] = {};
    for (int k = 0; k < KICKERS; ++k) {
        Vorlen* vorlen = build.vorlen(vorlenFrame(variant, k), LOOK_MODE, nullptr);
        vorlen->getMotionSequencer()->rpc_local_setHeadingMode(VORLEN_TILT);
        // Vorlens are spaced k / 32 round the outer ring, so kicker k sits half a lap from kicker
        // k + 16.
        ontoRing(vorlen, outer, static_cast<float>(k) / KICKERS, hw, hh);
        kickers[k] = vorlen;
    }
    kickOff(build, kickers, 0);
    // The second ball starts with kicker 8, a quarter lap from the first ball's kicker 0. It
    // shares the same kickers.
    if (variant == 1)
        kickOff(build, kickers, SECOND_BALL_FIRST);
    for (int k = 0; k < BARRIERS; ++k) {
        float t = static_cast<float>(k) / BARRIERS;
        // Odd places always get Barrier2. Even places get Barrier3 in variant 1 and Barrier1
        // otherwise, so two kinds alternate round the inner ring.
        if (k % 2 == 1)
            barrier<Barrier2>(build, inner, t, hw, hh);
        else if (variant == 1)
            barrier<Barrier3>(build, inner, t, hw, hh);
        else
            barrier<Barrier1>(build, inner, t, hw, hh);
    }
}

void WaveSurroundFootball::rpc_local_showTitle() { RpcWaveSurroundFootballShowTitle::send(this); }
void WaveSurroundFootball::rpc_local_createWave() { RpcWaveSurroundFootballCreateWave::send(this); }
