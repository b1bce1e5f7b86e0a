/*
 * Runs one superchick's attack cycle on top of the family's behaviour. On the server, tick waits
 * until the boss is entering or wandering and its motion has ended, then moves to aiming.
 * local_onStateChange then chains the states. Aiming picks aimAngle, shows the warning cross and
 * schedules sweeping; sweeping launches the arcs and schedules wandering; wandering appends a
 * wander whose end lets tick start the next cross. Firing goes out from the server as a remote
 * call, and local_fire draws on each machine. aimAngle is also carried by netCopy.
 */
#include "bosses/BossSuperchickB.h"
#include "bosses/NamedBullet.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include <cmath>
#include <numbers>

// Registers the class under its id with BossSuperchick as parent; getClass hands back this one
// record.
const RuntimeClassRecord BossSuperchickB::classRecord =
    registeredClassById<BossSuperchickB, BossSuperchick, gameclassid::BOSSSUPERCHICKB>("BossSuperchickB");
const RuntimeClassRecord* BossSuperchickB::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcBossSuperchickBConstruct : RemoteCall<BOSSSUPERCHICKB_CONSTRUCT, &BossSuperchickB::local_construct, RPC::RPC_LOCAL> {};
// The server sends this call with the boss's position and the fire kind, so every machine fires
// from the same point.
struct RpcBossSuperchickBFire : RemoteCall<BOSSSUPERCHICKB_FIRE, &BossSuperchickB::local_fire, RPC::RPC_LOCAL> {};
// Registered only: state changes arrive through the game object's call.
struct RpcBossSuperchickBOnStateChange
    : RemoteCall<BOSSSUPERCHICKB_ONSTATECHANGE, &BossSuperchickB::local_onStateChange, RPC::RPC_LOCAL> {};

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr UColor WARNING_ORANGE = 0xFFFF8000;
// The cross's lines reach the display's corners.
constexpr float CROSS_LENGTH = 1.414f;
// Four arms a quarter turn apart; with the quarter-turn sweep each arc ends where the next arm
// starts.
constexpr int ARMS = 4;
constexpr float ARC_RATE = 0.33f;
constexpr float ARC_FADE = 0.125f;
// Seconds from the warning cross to the arcs, used as the gotoState delay.
constexpr double WARNING_TIME = 1.0;
// Seconds of sweeping before the wander is queued.
constexpr double SWEEP_TIME = 3.0;
}

BossSuperchickB::BossSuperchickB() : BossSuperchick(HIT_POINTS, POINTS) {}

BossSuperchickB::~BossSuperchickB() = default;

void BossSuperchickB::local_construct()
{
    BossSuperchick::local_construct();
    enter(ENTRY_START);
}

void BossSuperchickB::tick(double time, double dt)
{
    BossSuperchick::tick(time, dt);
    ServerScope server;
    // Only the server drives the cycle, and it waits while the boss is removed or its sequencer
    // still has a move queued or playing.
    if (!server.isActive() || bRemoved || !isMoveOver())
        return;
    // Aiming and sweeping are left alone here: their timed gotoState calls move them on.
    if (state == STATE_ENTERING || state == STATE_WANDERING)
        gotoState(STATE_AIMING, 0.0);
}

void BossSuperchickB::fire(int kind)
{
    ServerScope server;
    // Clients send nothing; the call carries the current position.
    if (server.isActive())
        RpcBossSuperchickBFire::send(this, position, kind);
}

void BossSuperchickB::local_onStateChange()
{
    switch (state) {
    case STATE_AIMING:
        // A fresh direction somewhere in a full turn for each cross.
        aimAngle = theRole()->random.getF(2.0f * PI);
        fire(FIRE_WARNING_CROSS);
        gotoState(STATE_SWEEPING, WARNING_TIME);
        break;
    case STATE_SWEEPING:
        fire(FIRE_ARCS);
        gotoState(STATE_WANDERING, SWEEP_TIME);
        break;
    case STATE_WANDERING:
        appendWander();
        break;
    default:
        break;
    }
}

// The arcs start on the arms of the warning cross, each sweeping a quarter turn.
void BossSuperchickB::local_fire(Vector3 at, int kind)
{
    for (int i = 0; i < ARMS; ++i) {
        // Worked example: aimAngle 0.3 gives arms at 0.3, 0.3+pi/2, 0.3+pi and 0.3+3pi/2. Each arc
        // sweeps from its arm to arm+pi/2.
        float arm = aimAngle + static_cast<float>(i) * PI / 2.0f;
        if (kind == FIRE_WARNING_CROSS)
            warnLine(at, arm, CROSS_LENGTH, WARNING_ORANGE);
        else if (kind == FIRE_ARCS)
            NamedBullet::launchSweep(ARC_CLASS, this, at, arm, arm + PI / 2.0f, ARC_RATE, ARC_FADE);
    }
}

void BossSuperchickB::netCopy(Packet* packet)
{
    BossSuperchick::netCopy(packet);
    serializeState(packet);
    packet->doFloat16(aimAngle);
    // A non-finite angle is replaced with 0.
    if (!std::isfinite(aimAngle))
        aimAngle = 0.0f;
}

void BossSuperchickB::rpc_local_construct() { RpcBossSuperchickBConstruct::send(this); }
