#pragma once
#include "enemies/EnemyDamageStage.h"
#include "engine/ObjectPointer.h"

class Texture;

// A large spinning egg shell that cracks in stages under fire and breaks open
// when destroyed, releasing the enemy the wave put inside it and, when asked,
// a floating coin. Every hit adds to its spin, which never decays.
class EggShell : public EnemyDamageStage {
public:
    static constexpr float VOLUME_RADIUS = 40.0f;
    static constexpr uint32_t WEAK_KINDS = 130;
    static constexpr float MAX_SPIN = 6.2831855f;
    static constexpr float COIN_SPEED = 50.0f;
    static constexpr int MAX_COIN_VALUE = 3;

    EggShell();
    // Destroys a held enemy that was never released.
    ~EggShell() override;
    const RuntimeClassRecord* getClass() const override;

    void tick(double time, double dt) override;
    // Only the position: the shell keeps the spin its hits gave it.
    void followMotion() override;
    // The damage-stage enemy's state, then contents (object reference), spin
    // (16-bit float), floatingCoinValue (compact signed).
    void netCopy(Packet* packet) override;
    // The stage and its look; the points by planet.
    void netPostReplicate() override;
    void local_onHit(GameObject* attacker, Vector3 at, bool bKilled) override;
    void local_destroy(GameObject* killer) override;
    // Shows the sub-image of the damage stage.
    void updateDamageStageSkin() override;
    // Clients: the crack, higher for the first stages, lower for the last.
    void onDamageStageChanged() override;
    virtual void local_construct(float newScale, int newFloatingCoinValue);
    void local_setContents(Enemy* enemy);
    void client_setSpin(float angle, float newSpin);

    using Enemy::rpc_local_construct;
    void rpc_local_construct(float newScale, int newFloatingCoinValue);
    void rpc_local_setContents(Enemy* enemy);
    void rpc_client_setSpin(float angle, float newSpin);

    // The crack's pitch raise for a stage: +15 % for the first, -25 % for the
    // last, in proportion between; +15 % when there is only one crack.
    static float crackPitch(int stage, int stages);
    static bool isKnownCoinValue(int value) { return value >= 0 && value <= MAX_COIN_VALUE; }

    static const RuntimeClassRecord classRecord;

    Texture* shellFrames = nullptr;
    ObjectPointer contents{this};
    float spin = 0.0f;
    int32_t floatingCoinValue = 0;

    // The most shells that may hold one another in a row.
    static constexpr int MAX_HELD_CHAIN = 8;

private:
    // The enemy may be held: not this shell, and no chain of held shells from
    // it that comes back here or runs longer than MAX_HELD_CHAIN.
    bool mayHold(const Enemy* enemy) const;
    // Server: the held enemy is handed to the game controller where the shell was.
    void releaseContents();
    void releaseCoin();
    void breakApart();
};
