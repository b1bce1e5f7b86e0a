/*
 * Releases reserve members into the group one at a time on a timer. local_setReleaseTimes runs the
 * construct step, sets the first delay and the interval bounds, and creates the reserve, so it
 * must come before any local_addMember. Each tick counts waiting members as essential on every
 * machine. On the server it then runs the timer down and releases members, and after that runs the
 * group tick. isEmpty waits for both the group and the reserve.
 */
#include "enemies/groups/EnemyGroupTimed.h"
#include "enemies/LootTable.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord EnemyGroupTimed::classRecord =
    registeredClassById<EnemyGroupTimed, EnemyGroup, gameclassid::ENEMYGROUPTIMED>("EnemyGroupTimed");
const RuntimeClassRecord* EnemyGroupTimed::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcEnemyGroupTimedSetReleaseTimes
    : RemoteCall<ENEMYGROUPTIMED_SETRELEASETIMES, &EnemyGroupTimed::local_setReleaseTimes, RPC::RPC_LOCAL> {};
struct RpcEnemyGroupTimedAddMember
    : RemoteCall<ENEMYGROUPTIMED_ADDMEMBER, &EnemyGroupTimed::local_addMember, RPC::RPC_LOCAL> {};
// Sent through GameObject::rpc_local_setInvulnerable, which runs this override.
struct RpcEnemyGroupTimedSetInvulnerable
    : RemoteCall<ENEMYGROUPTIMED_SETINVULNERABLE, &EnemyGroupTimed::local_setInvulnerable, RPC::RPC_LOCAL> {};

EnemyGroupTimed::EnemyGroupTimed() = default;

EnemyGroupTimed::~EnemyGroupTimed() = default;

void EnemyGroupTimed::local_setReleaseTimes(double firstDelay, double minimum, double maximum)
{
    Enemy::local_construct();
    releaseTimer = firstDelay;
    minInterval = minimum;
    maxInterval = maximum;
    reserve.create();
}

void EnemyGroupTimed::local_addMember(Enemy* member) { reserve.take(*this, member, false); }

void EnemyGroupTimed::local_setInvulnerable(bool bValue)
{
    EnemyGroup::local_setInvulnerable(bValue);
    reserve.setInvulnerable(bValue);
}

bool EnemyGroupTimed::isEmpty() { return EnemyGroup::isEmpty() && !reserve.holdsMember(); }

// The time that the timer overshot is dropped; a pause of no length releases
// the next member at once, so a minimum and maximum of 0 empty the reserve.
void EnemyGroupTimed::server_release(double dt)
{
    // Example: timer 0.5, dt 0.6: the timer reaches −0.1 and one member is released. With min 2,
    // max 4 and u 0.25 the new pause is 2 + 2 × 0.25 = 2.5, and the −0.1 is not carried over.
    releaseTimer -= dt;
    if (releaseTimer > 0.0)
        return;
    while (releaseTimer <= 0.0) {
        // An empty reserve leaves the timer at or below 0, so a member added later is released on
        // the next server tick.
        if (!reserve.releaseFirst(*this))
            return;
        float u = LootTable::drawFraction(Enemy::rand15);
        releaseTimer = static_cast<float>(minInterval) + static_cast<float>(maxInterval - minInterval) * u;
    }
}

void EnemyGroupTimed::tick(double time, double dt)
{
    // Runs on every machine and before the server's releases.
    reserve.countWaiting();
    {
        ServerScope server;
        if (server.isActive())
            server_release(dt);
    }
    EnemyGroup::tick(time, dt);
}

void EnemyGroupTimed::netCopy(Packet* packet)
{
    Enemy::netCopy(packet);
    reserve.copy(packet);
}

void EnemyGroupTimed::rpc_local_setReleaseTimes(double firstDelay, double minimum, double maximum)
{
    RpcEnemyGroupTimedSetReleaseTimes::send(this, firstDelay, minimum, maximum);
}

void EnemyGroupTimed::rpc_local_addMember(Enemy* member) { RpcEnemyGroupTimedAddMember::send(this, member); }
