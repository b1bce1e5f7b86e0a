#pragma once
#include "enemies/EnemyDamageStage.h"
#include "engine/Renderable.h"
#include "render/InterpolatedVector.h"

class BendQuad;

// A floating enemy in a space suit: five parts that sway, breathe and wave
// their limbs, knocked back by hits, worn down through five stages, firing
// bursts of bolts in random directions and paying a high bounty.
class Astronaut : public EnemyDamageStage {
public:
    static constexpr int STAGES = 5;
    static constexpr int MAX_DAMAGE_PER_HIT = 1000;
    static constexpr int POINTS = 20000;
    static constexpr int HIT_POINTS_BASE = 2000;
    static constexpr int HIT_POINTS_PER_PLANET = 250;
    static constexpr float KNOCKBACK = 8.0f;
    // The sway across the heading and the breathing of the body.
    static constexpr float SWAY = 4.0f;
    static constexpr float BREATH = 32.0f;
    static constexpr float BOLT_SPEED = 256.0f;

    Astronaut();
    ~Astronaut() override;
    const RuntimeClassRecord* getClass() const override;

    void tick(double time, double dt) override;
    // The limbs, the lower parts and the body, then the enemy's drawing.
    void render() override;
    // The astronaut's transform, and the parts after it.
    void updateVisual() override;
    void local_construct() override;
    void local_onHit(GameObject* attacker, Vector3 at, bool bKilled) override;
    void local_destroy(GameObject* killer) override;
    // One bolt in a shared random direction.
    void local_fire(Vector3 at, int kind) override;
    // The body and lower parts of the current stage and all before it.
    void updateDamageStageSkin() override;
    // Clients: the debris and sound of the stage reached.
    void onDamageStageChanged() override;

    void rpc_local_construct();

    // The limbs' bend at that swing (cos of the phase) and hit flash.
    static float limbBend(float swing, float flash, double time);

    static const RuntimeClassRecord classRecord;

    Renderable body;
    Renderable limbLeft;
    Renderable limbRight;
    Renderable lowerLeftPart;
    Renderable lowerRightPart;
    InterpolatedVector knockback{2, 4.0f, true};
    float hitFlash = 0.0f;
    float phase = 0.0f;

protected:
    // The sequencer's pose with the knockback, the sway and the breathing.
    void followMotion() override;

private:
    void makeLimb(Renderable& limb);
    void waveLimbs(double time, double dt);
    BendQuad* limbQuad(Renderable& limb) const;
};
