#pragma once
#include "enemies/groups/EnemyGroup.h"

// A group that ends once killThreshold of its members have been destroyed: the
// server destroys the rest, and nobody is paid for them. It pays no group
// bonus.
class EnemyGroupThreshold : public EnemyGroup {
public:
    EnemyGroupThreshold();
    ~EnemyGroupThreshold() override;
    const RuntimeClassRecord* getClass() const override;

    // On the server, past the threshold, the rest are destroyed; then the group.
    void tick(double time, double dt) override;
    // The Enemy state, then killThreshold and kills (compact ints).
    void netCopy(Packet* packet) override;
    // The group's count, then the kills.
    void onMemberDestroyed(Enemy* member) override;

    // The construct step and the threshold.
    virtual void local_setKillThreshold(int threshold);

    void rpc_local_setKillThreshold(int threshold);

    static const RuntimeClassRecord classRecord;

    int32_t killThreshold = 0;
    int32_t kills = 0;
};
