/*
 * Implements a bubble holding one food type, which sets its sprite, its loot and its size relative
 * to the food. The type is chosen by the caller, often via the weighted table through
 * `pickRandomFoodType`. It arrives through `local_construct` and is replicated by `netCopy`.
 * `netPostReplicate` then turns it into the food sprite, the loot drop and `baseScale`. Hits do no
 * damage: they restart the `wobble`. Each tick and `followMotion` convert that wobble into an
 * area-keeping squash and stretch.
 */
#include "enemies/FoodBubble.h"
#include "effects/EffectTools.h"
#include "enemies/EnemyLooks.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/QelRandom.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIds.h"
#include "render/Quad.h"
#include "game/motion/MotionSequencer.h"
#include "render/Skin.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

const RuntimeClassRecord FoodBubble::classRecord = registeredClassById<FoodBubble, Enemy, gameclassid::FOODBUBBLE>("FoodBubble");
const RuntimeClassRecord* FoodBubble::getClass() const { return &classRecord; }

using namespace gameclassid;
// The cast picks the `int` overload of `local_construct` rather than the one inherited from
// `Enemy`.
struct RpcFoodBubbleConstruct
    : RemoteCall<FOODBUBBLE_CONSTRUCT, static_cast<void (FoodBubble::*)(int)>(&FoodBubble::local_construct),
                 RPC::RPC_LOCAL> {};
struct RpcFoodBubbleOnHitNoDamage
    : RemoteCall<FOODBUBBLE_ONHITNODAMAGE, &FoodBubble::local_onHitNoDamage, RPC::RPC_LOCAL> {};

namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;

// How often the convoy carries each food type, and the loot kind that drops
// that food.
struct Food {
    int weight;
    int lootKind;
};
// `WEIGHT_SUM` must stay equal to the sum of these weights, which is 710. Food type 1, at weight
// 10, comes up about one time in 71.
constexpr Food FOODS[FoodBubble::FOOD_TYPES] = {
    {100, LootTable::FOOD_TYPE0}, {10, LootTable::FOOD_TYPE1}, {50, LootTable::FOOD_TYPE2},
    {100, LootTable::FOOD_TYPE3}, {100, LootTable::FOOD_TYPE4}, {100, LootTable::FOOD_TYPE5},
    {100, LootTable::FOOD_TYPE6}, {75, LootTable::FOOD_TYPE7}, {50, LootTable::FOOD_TYPE8},
    {25, LootTable::FOOD_TYPE9},
};
constexpr int WEIGHT_SUM = 710;
constexpr float WOBBLE_FREQUENCY = 32.0f;
constexpr float WOBBLE_DEPTH = 0.1f;
// The food bobs up to 2 units above and below the bubble's centre, at 4 radians per second, so one
// bob takes about 1.57 seconds.
constexpr float FOOD_BOB_HEIGHT = 2.0f;
constexpr float FOOD_BOB_RATE = 4.0f;

}

// The phase lies between 0 and just under 4π, so neighbouring bubbles bob out of step.
FoodBubble::FoodBubble()
    : bobPhase(static_cast<float>(qelRand() & 0xFFFF) / 32768.0f * TWO_PI)
{
    if (Skin* bubble = EffectTools::findSprite("bubble:0"))
        setSkin(bubble);
}

FoodBubble::~FoodBubble() = default;

// Weights are subtracted in table order until the draw reaches zero or below. A draw of 105 minus
// 100 leaves 5, then minus 10 leaves -5, giving type 1. A draw past 710, or below zero, returns
// type 0.
int FoodBubble::foodTypeOfDraw(int draw)
{
    for (int i = 0; i < FOOD_TYPES; ++i) {
        draw -= FOODS[i].weight;
        if (draw <= 0)
            return i;
    }
    return 0;
}

int FoodBubble::pickRandomFoodType(bool bShared)
{
    // Both sources are reduced to 0..709 before the table lookup.
    int draw = bShared ? static_cast<int>(theRole()->random.getI(WEIGHT_SUM)) : qelRand() % WEIGHT_SUM;
    return foodTypeOfDraw(draw);
}

int FoodBubble::lootKindOf(int type) { return isFoodType(type) ? FOODS[type].lootKind : -1; }

