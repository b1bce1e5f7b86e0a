/*
 * Holds a group's waiting members under a plain QelBase node that the reserve owns, outside the
 * group's child list. create replaces any node with a new registered one. take puts members under
 * it and makes them invulnerable. releaseFirst moves the oldest back into the group. release
 * unregisters the node and its whole subtree before deleting it. copy sends the node as an object
 * reference; when reading, a new node is accepted only if none is held, it is a plain QelBase and
 * the tree limits allow it.
 */
#include "enemies/groups/EnemyReserve.h"
#include "engine/TreeLimits.h"
#include "enemies/Enemy.h"
#include "enemies/groups/EnemyGroup.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "game/GameController.h"

void EnemyReserve::leaveRole(NetRole* role, QelBase* object)
{
    // Unregistered only while the role still maps this UID to this very object, so another object
    // holding that UID is left alone.
    if (role && object->isValidUID() && role->findObject(object->objectUID) == object)
        role->unregisterObject(object);
    object->objectUID = -1;
    // The recursion covers the children, so waiting members leave the role together with the node.
    for (BasicLink* child = object->firstChild; child; child = child->nextSibling)
        leaveRole(role, static_cast<QelBase*>(child));
}

EnemyReserve::~EnemyReserve() { release(); }

void EnemyReserve::release()
{
    QelBase* held = node.get();
    if (!held)
        return;
    // Every machine ends its own node with the group.
    node.set(nullptr);
    leaveRole(theRole(), held);
    delete held;
}

void EnemyReserve::create()
{
    // Any earlier node and its members go first, so a second create still leaves a single node.
    release();
    auto* reserve = new QelBase;
    if (NetRole* role = theRole())
        role->registerObject(reserve, 0);
    node.set(reserve);
    treelimits::keep(group, reserve);
}

Enemy* EnemyReserve::firstMember() const
{
    QelBase* reserve = node.get();
    // Only the first child, and only if it is an Enemy; any other first child makes the reserve
    // look empty to releaseFirst.
    return reserve ? dynamic_cast<Enemy*>(reserve->firstChild) : nullptr;
}

void EnemyReserve::take(EnemyGroup& group, Enemy* member, bool bReplicatedAdd)
{
    QelBase* reserve = node.get();
    if (!reserve || !member)
        return;
    if (bReplicatedAdd)
        reserve->rpc_local_addChild(member);
    else
        reserve->adoptChild(member);
    // A member that would close a loop is refused.
    if (member->parent != reserve)
        return;
    // The back link is set only after the parent check, so a refused member keeps its old group.
    member->group.set(&group);
    member->rpc_local_setInvulnerable(true);
}

bool EnemyReserve::releaseFirst(EnemyGroup& group)
{
    Enemy* member = firstMember();
    if (!member)
        return false;
    // The first child leaves, so members join the group in the order they were taken.
    node.get()->rpc_local_removeChild(member);
    member->rpc_local_setInvulnerable(false);
    group.rpc_local_addChild(member);
    return true;
}

void EnemyReserve::countWaiting() const
{
    GameController* gc = GameController::current();
    // One count per tick, however many members wait.
    if (gc && holdsMember())
        ++gc->essentialCount;
}

void EnemyReserve::setInvulnerable(bool bValue)
{
    QelBase* reserve = node.get();
    // Every GameObject child is reached, not only Enemies.
    for (BasicLink* child = reserve ? reserve->firstChild : nullptr; child; child = child->nextSibling)
        if (auto* member = dynamic_cast<GameObject*>(child))
            member->rpc_local_setInvulnerable(bValue);
}

void EnemyReserve::copy(Packet* packet)
{
    QelBase* reserve = node.get();
    packet->doPointer2(reserve);
    if (packet->bWriting || packet->hasError())
        return;
    QelBase* own = node.get();
    // The node already held needs no change.
    if (reserve == own)
        return;
    // Example: a client holding no node that reads a plain QelBase reference adopts it. One
    // holding a different node, or reading null while holding a node, fails the packet.
    bool bUsable = !own && reserve && reserve->getClass() == &QelBase::classRecord && treelimits::canKeep(group, reserve);
    if (!bUsable) {
        packet->fail("enemy reserve reference does not match");
        return;
    }
    node.set(reserve);
    treelimits::keep(group, reserve);
}
