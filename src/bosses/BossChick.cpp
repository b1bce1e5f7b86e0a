/*
 * Registers the plain chick boss under its class id and sets it up. Its body kind and hit points
 * go to the ChickBoss base, and the constructor fills in the fire timing and points that the base
 * reads.
 */
#include "bosses/BossChick.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BossChick::classRecord = registeredClassById<BossChick, Enemy, gameclassid::BOSSCHICK>("BossChick");
const RuntimeClassRecord* BossChick::getClass() const { return &classRecord; }

namespace {
// Thin thunks that let the remote calls below forward to the chick's own local methods.
void constructInPlace(BossChick& boss) { boss.local_construct(); }
void onHitInPlace(BossChick& boss, GameObject* attacker, Vector3 at, bool bKilled) { boss.local_onHit(attacker, at, bKilled); }
void destroyInPlace(BossChick& boss, GameObject* killer) { boss.local_destroy(killer); }
}

// Registered so that every machine numbers the classes alike; hits and deaths
// arrive through the enemy's calls.
using namespace gameclassid;
struct RpcBossChickConstruct : RemoteCall<BOSSCHICK_CONSTRUCT, &constructInPlace, RPC::RPC_LOCAL> {};
struct RpcBossChickOnHit : RemoteCall<BOSSCHICK_ONHIT, &onHitInPlace, RPC::RPC_LOCAL> {};
struct RpcBossChickDestroy : RemoteCall<BOSSCHICK_DESTROY, &destroyInPlace, RPC::RPC_LOCAL> {};

namespace {
constexpr double FIRST_SHOT = 3.0;
constexpr double SHOT_PAUSE_MIN = 0.25;
constexpr double SHOT_PAUSE_MAX = 1.5;
}

// These are the base's fire timer values: a 3 s first delay, then pauses of 0.25 to 1.5 s, with
// one shot per burst.
BossChick::BossChick() : ChickBoss(ChickBossBody::BOSS_CHICK, HIT_POINTS)
{
    firstFireDelay = FIRST_SHOT;
    fireIntervalMin = SHOT_PAUSE_MIN;
    fireIntervalMax = SHOT_PAUSE_MAX;
    shotsPerBurst = 1;
    fireKind = 0;
    points = POINTS;
}

BossChick::~BossChick() = default;
