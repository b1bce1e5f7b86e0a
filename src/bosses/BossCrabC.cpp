/*
 * Runs the king crab's attack script. Each state entered in local_onStateChange aims the laser
 * tentacles, fires beams or starts volleys of thrown cargo, then schedules the next state with
 * gotoState. The states form one chain from STATE_READY to STATE_SWEEP, which leads back to
 * STATE_READY. Tentacle indices follow the order of ROWS: 0 to 3 throw and 4 and 5 carry lasers.
 * The VARIANT table, the registered class and the local calls tie the boss into the shared
 * BossCrab code, which builds the body from VARIANT.
 */
#include "bosses/BossCrabC.h"
#include "bosses/CrabSegmentLaunch.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIdsCrab.h"
#include <numbers>

const RuntimeClassRecord BossCrabC::classRecord =
    registeredClassById<BossCrabC, BossCrab, gameclassid::BOSSCRABC>("BossCrabC");
const RuntimeClassRecord* BossCrabC::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcBossCrabCConstruct : RemoteCall<BOSSCRABC_CONSTRUCT, &BossCrabC::local_construct, RPC::RPC_LOCAL> {};
// Registered only: state changes arrive through the game object's call.
struct RpcBossCrabCOnStateChange
    : RemoteCall<BOSSCRABC_ONSTATECHANGE, &BossCrabC::local_onStateChange, RPC::RPC_LOCAL> {};

namespace {
constexpr float PI = std::numbers::pi_v<float>;
// The lasers swing in 2 s, or in 4 s while they sweep.
constexpr float SWING = 0.5f;
// At rate 0.25 a sweep takes 4 s, the same as LONG_BEAM, so the beam lasts the whole sweep.
constexpr float SWEEP = 0.25f;
constexpr float BEAM = 2.0f;
constexpr float LONG_BEAM = 4.0f;
// The throwing speeds of the three volleys; every volley is three throws.
constexpr float SLOW = 0.5f;
constexpr float MEDIUM = 0.75f;
constexpr float FAST = 1.0f;
constexpr int SHOTS = 3;
// The lasers resting low, pointing out, and pointing in.
constexpr float REST = -5.0f * PI / 16.0f;
constexpr float OUT = -3.0f * PI / 4.0f;
constexpr float IN = -PI / 4.0f;
constexpr int VORLEN = CrabSegmentLaunch::CARGO_VORLEN_FAST;
constexpr int CHICK = CrabSegmentLaunch::CARGO_CHICK_FAST;

// The tentacles, in the order they are made.
using enum BossCrab::TentacleKind;
// Each row gives the kind, x, y and angle in the body's frame. Rows 0 and 1 sit higher (y 30) than
// rows 2 and 3 (y -16). The lasers, rows 4 and 5, are mirrored at x ±75 with base angles 0 and PI.
const BossCrab::TentacleRow ROWS[] = {
    {LAUNCH_C, 90.0f, 30.0f, PI / 16.0f, 2},
    {LAUNCH_C, -90.0f, 30.0f, 15.0f * PI / 16.0f, 2},
    {LAUNCH_B, 100.0f, -16.0f, 0.0f, 2},
    {LAUNCH_B, -100.0f, -16.0f, PI, 2},
    {LASER, 75.0f, -50.0f, 0.0f, 1},
    {LASER, -75.0f, -50.0f, PI, 1},
};
}

// resistedKinds and weakKinds are bit masks of damage kinds, and the first state follows 1 s after
// the build.
const BossCrab::Variant BossCrabC::VARIANT = {
    .hitPoints = 200000, .points = 400000, .resistedKinds = 0x80, .weakKinds = 0x08,
    .coins = 40, .sway = 200.0f, .firstStateDelay = 1.0, .tentacles = ROWS,
};

