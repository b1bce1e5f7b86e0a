/*
 * Keeps members in an EnemyReserve and lets at most maxActive of them into the group at once.
 * local_setMaxActive has to run first, because it creates the reserve; until then local_addMember
 * drops new members. Each tick counts waiting members as essential, then on the server moves
 * members from the reserve into the group while it has fewer than maxActive children, and then
 * runs the group tick. isEmpty also waits for the reserve, so the group stays until every member
 * has been released and destroyed.
 */
#include "enemies/groups/EnemyGroupLimited.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord EnemyGroupLimited::classRecord =
    registeredClassById<EnemyGroupLimited, EnemyGroup, gameclassid::ENEMYGROUPLIMITED>("EnemyGroupLimited");
const RuntimeClassRecord* EnemyGroupLimited::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcEnemyGroupLimitedSetMaxActive
    : RemoteCall<ENEMYGROUPLIMITED_SETMAXACTIVE, &EnemyGroupLimited::local_setMaxActive, RPC::RPC_LOCAL> {};
struct RpcEnemyGroupLimitedAddMember
    : RemoteCall<ENEMYGROUPLIMITED_ADDMEMBER, &EnemyGroupLimited::local_addMember, RPC::RPC_LOCAL> {};
// Sent through GameObject::rpc_local_setInvulnerable, which runs this override.
struct RpcEnemyGroupLimitedSetInvulnerable
    : RemoteCall<ENEMYGROUPLIMITED_SETINVULNERABLE, &EnemyGroupLimited::local_setInvulnerable, RPC::RPC_LOCAL> {};

EnemyGroupLimited::EnemyGroupLimited() { bGroupBonus = false; }

EnemyGroupLimited::~EnemyGroupLimited() = default;

void EnemyGroupLimited::local_setMaxActive(int count)
{
    // The Enemy construct step runs inside this call, so a limited group is constructed through
    // it.
    Enemy::local_construct();
    maxActive = count;
    reserve.create();
}

void EnemyGroupLimited::local_addMember(Enemy* member) { reserve.take(*this, member, false); }

void EnemyGroupLimited::local_setInvulnerable(bool bValue)
{
    EnemyGroup::local_setInvulnerable(bValue);
    reserve.setInvulnerable(bValue);
}

bool EnemyGroupLimited::isEmpty() { return EnemyGroup::isEmpty() && !reserve.holdsMember(); }

// A destroyed member counts until the group's tick deletes it, so its place
// is refilled on the tick after.
void EnemyGroupLimited::tick(double time, double dt)
{
    // Runs on every machine and before the refill, so a member that is still waiting at the start
    // of the tick keeps the wave going.
    reserve.countWaiting();
    {
        ServerScope server;
        // Example: maxActive 3, two children, five waiting: one member is released, the count
        // reaches 3 and the loop stops. It also stops as soon as releaseFirst finds the reserve
        // empty.
        while (server.isActive() && countChildren() < maxActive && reserve.releaseFirst(*this)) {
        }
    }
    EnemyGroup::tick(time, dt);
}

void EnemyGroupLimited::netCopy(Packet* packet)
{
    // The reserve reference follows the Enemy state, and reading and writing keep this same order.
    Enemy::netCopy(packet);
    reserve.copy(packet);
}

void EnemyGroupLimited::rpc_local_setMaxActive(int count) { RpcEnemyGroupLimitedSetMaxActive::send(this, count); }

void EnemyGroupLimited::rpc_local_addMember(Enemy* member) { RpcEnemyGroupLimitedAddMember::send(this, member); }
