#pragma once
#include "engine/ObjectPointer.h"
#include "enemies/groups/EnemyGroupDamageStage.h"
#include <array>

class EggCannonSprite;
class GameController;

// The egg cannon: a heavy body at the right-hand edge of the field with five
// collision spheres and a barrel drawn behind every other layer. It counts
// and keeps its wave running although it is a group; it has no members, only
// the gunners and egg whites it launches as children, drawn behind it. Its
// variants give it its entrance and its fight.
class BossEggCannon : public EnemyGroupDamageStage {
public:
    static constexpr int DAMAGE_STAGES = 5;
    static constexpr uint32_t WEAK_KINDS = 0x80;
    static constexpr int POINTS = 50000;
    // The body rests this far in from the right edge, times the zoom, and
    // starts and leaves at three quarters of the field's width from the middle.
    static constexpr float REST_INSET = 110.0f;
    static constexpr float OUTSIDE_X = 0.75f;
    // Glides in and out take 4 s (a blend of rate 0.25).
    static constexpr int EASE_OUT = 3;
    static constexpr int EASE_IN = 2;
    static constexpr float GLIDE_RATE = 0.25f;
    static constexpr float GLIDE_SECONDS = 4.0f;
    // The debug view shows the body at this alpha.
    static constexpr int DEBUG_ALPHA = 64;

    struct Sphere {
        float x;
        float y;
        float radius;
    };
    // The collision spheres in the body's frame, in the order attached.
    static constexpr std::array<Sphere, 5> SPHERES{{
        {84.0f, 0.0f, 140.0f},
        {84.0f, 300.0f, 100.0f},
        {84.0f, -300.0f, 100.0f},
        {160.0f, 180.0f, 150.0f},
        {160.0f, -180.0f, 150.0f},
    }};

    BossEggCannon();
    // On the server the barrel leaves with the body, however the body goes.
    ~BossEggCannon() override;
    const RuntimeClassRecord* getClass() const override;

    // The group's tick, then the barrel takes the body's position.
    void tick(double time, double dt) override;
    // The damage-stage group's state, then the barrel (object reference).
    void netCopy(Packet* packet) override;
    // The barrel in the back layer, the body at the zoom, the five spheres.
    void local_construct() override;
    // The stage, then on clients a spark and a clank.
    void local_onHit(GameObject* attacker, Vector3 at, bool bKilled) override;
    // Points and loot, every enemy bullet gone, and on clients the blast.
    void local_destroy(GameObject* killer) override;

    void rpc_local_construct();

    EggCannonSprite* barrel() const;

    static const RuntimeClassRecord classRecord;

    ObjectPointer pBarrel{this};

protected:
    // Heading mode 0, placed outside the right edge, then a glide to the
    // resting place.
    void slideIn();
    // The place where the body rests and the one outside the field.
    static Vector3 restingPlace();
    static Vector3 outsidePlace();
    // Clients: three bursts of metal from the right edge, at a quarter, the
    // middle and three quarters of the height.
    void metalBursts(GameController& gc, float s) const;
};
