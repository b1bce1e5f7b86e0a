#pragma once
#include "enemies/groups/EnemyGroupDamageStage.h"
#include "engine/Renderable.h"
#include "player/SoundLoop.h"
#include <vector>

class Skin;
class Texture;

// The iron chef's body: a large cook of steel in a fluttering apron, with its
// engine's hum, two volumes (belly and head), ten damage stages that each
// drop a gift, random swoops over the upper field and a heavy death. Its
// armed variant is the one that fights; this class is registered as its base.
class BossIronChef : public EnemyGroupDamageStage {
public:
    static constexpr int STAGES = 10;
    static constexpr int POINTS = 500000;
    static constexpr uint32_t RESISTED_KINDS = 0x10;
    static constexpr uint32_t WEAK_KINDS = 0x80;
    // One apron cycle a second.
    static constexpr float APRON_RATE = 1.0f;
    // The body is sub-image 0 of its sheet ("ironchefBody:0").
    static constexpr const char* BODY_SHEET = "ironchefBody";
    static constexpr const char* APRON_SHEET = "ironchefApron";
    static constexpr const char* ENGINE_SOUND = "engineChef";
    // Food thrown about at the death.
    static constexpr int DEATH_FOOD = 5;
    static constexpr int DEATH_FOOD_TYPE = 1;

    BossIronChef();
    ~BossIronChef() override;
    const RuntimeClassRecord* getClass() const override;

    // The group's tick; on clients the body, the apron's frame and the hum
    // follow the boss.
    void tick(double time, double dt) override;
    // The apron, the enemy (with the arms), then the body.
    void render() override;
    // The enemy's set-up, the two volumes and the hum.
    void local_construct() override;
    // The stage reaction; on clients a ricochet unless the hit killed.
    void local_onHit(GameObject* attacker, Vector3 at, bool bKilled) override;
    // Death: loot and points, every enemy bullet gone, food on the server,
    // bursts, sounds and a shake on clients.
    void local_destroy(GameObject* killer) override;
    // Server: a gift; clients: a whistle.
    void onDamageStageChanged() override;

    // Every machine: a swoop through a random middle point to a random point
    // of the upper field at that fraction of the path per second.
    void moveToRandomPoint(double rate);

    // The swoop's middle and end points for the four shared draws, on a field
    // of that width and height.
    struct Swoop {
        Vector3 middle;
        Vector3 end;
    };
    static Swoop swoopPoints(float a, float b, float c, float d, float width, float height);
    // The apron's frame of that many at the phase 0..1.
    static int apronFrame(float phase, int frames);

    static const RuntimeClassRecord classRecord;

    SoundLoop engineSound;
    Renderable body;
    Renderable apron;
    Texture* apronAnimation = nullptr;
    // The apron's sub-images, in order.
    std::vector<Skin*> apronFrames;
    float apronPhase = 0.0f;

protected:
    static float playfieldWidth();
    static float playfieldHeight();

private:
    void animate(double dt);
    void dropGift();
    void dropDeathFood();
    void explode() const;
};
