#pragma once
#include "enemies/groups/EnemyGroup.h"
#include "enemies/groups/EnemyReserve.h"

// A group whose members wait in a reserve, with at most maxActive of them in
// the group at a time: a gap is refilled from the reserve. It pays no group
// bonus. While members wait, the wave is not over.
class EnemyGroupLimited : public EnemyGroup {
public:
    EnemyGroupLimited();
    ~EnemyGroupLimited() override;
    const RuntimeClassRecord* getClass() const override;

    // The waiting count and, on the server, the refill; then the group.
    void tick(double time, double dt) override;
    // The Enemy state, then the reserve (object reference).
    void netCopy(Packet* packet) override;
    // The group's members, then those in the reserve.
    void local_setInvulnerable(bool bValue) override;
    // Empty once no member is in the group or the reserve.
    bool isEmpty() override;
    // The member waits in the reserve, invulnerable.
    void local_addMember(Enemy* member) override;

    // The construct step, the limit and the reserve; needed before the first
    // member is added.
    virtual void local_setMaxActive(int count);

    void rpc_local_setMaxActive(int count);
    void rpc_local_addMember(Enemy* member);

    static const RuntimeClassRecord classRecord;

    EnemyReserve reserve{this};
    int32_t maxActive = 0;
};
