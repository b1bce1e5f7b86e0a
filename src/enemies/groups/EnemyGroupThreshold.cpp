/*
 * Ends a group early once enough members have died. onMemberDestroyed counts every death reported
 * to it. Once kills reaches killThreshold, the server's tick destroys every member that is not
 * already removed, passing no attacker. local_setKillThreshold also serves as the construct step.
 * Both numbers are sent after the Enemy state.
 */
#include "enemies/groups/EnemyGroupThreshold.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord EnemyGroupThreshold::classRecord =
    registeredClassById<EnemyGroupThreshold, EnemyGroup, gameclassid::ENEMYGROUPTHRESHOLD>("EnemyGroupThreshold");
const RuntimeClassRecord* EnemyGroupThreshold::getClass() const { return &classRecord; }

struct RpcEnemyGroupThresholdSetKillThreshold
    : RemoteCall<gameclassid::ENEMYGROUPTHRESHOLD_SETKILLTHRESHOLD, &EnemyGroupThreshold::local_setKillThreshold,
                 RPC::RPC_LOCAL> {};

EnemyGroupThreshold::EnemyGroupThreshold() { bGroupBonus = false; }

EnemyGroupThreshold::~EnemyGroupThreshold() = default;

void EnemyGroupThreshold::local_setKillThreshold(int threshold)
{
    Enemy::local_construct();
    killThreshold = threshold;
}

void EnemyGroupThreshold::onMemberDestroyed(Enemy* member)
{
    EnemyGroup::onMemberDestroyed(member);
    // Counted for every call, including a null member.
    ++kills;
}

// Without a killer the rest pay no player, though their loot still drops.
void EnemyGroupThreshold::tick(double time, double dt)
{
    {
        ServerScope server;
        // With the default threshold of 0 the check is met on the first server tick, before any
        // kill. It keeps being met on later ticks, and removed members are skipped.
        if (server.isActive() && kills >= killThreshold) {
            for (BasicLink* node = firstChild; node; node = node->nextSibling)
                if (!node->bRemoved)
                    static_cast<Enemy*>(node)->rpc_local_destroy(nullptr);
        }
    }
    EnemyGroup::tick(time, dt);
}

void EnemyGroupThreshold::netCopy(Packet* packet)
{
    Enemy::netCopy(packet);
    packet->doInt(killThreshold);
    packet->doInt(kills);
}

void EnemyGroupThreshold::rpc_local_setKillThreshold(int threshold)
{
    RpcEnemyGroupThresholdSetKillThreshold::send(this, threshold);
}
