#pragma once
#include "enemies/EnemyDamageStage.h"
#include "engine/Renderable.h"
#include "player/SoundLoop.h"

class Skin;
class Texture;

// A flying saucer with a pilot under its glass dome: it wobbles as it flies
// and hums, cracks its dome at half its hit points and throws off its
// propeller when it is destroyed. The pilot classes give the looks, hit
// points, points, weapon and loot.
class UfoSaucer : public EnemyDamageStage {
public:
    static constexpr float VOLUME_RADIUS = 25.0f;
    static constexpr float GLOW_SIZE = 250.0f;
    // The wobble's amplitude in radians, intact and damaged, and its rate.
    static constexpr float WOBBLE_INTACT = 0.02f;
    static constexpr float WOBBLE_DAMAGED = 0.08f;
    static constexpr float WOBBLE_RATE = 32.0f;
    static constexpr float LIGHTS_CYCLES_PER_SECOND = 8.0f;
    static constexpr float PROP_SPEED = 100.0f;
    // The dome, in the saucer's own frame.
    static constexpr float DOME_HEIGHT = 30.0f;

    // What sets one pilot class apart.
    struct Pilot {
        int intactFrame;
        int damagedFrame;
        int hitPointsBase;
        int hitPointsPerPlanet;
        int points;
        uint32_t weakKinds;
        uint32_t resistedKinds;
    };

    UfoSaucer();
    // The saucer sprite and the hum go with their members.
    ~UfoSaucer() override;
    const RuntimeClassRecord* getClass() const override;

    // The wobble, and on clients the lights and the hum.
    void tick(double time, double dt) override;
    // The pilot, then the saucer over it.
    void render() override;
    // One volume; the pilot classes then set their hit points.
    void local_construct() override;
    // Clients: a ricochet off every hit that does not kill.
    void local_onHit(GameObject* attacker, Vector3 at, bool bKilled) override;
    // Points and loot; the server throws off the propeller; clients hear the
    // crash and the engine sputter out.
    void local_destroy(GameObject* killer) override;
    void updateDamageStageSkin() override;
    // Clients: glass flies off the dome and the hum turns into a cough.
    void onDamageStageChanged() override;

    void rpc_local_construct();

    // The wobble's amplitude in a damage stage.
    static float wobbleAmplitude(int stage) { return stage == 0 ? WOBBLE_INTACT : WOBBLE_DAMAGED; }
    // A pilot's hit points on the current planet.
    static int pilotHitPoints(const Pilot& pilot) { return scaleByPlanet(pilot.hitPointsBase, pilot.hitPointsPerPlanet); }

    static const RuntimeClassRecord classRecord;

    Texture* saucerFrames = nullptr;
    Renderable saucerSprite;
    SoundLoop engineLoop;
    float lightsPhase = 0.0f;
    Skin* stageSkins[2] = {nullptr, nullptr};
    const Pilot* pilot = nullptr;

protected:
    // The pilot's looks, points and damage kinds.
    void setPilot(const Pilot& kind);
    // The saucer's construction and the pilot's full hit points.
    void constructPilot();
    // The loot of the pilots that bail out.
    void setBailOutLoot();
    // Server: the pilot leaves the wreck and wanders on, handed to the game
    // controller, which returns it to the wave at its next tick.
    void bailOut(Enemy* pilotEnemy);
    // The sequencer's position, turned by the wobble.
    void followMotion() override;
    // The point of the saucer's own frame in the play field.
    Vector3 pointOnSaucer(float x, float y) const;

private:
    void tickLights(double dt);
    void tickHum();
    void throwProp();
    double wobbleTime = 0.0;
};
