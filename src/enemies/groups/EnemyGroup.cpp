#include "enemies/groups/EnemyGroup.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "game/motion/MotionSequencer.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"

const RuntimeClassRecord EnemyGroup::classRecord = registeredClassById<EnemyGroup, Enemy, gameclassid::ENEMYGROUP>("EnemyGroup");
const RuntimeClassRecord* EnemyGroup::getClass() const { return &classRecord; }

namespace {

// The bosses built on a group with damage stages are registered as plain
// enemies, so the call names its target as an enemy and runs on groups only.
void addMemberTo(Enemy& target, Enemy* member)
{
    if (auto* group = dynamic_cast<EnemyGroup*>(&target))
        group->local_addMember(member);
}

}

struct RpcEnemyGroupAddMember : RemoteCall<gameclassid::ENEMYGROUP_ADDMEMBER, &addMemberTo, RPC::RPC_LOCAL> {};
// Sent through GameObject::rpc_local_setInvulnerable, which runs this override;
// registered so that every machine numbers the calls alike.
struct RpcEnemyGroupSetInvulnerable
    : RemoteCall<gameclassid::ENEMYGROUP_SETINVULNERABLE, &EnemyGroup::local_setInvulnerable, RPC::RPC_LOCAL> {};

EnemyGroup::EnemyGroup()
{
    bCounted = false;
    bEssential = false;
}

EnemyGroup::~EnemyGroup() = default;

bool EnemyGroup::isEmpty() { return firstChild == nullptr; }

// A member that died earlier stays a child, flagged, until the group's next
// walk deletes it; the oldest member is the first one still alive.
void EnemyGroup::onMemberDestroyed(Enemy* member)
{
    ++destroyedCount;
    BasicLink* oldest = firstChild;
    while (oldest && oldest->bRemoved)
        oldest = oldest->nextSibling;
    if (member != oldest)
        bInOrder = false;
}

void EnemyGroup::local_addMember(Enemy* member)
{
    // The member comes from outside data: one that would close a loop is refused.
    if (!member || !adoptChild(member))
        return;
    member->group.set(this);
    member->rpc_local_setInvulnerable(bInvulnerable);
}

void EnemyGroup::local_setInvulnerable(bool bValue)
{
    Enemy::local_setInvulnerable(bValue);
    // A message may have put any object in the group; only game objects hear it.
    for (BasicLink* node = firstChild; node; node = node->nextSibling)
        if (auto* member = dynamic_cast<GameObject*>(node))
            member->rpc_local_setInvulnerable(bValue);
}

void EnemyGroup::followMotion()
{
    MotionSequencer* sequencer = getMotionSequencer();
    position = sequencer->position;
    updateVisual();
    if (sequencer->headingMode == MotionSequencer::HEADING_TRAVEL)
        return;
    float angle = sequencer->getHeading() + angleOffset;
    rotation.z = angle;
    setHeading(angle);
    updateVisual();
}

// "Pecking order": 500 points a member to every player, for more than three
// members destroyed, each the oldest one left when it died.
void EnemyGroup::payGroupBonus()
{
    if (!bGroupBonus || !bInOrder || destroyedCount <= BONUS_MIN_DESTROYED)
        return;
    MyRootObject* root = MyRootObject::current();
    QelBase* players = root ? root->playerInfoList : nullptr;
    for (BasicLink* node = players ? players->firstChild : nullptr; node; node = node->nextSibling)
        if (auto* player = dynamic_cast<PlayerInfo*>(node); player && !node->bRemoved)
            player->rpc_local_giveBonus(PlayerInfo::BONUS_PECKINGORDER, destroyedCount);
}

void EnemyGroup::tick(double time, double dt)
{
    Enemy::tick(time, dt);
    ServerScope server;
    if (!server.isActive() || !bRemoveWhenEmpty || bRemoved || !isEmpty())
        return;
    payGroupBonus();
    remove();
}

void EnemyGroup::rpc_local_addMember(Enemy* member) { RpcEnemyGroupAddMember::send(this, member); }