// At v=0 the factor is 1, so the bubble is round. At v=1 it is 1 + sin(32) × 0.1, about 1.055.
// Width is multiplied and height divided by the factor, so the bubble's area is kept.
float FoodBubble::wobbleFactor(float v) { return 1.0f + std::sin(WOBBLE_FREQUENCY * v) * WOBBLE_DEPTH * v; }

void FoodBubble::local_construct(int newFoodType)
{
    // An invalid type leaves `foodType` at `NO_FOOD`. `netPostReplicate` then gives such a bubble
    // no food sprite and no loot.
    Enemy::local_construct();
    // A type from a peer that no food has leaves the bubble empty.
    if (isFoodType(newFoodType))
        foodType = newFoodType;
    else
        qelLog("FoodBubble::local_construct", "Unknown food type %d: the bubble stays empty.", newFoodType);
    rpc_local_setHitPoints(1, 0);
    CollisionVolume* volume = addVolume(0.0f, 0.0f, VOLUME_RADIUS);
    // With a damage factor of zero, shots reach the volume without taking the hit point, so they
    // end in `local_onHitNoDamage`.
    volume->rpc_local_setDamageFactor(0.0f);
}

void FoodBubble::netPostReplicate()
{
    Enemy::netPostReplicate();
    if (!isFoodType(foodType)) {
        // The program's own bubbles always have a type; a client shown one
        // without by a peer shows an empty bubble instead of stopping.
        if (!isClientRole())
            fatalError("FoodBubble::netPostReplicate", "Unknown type.");
        return;
    }
    // The sprite is looked up by the type's number. A missing sprite leaves `foodSprite` without a
    // skin, and `render` then skips it.
    Skin* food = EffectTools::findSprite("food:" + std::to_string(foodType));
    foodSprite.setSkin(food);
    setLoot(lootKindOf(foodType), 1.0f, 1);
    // For example, a food sprite 40 wide and 30 high in a bubble skin 100 high gives 1.5 × 40 /
    // 100 = 0.6.
    if (food && pSkin && pSkin->height > 0.0f)
        baseScale = SIZE_OVER_FOOD * std::max(food->width, food->height) / pSkin->height;
}

void FoodBubble::followMotion()
{
    // Only position and size follow the motion. Rotation is passed as null.
    float f = wobbleFactor(wobble.value);
    Vector3 size{baseScale * f, baseScale / f, 1.0f};
    setTransform(nullptr, &motionSequencer->position, nullptr, &size);
}

void FoodBubble::tick(double time, double dt)
{
    // The wobble advances before the base tick runs, and only on clients does the food sprite
    // follow the bubble with its bob.
    wobble.tick(time, dt);
    Enemy::tick(time, dt);
    if (isClientRole()) {
        Vector3 at = position + Vector3{0.0f, FOOD_BOB_HEIGHT * std::cos(bobPhase + FOOD_BOB_RATE * static_cast<float>(time)), 0.0f};
        foodSprite.setTransform(nullptr, &at, nullptr, nullptr);
    }
}

void FoodBubble::render()
{
    // `bDontDraw` hides the food along with the bubble.
    if (foodSprite.pSkin && !bDontDraw)
        foodSprite.render();
    Enemy::render();
}

void FoodBubble::local_onHitNoDamage(GameObject* attacker, Vector3 at)
{
    Enemy::local_onHitNoDamage(attacker, at);
    // The wobble jumps to 1 and heads back to 0, so the squash and stretch dies away towards a
    // round bubble.
    wobble.setValue(1.0f);
    wobble.setTarget(0.0f, 0.0f);
    EnemyLooks::playSound("bubbleGlop", at, 0.0f, 1.0f);
}

// Layout after the Enemy state: foodType (compact signed).
void FoodBubble::netCopy(Packet* packet)
{
    Enemy::netCopy(packet);
    int type = foodType;
    packet->doInt(type);
    if (packet->bWriting || packet->hasError())
        return;
    // `NO_FOOD` is accepted as well, so a bubble that has not been constructed yet can still be
    // copied.
    if (!isFoodType(type) && type != NO_FOOD) {
        packet->fail("unknown food type");
        return;
    }
    foodType = type;
}

void FoodBubble::rpc_local_construct(int newFoodType) { RpcFoodBubbleConstruct::send(this, newFoodType); }
