#pragma once
#include "enemies/groups/EnemyGroup.h"

// An enemy group with damage stages of its own, as EnemyDamageStage has them:
// the base of the bosses made of several parts.
class EnemyGroupDamageStage : public EnemyGroup {
public:
    EnemyGroupDamageStage();
    ~EnemyGroupDamageStage() override;
    const RuntimeClassRecord* getClass() const override;

    // The Enemy state, then maxHitPoints (compact int).
    void netCopy(Packet* packet) override;
    // The enemy-side volumes, then the look of the current stage.
    void netPostReplicate() override;
    // A hit that does not kill may move the group to a new stage.
    void local_onHit(GameObject* attacker, Vector3 at, bool bKilled) override;

    virtual void updateDamageStageSkin() {}
    virtual void onDamageStageChanged() {}

    void calcDamageStage();

    static const RuntimeClassRecord classRecord;

    int32_t classprop_numDamageStages = 0;
    int32_t maxHitPoints = 0;
    int32_t damageStage = 0;
};
