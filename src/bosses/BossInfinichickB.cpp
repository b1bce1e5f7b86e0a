/*
 * Runs the splitting group's infinichick. On the server, once a move has ended in the waiting or
 * wandering state, it goes to the volley state. Each volley fires bolts from the body and counts
 * toward VOLLEYS, then the body wanders, which resets the count, and the cycle starts again.
 */
#include "bosses/BossInfinichickB.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "player/BulletBolt2.h"
#include <algorithm>

const RuntimeClassRecord BossInfinichickB::classRecord =
    registeredClassById<BossInfinichickB, BossInfinichick, gameclassid::BOSSINFINICHICKB>("BossInfinichickB");
const RuntimeClassRecord* BossInfinichickB::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcBossInfinichickBFire : RemoteCall<BOSSINFINICHICKB_FIRE, &BossInfinichickB::local_fire, RPC::RPC_LOCAL> {};
// Registered only: state changes arrive through the game object's call.
struct RpcBossInfinichickBOnStateChange
    : RemoteCall<BOSSINFINICHICKB_ONSTATECHANGE, &BossInfinichickB::local_onStateChange, RPC::RPC_LOCAL> {};

namespace {
constexpr double VOLLEY_PAUSE = 0.5;
constexpr double WANDER_DELAY = 1.0;
// Unscaled by the body's size.
constexpr float BOLT_START = 50.0f;
}

BossInfinichickB::BossInfinichickB() : BossInfinichick(POINTS) {}

BossInfinichickB::~BossInfinichickB() = default;

// While it waits between volleys the check asks again for the volley already
// pending, which changes nothing.
void BossInfinichickB::tick(double time, double dt)
{
    BossInfinichick::tick(time, dt);
    ServerScope server;
    // Only the server drives the script, and only after the current move has ended; a removed body
    // does nothing more.
    if (!server.isActive() || bRemoved || !isMoveOver())
        return;
    if (state == STATE_WAITING || state == STATE_WANDERING)
        gotoState(STATE_VOLLEY, 0.0);
}

void BossInfinichickB::local_onStateChange()
{
    switch (state) {
    case STATE_WANDERING:
        // Resetting here gives each wander-and-volley cycle a fresh count of VOLLEYS.
        shotCount = 0;
        appendWander();
        break;
    case STATE_VOLLEY: {
        ServerScope server;
        // Only the server sends the fire call, so each volley is fired once for all machines; kind
        // 0 is not looked at by local_fire.
        if (server.isActive())
            RpcBossInfinichickBFire::send(this, position, 0);
    }
        // This runs on every machine, outside the server block. It hands shotCount, the volley
        // limit and both delays to repeatState.
        repeatState(shotCount, VOLLEYS, VOLLEY_PAUSE, STATE_WANDERING, WANDER_DELAY);
        break;
    default:
        break;
    }
}

void BossInfinichickB::local_fire(Vector3 at, int kind)
{
    // The lambda makes each bolt that boltVolley launches.
    boltVolley(at, BOLT_START, []() -> BulletBolt* { return new BulletBolt2; });
}

void BossInfinichickB::netCopy(Packet* packet)
{
    BossInfinichick::netCopy(packet);
    serializeState(packet);
    packet->doInt(shotCount);
    // The clamp after the read keeps a bad packet's count in 0..VOLLEYS. For example, a received 9
    // becomes 4 and -2 becomes 0.
    shotCount = std::clamp(shotCount, 0, VOLLEYS);
}
