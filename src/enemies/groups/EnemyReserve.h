#pragma once
#include "engine/ObjectPointer.h"

class Enemy;
class EnemyGroup;
class NetRole;
class Packet;
class QelBase;

// The members of an enemy group that have not joined it yet: the children of a
// plain node that is registered with the role but kept out of the object tree,
// so that they neither tick, draw nor fire. Reserved members are invulnerable.
// The group owns the node (it keeps it, outside the tree); each machine ends
// its own with the group.
class EnemyReserve {
public:
    explicit EnemyReserve(QelBase* group) : group(group) {}
    ~EnemyReserve();
    EnemyReserve(const EnemyReserve&) = delete;
    EnemyReserve& operator=(const EnemyReserve&) = delete;

    // On every machine, inside the group's replicated set-up: the node under
    // the role's next object id, so that it has the same id everywhere.
    void create();
    QelBase* get() const { return node.get(); }
    Enemy* firstMember() const;
    bool holdsMember() const { return firstMember() != nullptr; }
    // On every machine: the member waits here, linked to its group and
    // invulnerable. With bReplicatedAdd the node takes it through its add-child
    // call, otherwise by a plain link.
    void take(EnemyGroup& group, Enemy* member, bool bReplicatedAdd);
    // Server only: the first member leaves the reserve, becomes vulnerable and
    // joins the group. False when none waits.
    bool releaseFirst(EnemyGroup& group);
    // On every machine, each frame: members that wait count as one essential
    // enemy, so that the wave does not end while none is in sight.
    void countWaiting() const;
    // Every reserved member's flag.
    void setInvulnerable(bool bValue);
    // The object and everything below it leave the role (when it holds them),
    // so that deleting them sends nothing.
    static void leaveRole(NetRole* role, QelBase* object);
    // The node as an object reference. A received reference must name the
    // node this machine made, or, before it has one, a plain node that
    // nothing owns and the group may keep; anything else fails the packet.
    void copy(Packet* packet);

private:
    void release();

    QelBase* group;
    ObjectPointer node;
};