void BossCrabC::local_onStateChange()
{
    // The delays add up to the 42 s cycle: 2 + 12 + 2 + 2 + 8 + 2 + 2 + 6 + 2 + 4 = 42.
    switch (state) {
    case STATE_READY:
        configure(4, REST, -PI / 4.0f, 0.0f, SWING);
        configure(5, REST, -PI / 4.0f, 0.0f, SWING);
        gotoState(STATE_VORLEN_VOLLEY, 2.0);
        break;
    case STATE_VORLEN_VOLLEY:
        // Rows 0 and 1 throw with 0.0 as the third argument and rows 2 and 3 with 1.0, all three
        // times at the slow speed.
        for (int i : {0, 1})
            throwCargo(i, SLOW, 0.0, SHOTS, VORLEN);
        for (int i : {2, 3})
            throwCargo(i, SLOW, 1.0, SHOTS, VORLEN);
        gotoState(STATE_CROSS_OUT, 12.0);
        break;
    case STATE_CROSS_OUT:
        // The lasers take opposite angles here and swap them in the next state while firing, so
        // each 2 s beam swings across during its 2 s swing.
        configure(4, OUT, 0.0f, 0.0f, SWING);
        configure(5, IN, 0.0f, 0.0f, SWING);
        gotoState(STATE_CROSS_BEAMS, 2.0);
        break;
    case STATE_CROSS_BEAMS:
        configure(4, IN, 0.0f, 0.0f, SWING);
        configure(5, OUT, 0.0f, 0.0f, SWING);
        fire(4, BEAM);
        fire(5, BEAM);
        gotoState(STATE_MIXED_VOLLEY, 2.0);
        break;
    case STATE_MIXED_VOLLEY:
        configure(4, REST, -PI / 4.0f, 0.0f, SWING);
        configure(5, REST, -PI / 4.0f, 0.0f, SWING);
        // Rows 0 and 1 throw Vorlens and rows 2 and 3 chicks. Within each pair the third argument
        // differs, 0.0 against 1.0.
        throwCargo(0, MEDIUM, 0.0, SHOTS, VORLEN);
        throwCargo(1, MEDIUM, 1.0, SHOTS, VORLEN);
        throwCargo(2, MEDIUM, 0.0, SHOTS, CHICK);
        throwCargo(3, MEDIUM, 1.0, SHOTS, CHICK);
        gotoState(STATE_CROSS_BACK, 8.0);
        break;
    case STATE_CROSS_BACK:
        // This mirrors STATE_CROSS_OUT: T4 starts in and T5 out, so the next beams cross the other
        // way.
        configure(4, IN, 0.0f, 0.0f, SWING);
        configure(5, OUT, 0.0f, 0.0f, SWING);
        gotoState(STATE_CROSS_BACK_BEAMS, 2.0);
        break;
    case STATE_CROSS_BACK_BEAMS:
        configure(4, OUT, 0.0f, 0.0f, SWING);
        configure(5, IN, 0.0f, 0.0f, SWING);
        fire(4, BEAM);
        fire(5, BEAM);
        gotoState(STATE_FAST_VOLLEY, 2.0);
        break;
    case STATE_FAST_VOLLEY:
        configure(4, REST, -PI / 4.0f, 0.0f, SWING);
        configure(5, REST, -PI / 4.0f, 0.0f, SWING);
        for (int i : {0, 1})
            throwCargo(i, FAST, 0.0, SHOTS, VORLEN);
        for (int i : {2, 3})
            throwCargo(i, FAST, 0.0, SHOTS, CHICK);
        gotoState(STATE_RAISE, 6.0);
        break;
    case STATE_RAISE:
        // Both lasers are raised to -9π/16. The sweep then turns them to -π/16, an arc of π/2,
        // over 4 s.
        configure(4, -9.0f * PI / 16.0f, 0.0f, 0.0f, SWING);
        configure(5, -9.0f * PI / 16.0f, 0.0f, 0.0f, SWING);
        gotoState(STATE_SWEEP, 2.0);
        break;
    case STATE_SWEEP:
        configure(4, -PI / 16.0f, 0.0f, 0.0f, SWEEP);
        configure(5, -PI / 16.0f, 0.0f, 0.0f, SWEEP);
        fire(4, LONG_BEAM);
        fire(5, LONG_BEAM);
        gotoState(STATE_READY, 4.0);
        break;
    default:
        break;
    }
}

// The construct goes through RpcBossCrabCConstruct rather than a direct call to local_construct.
void BossCrabC::rpc_local_construct() { RpcBossCrabCConstruct::send(this); }
