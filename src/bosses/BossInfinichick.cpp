/*
 * Registers the infinichick boss and its remote calls, and tells the splitting group to build each
 * spawned "BossInfinichickB" as this class. The plain constructor gives a body of the infinichick
 * kind with zero points, so only subclasses going through the protected constructor are worth
 * points.
 */
#include "bosses/BossInfinichick.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupSplitting.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BossInfinichick::classRecord =
    registeredClassById<BossInfinichick, Enemy, gameclassid::BOSSINFINICHICK>("BossInfinichick");
const RuntimeClassRecord* BossInfinichick::getClass() const { return &classRecord; }

namespace {
// These adapters let the remote calls take the boss by reference and forward to its local methods.
void constructInPlace(BossInfinichick& boss) { boss.local_construct(); }
void onHitInPlace(BossInfinichick& boss, GameObject* attacker, Vector3 at, bool bKilled) { boss.local_onHit(attacker, at, bKilled); }
void destroyInPlace(BossInfinichick& boss, GameObject* killer) { boss.local_destroy(killer); }

// The splitting group sends the family's construct call to the infinichicks
// it makes.
const bool SPLIT_SET_UP = [] {
    // The lambda runs once, while this file's globals are initialised, so the set-up is registered
    // without any call from elsewhere.
    EnemyGroupSplitting::setSpawnSetUp("BossInfinichickB", &EnemyGroupSplitting::constructAs<BossInfinichick>);
    return true;
}();
}

using namespace gameclassid;
struct RpcBossInfinichickConstruct : RemoteCall<BOSSINFINICHICK_CONSTRUCT, &constructInPlace, RPC::RPC_LOCAL> {};
// Registered so that every machine numbers the classes alike; hits and deaths
// arrive through the enemy's calls.
struct RpcBossInfinichickOnHit : RemoteCall<BOSSINFINICHICK_ONHIT, &onHitInPlace, RPC::RPC_LOCAL> {};
struct RpcBossInfinichickDestroy : RemoteCall<BOSSINFINICHICK_DESTROY, &destroyInPlace, RPC::RPC_LOCAL> {};

BossInfinichick::BossInfinichick() : BossInfinichick(0) {}

// The hit points are the same for every variant; only the points differ.
BossInfinichick::BossInfinichick(int pointsValue) : ChickBoss(ChickBossBody::INFINICHICK, HIT_POINTS)
{
    points = pointsValue;
}

BossInfinichick::~BossInfinichick() = default;

void BossInfinichick::rpc_local_construct() { RpcBossInfinichickConstruct::send(this); }
