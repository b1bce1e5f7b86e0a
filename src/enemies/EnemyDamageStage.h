#pragma once
#include "enemies/Enemy.h"

// An enemy whose look changes in steps as it loses hit points: stage 0 is
// undamaged, the last stage the most damaged. A subclass sets the number of
// stages in its constructor and the full hit points in its construct body.
class EnemyDamageStage : public Enemy {
public:
    EnemyDamageStage();
    ~EnemyDamageStage() override;
    const RuntimeClassRecord* getClass() const override;

    // The Enemy state, then maxHitPoints (compact int).
    void netCopy(Packet* packet) override;
    // The enemy-side volumes, then the look of the current stage, so that a
    // late-joining client shows the right one.
    void netPostReplicate() override;
    // A hit that does not kill may move the enemy to a new stage; a killing
    // hit leaves the look to the death.
    void local_onHit(GameObject* attacker, Vector3 at, bool bKilled) override;

    // Shows the look of damageStage.
    virtual void updateDamageStageSkin() {}
    // Reacts to a new stage (debris, a sound).
    virtual void onDamageStageChanged() {}

    void calcDamageStage();
    // The stage of the hit points with that many stages of maxHitPoints / stages
    // each; the first stage whose upper bound is still at or above the hit
    // points, counted from the most damaged. Fatal without stages, except on a
    // client, where it is the first.
    static int stageOf(int stages, int maxHitPoints, int hitPoints, const char* function);
    // The hit reaction of both damage-stage classes: the new stage, its change
    // and the look.
    template <class T> static void updateStage(T& enemy)
    {
        int before = enemy.damageStage;
        enemy.calcDamageStage();
        if (enemy.damageStage != before)
            enemy.onDamageStageChanged();
        enemy.updateDamageStageSkin();
    }

    static const RuntimeClassRecord classRecord;

    int32_t classprop_numDamageStages = 0;
    int32_t maxHitPoints = 0;
    int32_t damageStage = 0;
};
