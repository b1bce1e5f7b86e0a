/*
 * The first crab variant: its four launch tentacles come from ROWS. Its script alternates between
 * two states, each of which sets every tentacle's throw and queues the other state.
 */
#include "bosses/BossCrabA.h"
#include "bosses/CrabSegmentLaunch.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIdsCrab.h"
#include <numbers>

const RuntimeClassRecord BossCrabA::classRecord =
    registeredClassById<BossCrabA, BossCrab, gameclassid::BOSSCRABA>("BossCrabA");
const RuntimeClassRecord* BossCrabA::getClass() const { return &classRecord; }

using namespace gameclassid;
// The construct call goes straight to local_construct, which builds the whole variant.
struct RpcBossCrabAConstruct : RemoteCall<BOSSCRABA_CONSTRUCT, &BossCrabA::local_construct, RPC::RPC_LOCAL> {};
// Registered only: state changes arrive through the game object's call.
struct RpcBossCrabAOnStateChange
    : RemoteCall<BOSSCRABA_ONSTATECHANGE, &BossCrabA::local_onStateChange, RPC::RPC_LOCAL> {};

namespace {
constexpr float PI = std::numbers::pi_v<float>;
// Three slow chicks from each tentacle in turn, then one fast Vorlen from all.
constexpr double SLOW_THROWS = 14.0;
constexpr double FAST_THROWS = 4.0;
constexpr float SLOW = 0.5f;
constexpr float FAST = 1.0f;
constexpr double STAGGER = 0.25;
constexpr int SLOW_SHOTS = 3;

// The tentacles, in the order they are made.
using enum BossCrab::TentacleKind;
// The upper pair sits at y 30 and the lower pair at y -50, each with two links; the left members
// face angle pi.
const BossCrab::TentacleRow ROWS[] = {
    {LAUNCH_C, 90.0f, 30.0f, 0.0f, 2},
    {LAUNCH_C, -90.0f, 30.0f, PI, 2},
    {LAUNCH_A, 75.0f, -50.0f, 0.0f, 2},
    {LAUNCH_A, -75.0f, -50.0f, PI, 2},
};
}

const BossCrab::Variant BossCrabA::VARIANT = {
    .hitPoints = 50000, .points = 80000, .resistedKinds = 0x80, .weakKinds = 0x08,
    .coins = 10, .sway = 50.0f, .firstStateDelay = 2.0, .tentacles = ROWS,
};

void BossCrabA::local_onStateChange()
{
    switch (state) {
    case STATE_SLOW_THROWS:
        setEngineVolume(1.0f);
        // Each tentacle starts 0.25 s after the one before, so four tentacles start at 0, 0.25,
        // 0.5 and 0.75 s.
        for (int i = 0; i < tentacleCount; ++i)
            throwCargo(i, SLOW, STAGGER * i, SLOW_SHOTS, CrabSegmentLaunch::CARGO_CHICK);
        // 14 s of slow throws plus 4 s of fast ones make the 18 s cycle. The first state build
        // queues, 1, is STATE_SLOW_THROWS.
        gotoState(STATE_FAST_THROWS, SLOW_THROWS);
        break;
    case STATE_FAST_THROWS:
        setEngineVolume(2.0f);
        for (int i = 0; i < tentacleCount; ++i)
            throwCargo(i, FAST, 0.0, 1, CrabSegmentLaunch::CARGO_VORLEN);
        gotoState(STATE_SLOW_THROWS, FAST_THROWS);
        break;
    default:
        break;
    }
}

void BossCrabA::rpc_local_construct() { RpcBossCrabAConstruct::send(this); }
