#include "enemies/EnemyDamageStage.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord EnemyDamageStage::classRecord =
    registeredClassById<EnemyDamageStage, Enemy, gameclassid::ENEMYDAMAGESTAGE>("EnemyDamageStage");
const RuntimeClassRecord* EnemyDamageStage::getClass() const { return &classRecord; }

// Sent through Enemy::rpc_local_onHit, which runs this override; registered so
// that every machine numbers the calls alike.
struct RpcEnemyDamageStageOnHit
    : RemoteCall<gameclassid::ENEMYDAMAGESTAGE_ONHIT, &EnemyDamageStage::local_onHit, RPC::RPC_LOCAL> {};

EnemyDamageStage::EnemyDamageStage() = default;

EnemyDamageStage::~EnemyDamageStage() = default;

int EnemyDamageStage::stageOf(int stages, int maxHitPoints, int hitPoints, const char* function)
{
    // Every class of the program sets its stages; a client shown a class
    // without them by a peer keeps the first look instead of stopping.
    if (stages <= 0 && isClientRole()) {
        qelLog(function, "An enemy without damage stages keeps its first look.");
        return 0;
    }
    qelAssert(stages > 0, "classprop_numDamageStages>0", function);
    int step = maxHitPoints / stages;
    int threshold = maxHitPoints;
    int stage = 0;
    for (int i = 0; i < stages; ++i) {
        if (threshold >= hitPoints)
            stage = i;
        threshold -= step;
    }
    return stage;
}

void EnemyDamageStage::calcDamageStage()
{
    damageStage = stageOf(classprop_numDamageStages, maxHitPoints, hitPoints, "EnemyDamageStage::calcDamageStage");
}

void EnemyDamageStage::local_onHit(GameObject* attacker, Vector3 at, bool bKilled)
{
    Enemy::local_onHit(attacker, at, bKilled);
    if (!bKilled)
        updateStage(*this);
}

void EnemyDamageStage::netPostReplicate()
{
    Enemy::netPostReplicate();
    calcDamageStage();
    updateDamageStageSkin();
}

void EnemyDamageStage::netCopy(Packet* packet)
{
    Enemy::netCopy(packet);
    packet->doInt(maxHitPoints);
}
