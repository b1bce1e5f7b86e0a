/*
 * Checks the food bubble: the table that turns a weighted draw into a food type and each type into
 * a loot kind, and that hits only restart its wobble. Ending it on screen drops exactly one of its
 * food on both machines, and ending it off screen drops none. An out-of-range food type from a
 * packet is refused. Bubbles come in server/client pairs placed through the session fixture.
 */
#include "enemies/CollectibleFood.h"
#include "enemies/FoodBubble.h"
#include "engine/Packet.h"
#include "game/CollisionVolume.h"
#include "player/PlayerObject.h"
#include "support/EnemySessionFixture.h"
#include <map>

namespace {

class FoodBubbleTest : public EnemySessionFixture {
protected:
    std::pair<FoodBubble*, FoodBubble*> placeBubble(int type, float x, float y)
    {
        return place<FoodBubble>([type](FoodBubble& b) { b.rpc_local_construct(type); }, x, y);
    }
};

}

TEST(FoodBubbleDrawTest, TheWeightsPickTheTypesAndEachTypeDropsItsFood)
{
    // Each pair is a draw and the type it must give. For example, 100 is still type 0 while 101 is
    // type 1, and 709 is type 9.
    const std::pair<int, int> draws[] = {{0, 0},   {100, 0}, {101, 1}, {110, 1}, {111, 2}, {160, 2},
                                         {161, 3}, {560, 6}, {561, 7}, {635, 7}, {636, 8}, {685, 8},
                                         {686, 9}, {709, 9}};
    for (auto [draw, type] : draws)
        EXPECT_EQ(FoodBubble::foodTypeOfDraw(draw), type) << draw;
    const int lootKinds[FoodBubble::FOOD_TYPES] = {16, 2, 5, 11, 12, 13, 14, 10, 9, 8};
    for (int type = 0; type < FoodBubble::FOOD_TYPES; ++type)
        EXPECT_EQ(FoodBubble::lootKindOf(type), lootKinds[type]) << type;
    // Types outside 0..FOOD_TYPES−1 give −1.
    EXPECT_EQ(FoodBubble::lootKindOf(10), -1);
    EXPECT_EQ(FoodBubble::lootKindOf(-1), -1);
    EXPECT_FLOAT_EQ(FoodBubble::wobbleFactor(0.0f), 1.0f) << "back to its base shape";
}

TEST_F(FoodBubbleTest, NoFireBurstsItEveryHitRestartsItsWobbleAndItsConvoyMakesItDropItsFood)
{
    auto bubble = placeBubble(8, 0.0f, 100.0f);
    frame(FRAME);
    for (FoodBubble* b : {bubble.first, bubble.second}) {
        EXPECT_EQ(b->foodType, 8);
        EXPECT_EQ(b->hitPoints, 1);
        EXPECT_GT(b->baseScale, 0.0f);
        EXPECT_EQ(b->lootProbability[LootTable::FOOD_TYPE8], 1.0f);
    }
    // Hits of every listed kind, even of 100000, leave its single hit point.
    for (int kinds : {0, 2, 4, 8, 64, 128})
        hitBoth(bubble, 100000, kinds, {0.0f, 150.0f, 0.0f}, true);
    frame(FRAME);
    for (FoodBubble* b : {bubble.first, bubble.second}) {
        EXPECT_EQ(b->hitPoints, 1) << "it only wobbles";
        EXPECT_FALSE(b->bRemoved);
        EXPECT_GT(b->wobble.value, 0.9f) << "each hit starts the wobble at full strength";
    }
    // 32 frames is half a second after the hit, when the wobble is near 0.5. 80 more frames bring
    // it to 0 and the scale back to its base.
    frames(32, FRAME);
    float halfWay = bubble.second->wobble.value;
    EXPECT_NEAR(halfWay, 0.5f, 0.05f);
    hitBoth(bubble, 1, 0, {0.0f, 150.0f, 0.0f}, true);
    frame(FRAME);
    EXPECT_GT(bubble.second->wobble.value, 0.9f) << "a second hit restarts it";
    frames(80, FRAME);
    EXPECT_EQ(bubble.second->wobble.value, 0.0f);
    EXPECT_FLOAT_EQ(bubble.second->scale.x, bubble.second->baseScale);

    // The convoy ends it on screen: exactly one piece of its food.
    use(*server);
    bubble.first->rpc_local_destroy(nullptr);
    frames(2, FRAME);
    for (Side* side : bothSides(onServer, onClient)) {
        EXPECT_TRUE(allOf<FoodBubble>(side->controller->enemyLayer).empty());
        auto food = allOf<CollectibleFood>(side->controller->pickupLayer);
        ASSERT_EQ(food.size(), 1u);
        EXPECT_EQ(food[0]->type, 8);
    }
}

TEST_F(FoodBubbleTest, OffScreenItsConvoyEndsItWithoutFood)
{
    // At y 5000 it lies off screen, so its end drops no food on either side.
    auto bubble = placeBubble(3, 0.0f, 5000.0f);
    frame(FRAME);
    bubble.first->rpc_local_destroy(nullptr);
    frames(2, FRAME);
    EXPECT_TRUE(childrenOf(onServer.controller->pickupLayer).empty());
    EXPECT_TRUE(childrenOf(onClient.controller->pickupLayer).empty());
}

TEST(FoodBubbleDrawTest, TheLocalDrawFollowsTheWeights)
{
    std::map<int, int> seen;
    for (int i = 0; i < 2000; ++i) {
        int type = FoodBubble::pickRandomFoodType(false);
        ASSERT_TRUE(FoodBubble::isFoodType(type)) << type;
        ++seen[type];
    }
    // Over 2000 draws, every result is a valid type, and type 0 must outnumber type 1 by more than
    // three to one.
    EXPECT_GT(seen[0], seen[1] * 3) << "weights 100 against 10";
    EXPECT_GT(seen[3], seen[9]);
}

TEST_F(FoodBubbleTest, AFoodTypeFromOutsideIsRefusedWithoutStoppingTheProgram)
{
    auto bubble = placeBubble(2, 0.0f, 0.0f);

    Packet packet(Packet::PACKET_NETWORK, -1);
    use(*server);
    // 11 is no food type. The server copy writes it and is reset to 2, and the client reading it
    // flags the packet and keeps 2.
    bubble.first->foodType = 11;
    bubble.first->netCopy(&packet);
    bubble.first->foodType = 2;
    packet.rewindToRead();
    use(*client);
    bubble.second->netCopy(&packet);
    EXPECT_TRUE(packet.hasError());
    EXPECT_EQ(bubble.second->foodType, 2);

    // A bubble built directly with type 17 gets no food sprite skin after netPostReplicate.
    auto* empty = new FoodBubble;
    empty->foodType = 17;
    empty->netPostReplicate();
    EXPECT_EQ(empty->foodSprite.pSkin, nullptr) << "a client shows an empty bubble";
    delete empty;
}
