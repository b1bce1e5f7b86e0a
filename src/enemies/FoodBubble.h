#pragma once
#include "enemies/Enemy.h"
#include "engine/Renderable.h"
#include "render/InterpolatedValue.h"

// A soap bubble with a piece of food inside, carried in convoys. Shots only
// make it wobble: its volume deals no damage. When its convoy destroys it on
// screen it drops its food.
class FoodBubble : public Enemy {
public:
    static constexpr int FOOD_TYPES = 10;
    // The type of a bubble not yet constructed.
    static constexpr int NO_FOOD = 10;
    static constexpr float VOLUME_RADIUS = 50.0f;
    // The bubble is half again as large as its food.
    static constexpr float SIZE_OVER_FOOD = 1.5f;

    FoodBubble();
    // The food sprite and the wobble go with their members.
    ~FoodBubble() override;
    const RuntimeClassRecord* getClass() const override;

    // The wobble's squash and stretch, and on clients the food bobbing inside.
    void tick(double time, double dt) override;
    // The food first, the bubble over it.
    void render() override;
    // The Enemy state, then foodType (compact signed). A type no food has fails
    // the packet.
    void netCopy(Packet* packet) override;
    // The food's sprite and loot, and the bubble's size from the food's.
    void netPostReplicate() override;
    // A wobble from full strength, and a glop on clients.
    void local_onHitNoDamage(GameObject* attacker, Vector3 at) override;
    // One hit point that no shot can take, and one volume.
    virtual void local_construct(int newFoodType);

    using Enemy::rpc_local_construct;
    void rpc_local_construct(int newFoodType);

    // A food type 0-9 by the convoy's weights; from the shared generator when
    // bShared (replicated code only), else from the machine's own.
    static int pickRandomFoodType(bool bShared);
    // The food type of a weighted draw 0..709.
    static int foodTypeOfDraw(int draw);
    // The loot kind of the food of that type, or -1 for none.
    static int lootKindOf(int type);
    static bool isFoodType(int type) { return type >= 0 && type < FOOD_TYPES; }
    // The width factor of the wobble at the value v (the height is divided by it).
    static float wobbleFactor(float v);

    static const RuntimeClassRecord classRecord;

    int32_t foodType = NO_FOOD;
    InterpolatedValue wobble{0, 1.0f, true, false};
    Renderable foodSprite;
    float baseScale = 1.0f;
    float bobPhase = 0.0f;

protected:
    void followMotion() override;
};
