#pragma once
#include "enemies/groups/EnemyGroup.h"
#include "enemies/groups/EnemyReserve.h"

// A group whose members wait in a reserve and join one at a time: the first
// after a fixed delay, each next one after a random time between a minimum and
// a maximum. While members wait, the wave is not over.
class EnemyGroupTimed : public EnemyGroup {
public:
    EnemyGroupTimed();
    ~EnemyGroupTimed() override;
    const RuntimeClassRecord* getClass() const override;

    // The waiting count and, on the server, the releases; then the group.
    void tick(double time, double dt) override;
    // The Enemy state, then the reserve (object reference).
    void netCopy(Packet* packet) override;
    // The group's members, then those in the reserve.
    void local_setInvulnerable(bool bValue) override;
    // Empty once no member is in the group or the reserve.
    bool isEmpty() override;
    // The member waits in the reserve, invulnerable.
    void local_addMember(Enemy* member) override;

    // The construct step, the times and the reserve; needed before the first
    // member is added.
    virtual void local_setReleaseTimes(double firstDelay, double minimum, double maximum);

    void rpc_local_setReleaseTimes(double firstDelay, double minimum, double maximum);
    void rpc_local_addMember(Enemy* member);

    static const RuntimeClassRecord classRecord;

    EnemyReserve reserve{this};
    double releaseTimer = 0.0;
    double minInterval = 0.0;
    double maxInterval = 0.0;

private:
    void server_release(double dt);
};
