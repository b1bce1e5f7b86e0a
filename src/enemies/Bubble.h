#pragma once
#include "enemies/Enemy.h"
#include "engine/ObjectPointer.h"
#include "render/InterpolatedValue.h"

// A soap bubble round an enemy that it belongs to. It cannot be damaged:
// shots only make it wobble. It pops and forms again on a timer, shares its
// owner's invulnerability and bursts for good once its owner, or the partner
// given with it, is gone.
class Bubble : public Enemy {
public:
    enum BubbleState { STATE_WHOLE = 0, STATE_POPPED = 1 };
    // The volume's radius over the picture's width.
    static constexpr float VOLUME_RADIUS_FACTOR = 0.45f;
    // The radius that takes the place of one that is no size.
    static constexpr float DEFAULT_RADIUS = 32.0f;
    // A radius or scale that is a size: finite and above 0.
    static bool isSaneSize(float value) { return value > 0.0f && value < 1e30f; }

    Bubble();
    ~Bubble() override;
    const RuntimeClassRecord* getClass() const override;

    // The wobble and, on the server, the owner's fate; then the enemy's tick.
    void tick(double time, double dt) override;
    // The enemy state, then the state number (compact signed), owner and
    // partner (object references), bHasPartner (bit), visibleTime and
    // hiddenTime (16-bit doubles) and bubbleScale (16-bit float).
    void netCopy(Packet* packet) override;
    // The volume list, then whether it shows.
    void netPostReplicate() override;
    void local_onStateChange() override;
    void local_onHitNoDamage(GameObject* attacker, Vector3 at) override;
    void local_destroy(GameObject* killer) override;
    virtual void local_construct(Enemy* newOwner, Enemy* newPartner, float radius, double firstPopDelay,
                                 double newVisibleTime, double newHiddenTime);

    using Enemy::rpc_local_construct;
    void rpc_local_construct(Enemy* newOwner, Enemy* newPartner, float radius, double firstPopDelay,
                             double newVisibleTime, double newHiddenTime);

    // The stretch of the wobble: the width is multiplied and the height divided by it.
    static float stretch(float wobble);
    // A living enemy: present, not on its way out, with hit points left.
    static bool isAlive(const QelBase* enemy);

    static const RuntimeClassRecord classRecord;

    ObjectPointer owner{this};
    ObjectPointer partner{this};
    bool bHasPartner = false;
    InterpolatedValue wobble{0, 1.0f, true, false};
    double visibleTime = 0.0;
    double hiddenTime = 0.0;
    float bubbleScale = 0.0f;

protected:
    // The sequencer's position, drawn with the wobble's stretch.
    void followMotion() override;

private:
    void showState();
    // Server: same invulnerability as the owner, or burst when it is gone.
    void followOwner();
};
