#pragma once
#include "enemies/EnemyDamageStage.h"
#include "engine/Renderable.h"

class Skin;
class Texture;

// A metal hovering enemy: its head shows a damaged look from half its hit
// points, an engine flame cycles under it and its body bobs once a second.
// The kinds differ only in their hit points, heads and weapon.
class Droid : public EnemyDamageStage {
public:
    static constexpr float VOLUME_RADIUS = 25.0f;
    static constexpr int POINTS = 9000;
    static constexpr uint32_t WEAK_KINDS = 64;
    static constexpr float GLOW_SIZE = 250.0f;
    // The body sinks by up to twice this below its path.
    static constexpr float BOB_DEPTH = 3.0f;
    static constexpr float ENGINE_CYCLES_PER_SECOND = 2.0f;

    Droid();
    ~Droid() override;
    const RuntimeClassRecord* getClass() const override;

    // The bob phase, the enemy's tick and, on clients, the engine frame.
    void tick(double time, double dt) override;
    // The head, then the engine flame over it.
    void render() override;
    // Full hit points, a shared bob phase and one volume.
    void local_construct() override;
    // Clients: a ricochet off every hit that does not kill.
    void local_onHit(GameObject* attacker, Vector3 at, bool bKilled) override;
    // Clients: debris at High detail, a green vent and the metal crash.
    void local_destroy(GameObject* killer) override;
    void updateDamageStageSkin() override;
    // Clients: metal debris and a clank as the head breaks.
    void onDamageStageChanged() override;

    void rpc_local_construct();

    // The offset of the bob at the phase along the droid's own vertical axis,
    // from 0 down to -2 x BOB_DEPTH.
    static float bobOffset(float phase);

    static const RuntimeClassRecord classRecord;

    int32_t baseHitPoints = 0;
    Skin* stageSkins[2] = {nullptr, nullptr};
    Renderable engineSprite;
    Texture* engineFrames = nullptr;
    float enginePhase = 0.0f;
    float bobPhase = 0.0f;

protected:
    // The head sprites of the two stages.
    void setHeads(int intact, int damaged);
    // The sequencer's pose with the bob added.
    void followMotion() override;

private:
    void tickEngine(double dt);
    void throwDebris();
};
