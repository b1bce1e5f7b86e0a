#pragma once
#include "enemies/Enemy.h"
#include "engine/ObjectPointer.h"
#include "engine/Renderable.h"
#include "render/InterpolatedValue.h"

class BendQuad;
class PlayerInfo;

// One of the iron chef's two long arms: a strip bent along an arc from a
// shoulder point of the boss, with a food item in its hand. The boss tells
// it how far to bend and how fast, which food to hold and whom to aim at;
// the server lets go of the food the moment the throwing cone at the hand
// sweeps over the target player's ship. The arm has no hit points: shots
// are absorbed, and it leaves with the boss, its parent.
class IronChefArm : public Enemy {
public:
    static constexpr float CONE_SPREAD = 0.19634954f;
    static constexpr float THROW_SPEED = 512.0f;
    // An empty hand.
    static constexpr int NO_FOOD = -1;
    static constexpr const char* SHEET = "ironchefArm";
    static constexpr const char* FOOD_SHEET = "ironchefProjectiles";
    // Sub-images of the arm sheet: the strip, the mirrored strip, the arm's own skin.
    static constexpr int STRIP = 0;
    static constexpr int MIRRORED_STRIP = 1;
    static constexpr int OWN_SKIN = 2;

    IronChefArm();
    ~IronChefArm() override;
    const RuntimeClassRecord* getClass() const override;

    // The bend, the motion (which places the strip, the arm and the hand),
    // the enemy's tick, then on the server the throw.
    void tick(double time, double dt) override;
    // The strip, the enemy's own drawing, then the hand.
    void render() override;
    // The enemy part, the target (object reference), the base angle (16-bit
    // float), the bend, the held food (compact) and the mirrored flag (bit). A
    // held food that names no food is refused with a logged line.
    void netCopy(Packet* packet) override;
    // The enemy's, then the bent strip and the hand's food.
    void netPostReplicate() override;

    using Enemy::local_construct;
    // Shoulder point (x, y, z) on the parent, base angle; mirrored when x < 0.
    virtual void local_construct(float x, float y, float z, float newBaseAngle, GameObject* parent);
    // The bend goes from where it is to the angle in 1 / rate seconds; the
    // second value is not used.
    void local_swingTo(float angle, float unused, float rate);
    // A food index of the food sheet, or -1 for none; any other is refused.
    void local_setHeldFood(int index);
    void local_setTarget(PlayerInfo* player);
    void updateHeldFoodSprite();

    using Enemy::rpc_local_construct;
    void rpc_local_construct(float x, float y, float z, float newBaseAngle, GameObject* parent);
    void rpc_local_swingTo(float angle, float unused, float rate);
    void rpc_local_setHeldFood(int index);
    void rpc_local_setTarget(PlayerInfo* player);

    // Whether the index names a food of that many kinds, or the empty hand.
    static bool isHeldFood(int index, int kinds);
    // The direction of a throw from an arm of that base angle and bend: a
    // quarter turn behind the tip for the right arm, ahead of it for the left.
    static float throwAngle(float baseAngle, float bend, bool bMirrored);
    // The number of food kinds in the food sheet.
    static int foodKinds();

    static const RuntimeClassRecord classRecord;

    float coneSpread = CONE_SPREAD;
    Renderable armQuad;
    Renderable hand;
    bool bMirrored = false;
    float baseAngle = 0.0f;
    int32_t heldFood = NO_FOOD;
    InterpolatedValue bend;
    ObjectPointer target{this};

protected:
    // The strip at the shoulder point, bent; the arm at the strip's far end.
    void followMotion() override;

private:
    BendQuad* strip() const;
    // Server: the held food flies when the target's ship is in the cone.
    void tryThrow();
    void drawCone();
};
