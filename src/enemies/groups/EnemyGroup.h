#pragma once
#include "enemies/Enemy.h"

// An invisible enemy whose children are its members: it moves them as one body
// by its own motion sequencer, counts the members destroyed, pays the group
// bonus when they all died oldest first, and leaves when it is empty. It counts
// in no statistic and keeps no wave running by itself; its members do.
class EnemyGroup : public Enemy {
public:
    // More members than this, destroyed in order, pay the group bonus.
    static constexpr int BONUS_MIN_DESTROYED = 3;

    EnemyGroup();
    ~EnemyGroup() override;
    const RuntimeClassRecord* getClass() const override;

    // Motion, the enemy's tick, then on the server the bonus and removal once
    // the group is empty.
    void tick(double time, double dt) override;
    // The group's flag, then the same for every member.
    void local_setInvulnerable(bool bValue) override;

    virtual bool isEmpty();
    // Server only, from the member's death: counts it and notes whether it was
    // the oldest member left.
    virtual void onMemberDestroyed(Enemy* member);
    // On every machine: the member becomes the last child, links back to the
    // group and takes over the group's invulnerability.
    virtual void local_addMember(Enemy* member);

    void rpc_local_addMember(Enemy* member);

    static const RuntimeClassRecord classRecord;

    bool bGroupBonus = true;
    bool bRemoveWhenEmpty = true;
    float angleOffset = 0.0f;
    int32_t destroyedCount = 0;
    bool bInOrder = true;

protected:
    // Sends each player the group bonus when it is earned.
    void payGroupBonus();
    // The sequencer's pose on the group, turned by the angle offset; the
    // rotation stays as it is while the heading follows the travel.
    void followMotion() override;
};
