/*
 * Gives an enemy group damage stages of its own. Each hit that does not kill moves the stage
 * through EnemyDamageStage. Each replicated update recomputes the stage from the hit points and
 * then refreshes the skin. maxHitPoints is sent after the Enemy state, so a client has both hit
 * point values it needs to derive the same stage as the server.
 */
#include "enemies/groups/EnemyGroupDamageStage.h"
#include "enemies/EnemyDamageStage.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"

// Registered under Enemy: class tests treat these bosses as enemies, not as
// groups.
const RuntimeClassRecord EnemyGroupDamageStage::classRecord =
    registeredClassById<EnemyGroupDamageStage, Enemy, gameclassid::ENEMYGROUPDAMAGESTAGE>("EnemyGroupDamageStage");
const RuntimeClassRecord* EnemyGroupDamageStage::getClass() const { return &classRecord; }

// Sent through Enemy::rpc_local_onHit, which runs this override.
struct RpcEnemyGroupDamageStageOnHit
    : RemoteCall<gameclassid::ENEMYGROUPDAMAGESTAGE_ONHIT, &EnemyGroupDamageStage::local_onHit, RPC::RPC_LOCAL> {};

EnemyGroupDamageStage::EnemyGroupDamageStage() = default;

EnemyGroupDamageStage::~EnemyGroupDamageStage() = default;

void EnemyGroupDamageStage::calcDamageStage()
{
    // The stage follows from the stage count and the current and maximum hit points, so any
    // machine holding the replicated values arrives at the same stage.
    damageStage = EnemyDamageStage::stageOf(classprop_numDamageStages, maxHitPoints, hitPoints,
                                            "EnemyGroupDamageStage::calcDamageStage");
}

void EnemyGroupDamageStage::local_onHit(GameObject* attacker, Vector3 at, bool bKilled)
{
    EnemyGroup::local_onHit(attacker, at, bKilled);
    if (!bKilled)
        EnemyDamageStage::updateStage(*this);
}

void EnemyGroupDamageStage::netPostReplicate()
{
    EnemyGroup::netPostReplicate();
    // The stage is computed before the skin is updated, so an updateDamageStageSkin override reads
    // the stage of the freshly replicated hit points.
    calcDamageStage();
    updateDamageStageSkin();
}

void EnemyGroupDamageStage::netCopy(Packet* packet)
{
    EnemyGroup::netCopy(packet);
    packet->doInt(maxHitPoints);
}
