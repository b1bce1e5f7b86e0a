#include "bosses/BossCrabB.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIdsCrab.h"
#include <numbers>

const RuntimeClassRecord BossCrabB::classRecord =
    registeredClassById<BossCrabB, BossCrab, gameclassid::BOSSCRABB>("BossCrabB");
const RuntimeClassRecord* BossCrabB::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcBossCrabBConstruct : RemoteCall<BOSSCRABB_CONSTRUCT, &BossCrabB::local_construct, RPC::RPC_LOCAL> {};
// Registered only: state changes arrive through the game object's call.
struct RpcBossCrabBOnStateChange
    : RemoteCall<BOSSCRABB_ONSTATECHANGE, &BossCrabB::local_onStateChange, RPC::RPC_LOCAL> {};

namespace {
constexpr float PI = std::numbers::pi_v<float>;
// The swing speeds: a tip swings in 2 s, or in 4 s while it sweeps.
constexpr float SWING = 0.5f;
constexpr float SWEEP = 0.25f;
// The beams: short bursts, and the long one that burns through a sweep.
constexpr float BURST = 1.0f;
constexpr float LONG_BEAM = 4.0f;
// The pose of an upper tentacle drawn back over the shell.
constexpr float RAISED[3] = {2.0f * PI / 5.0f, -4.0f * PI / 5.0f, PI / 10.0f};
// The pose of an upper tentacle reaching down and out.
constexpr float LOWERED[3] = {-PI / 4.0f, -PI / 4.0f, -PI / 2.0f};

// The tentacles, in the order they are made.
using enum BossCrab::TentacleKind;
const BossCrab::TentacleRow ROWS[] = {
    {LASER, 90.0f, 30.0f, 0.0f, 2},
    {LASER, -90.0f, 30.0f, PI, 2},
    {LASER, 75.0f, -50.0f, 0.0f, 1},
    {LASER, -75.0f, -50.0f, PI, 1},
};
}

const BossCrab::Variant BossCrabB::VARIANT = {
    .hitPoints = 175000, .points = 100000, .resistedKinds = 0x02, .weakKinds = 0x08,
    .coins = 20, .sway = 50.0f, .firstStateDelay = 1.0, .tentacles = ROWS,
};

void BossCrabB::local_onStateChange()
{
    switch (state) {
    case STATE_AIM:
        for (int i : {0, 1})
            configure(i, PI / 4.0f, -PI / 4.0f, -PI / 2.0f, SWING);
        for (int i : {2, 3})
            configure(i, -PI / 8.0f, -PI / 4.0f, 0.0f, SWING);
        gotoState(STATE_UPPER_BEAMS, 3.0);
        break;
    case STATE_UPPER_BEAMS:
        fire(0, BURST);
        fire(1, BURST);
        gotoState(STATE_LOWER_BEAMS, 1.0);
        break;
    case STATE_LOWER_BEAMS:
        fire(2, BURST);
        fire(3, BURST);
        gotoState(STATE_RAISE, 1.0);
        break;
    case STATE_RAISE:
        configure(0, RAISED[0], RAISED[1], RAISED[2], SWING);
        gotoState(STATE_SWEEP_RIGHT, 2.0);
        break;
    case STATE_SWEEP_RIGHT:
        configure(0, LOWERED[0], LOWERED[1], LOWERED[2], SWEEP);
        configure(1, RAISED[0], RAISED[1], RAISED[2], SWEEP);
        fire(0, LONG_BEAM);
        gotoState(STATE_SWEEP_LEFT, 4.0);
        break;
    case STATE_SWEEP_LEFT:
        configure(0, RAISED[0], RAISED[1], RAISED[2], SWEEP);
        configure(1, LOWERED[0], LOWERED[1], LOWERED[2], SWEEP);
        fire(1, LONG_BEAM);
        gotoState(STATE_CROSS, 4.0);
        break;
    case STATE_CROSS:
        for (int i : {0, 1})
            configure(i, 2.0f * PI / 5.0f, -4.0f * PI / 5.0f, -PI / 5.0f, SWING);
        for (int i : {2, 3})
            configure(i, -7.0f * PI / 8.0f, 3.0f * PI / 8.0f, 0.0f, SWING);
        gotoState(STATE_CROSSED_LOWER_BEAMS, 2.0);
        break;
    case STATE_CROSSED_LOWER_BEAMS:
        fire(2, BURST);
        fire(3, BURST);
        gotoState(STATE_CROSSED_UPPER_BEAMS, 1.0);
        break;
    case STATE_CROSSED_UPPER_BEAMS:
        fire(0, BURST);
        fire(1, BURST);
        gotoState(STATE_AIM, 1.0);
        break;
    default:
        break;
    }
}

void BossCrabB::rpc_local_construct() { RpcBossCrabBConstruct::send(this); }
