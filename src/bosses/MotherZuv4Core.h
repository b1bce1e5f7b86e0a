#pragma once
#include "enemies/Enemy.h"
#include "engine/ObjectPointer.h"
#include "engine/Renderable.h"
#include "render/InterpolatedValue.h"

class BossMotherZuv4;
class WobbleSkin;

// The mother hen's heart: the yolk drifting on a figure-of-eight inside the
// hull, drawn between the ship's machinery behind it and the quivering egg
// white and girders in front of it, all turning and scaling with the hen. It
// squashes when hit, reddens as it weakens, fires three red bolts every
// second, and takes the whole hen with it when it dies.
class MotherZuv4Core : public Enemy {
public:
    static constexpr int HIT_POINTS = 40000;
    static constexpr int POINTS = 50000;
    static constexpr double FIRST_SHOT_DELAY = 7.0;
    static constexpr double SHOT_INTERVAL = 1.0;
    static constexpr float RADIUS = 70.0f;
    static constexpr int SATELLITES_FOR_A_BARE_CORE = 3;

    MotherZuv4Core();
    ~MotherZuv4Core() override;
    const RuntimeClassRecord* getClass() const override;

    // The squash, the enemy's tick (motion and fire), then on clients the
    // quiver, the hen's frame for the drawings and the red of its wounds.
    void tick(double time, double dt) override;
    // The machinery, the yolk with its children, the egg white, the girders.
    void render() override;
    // The enemy's state, then maxHitPoints (compact int), the hen (object
    // reference) and shellScale (4 raw bytes).
    void netCopy(Packet* packet) override;
    void local_onHit(GameObject* attacker, Vector3 at, bool bKilled) override;
    void local_destroy(GameObject* killer) override;
    // Three red bolts straight across the field.
    void local_fire(Vector3 at, int kind) override;
    // The hen it belongs to and the scale of its drawings; its hit points,
    // its drift and its sphere.
    virtual void local_construct(BossMotherZuv4* hen, float newShellScale);
    using Enemy::local_construct;

    void rpc_local_construct(BossMotherZuv4* hen, float newShellScale);

    // The squash at the pulse's strength: the width factor (the height is
    // divided by it).
    static float squash(float pulseValue);
    BossMotherZuv4* hen() const;

    static const RuntimeClassRecord classRecord;

    int32_t maxHitPoints = HIT_POINTS;
    ObjectPointer pZuv{this};
    float shellScale = 1.0f;
    InterpolatedValue pulse{0, 1.0f, true, false};
    Renderable structureBack;
    Renderable eggWhite;
    Renderable structureFront;

protected:
    void followMotion() override;

private:
    void blast(GameController& gc) const;
    // Server: three satellites when no chip was left on the hull.
    void rewardBareCore() const;
};
