#pragma once
#include "enemies/Enemy.h"
#include "render/InterpolatedVector.h"
#include <vector>

class Skin;

// The Vorlen's small one-sprite cousin: it flaps through its frames and lets
// droppings fall.
class Chick : public Enemy {
public:
    static constexpr float GLOW_SIZE = 150.0f;
    static constexpr float RECOIL_DISTANCE = 10.0f;
    static constexpr float VOLUME_RADIUS = 14.0f;

    Chick();
    ~Chick() override;
    const RuntimeClassRecord* getClass() const override;

    // The flap and the recoil, then the enemy's tick.
    void tick(double time, double dt) override;
    // Points and loot by planet and wave progress.
    void netPostReplicate() override;

    // Hit points by planet, the flap phase and the volume.
    void local_construct() override;
    void local_onHit(GameObject* attacker, Vector3 at, bool bKilled) override;
    void local_destroy(GameObject* killer) override;
    // Droppings falling straight down.
    void local_fire(Vector3 at, int kind) override;

    void rpc_local_construct();

    static const RuntimeClassRecord classRecord;

    float bodyScale = 1.0f;
    float flapSpeed = 3.0f;
    std::vector<Skin*> texture;
    float phase = 0.0f;
    InterpolatedVector recoil{2, 4.0f, true};

protected:
    // The sequencer's pose with the recoil, the body breathing.
    void followMotion() override;
};
