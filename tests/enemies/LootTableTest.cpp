/*
 * Tests LootTable::roll on its own, feeding it scripted 15-bit draws so that each chance can be
 * made to pass or fail. The cases cover a certain chance, the kinds that a power-up or a gift
 * cause to be passed over, the per-player and boss-wave caps from Limits, the values given to
 * coins and food, and kinds that make nothing. Reading script.next afterwards shows which kinds
 * took a draw.
 */
#include "enemies/LootTable.h"
#include "engine/QelRandom.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// A generator that answers the draws given, then 32767 forever.
struct Script {
    std::vector<int> draws;
    size_t next = 0;
    // Once the script runs out, 32767 fails every chance short of certain.
    int operator()() { return next < draws.size() ? draws[next++] : QEL_RAND_MAX; }
};

// A 15-bit draw whose fraction is the value given.
int drawOf(float fraction) { return static_cast<int>(fraction * 32768.0f); }

using Drop = LootTable::Drop;

// Only pickup and value are compared.
bool operator==(const Drop& a, const Drop& b) { return a.pickup == b.pickup && a.value == b.value; }

}

TEST(LootTableTest, ACertainChanceAlwaysSucceedsWithTheProgramsGenerator)
{
    LootTable table;
    table.set(LootTable::KEY, 1.0f, 1);
    qelSrand(7);
    // 2000 seeded draws must each give one drop, so no draw this generator gives fails a chance of
    // 1.0.
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(table.roll({}, [] { return qelRand(); }).size(), 1u) << i;
}

TEST(LootTableTest, APowerupSkipsGiftAndFoodTypeOneButFoodTypeZeroIsStillRolled)
{
    LootTable table;
    table.set(LootTable::POWERUP, 0.02f, 1);
    table.set(LootTable::GIFT, 0.02f, 1);
    table.set(LootTable::FOOD_TYPE1, 0.5f, 1);
    table.set(LootTable::FOOD_TYPE0, 0.8f, 1);
    // drawOf(0.01f) is 327, which is under the power-up's 0.02. drawOf(0.5f) is 16384, which is
    // under food type 0's 0.8. The gift and food type 1 take no draw.
    Script script{{drawOf(0.01f), drawOf(0.5f)}};
    std::vector<Drop> drops = table.roll({}, std::ref(script));
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_TRUE((drops[0] == Drop{LootTable::PICKUP_POWERUP, 0}));
    EXPECT_TRUE((drops[1] == Drop{LootTable::PICKUP_FOOD, 0}));
    EXPECT_EQ(script.next, 2u) << "only the power-up and kind 16 are drawn";
}

TEST(LootTableTest, AFailedPowerupGoesOnToTheGiftAndACappedOneStillJumpsToTheKey)
{
    LootTable table;
    table.set(LootTable::POWERUP, 0.5f, 1);
    table.set(LootTable::GIFT, 0.5f, 1);
    table.set(LootTable::FOOD_TYPE1, 1.0f, 1);
    table.set(LootTable::KEY, 1.0f, 1);
    // 0.9 fails the power-up and 0.1 passes the gift. Food type 1 is then passed over without a
    // draw, and the last 0.1 passes the key.
    Script failFirst{{drawOf(0.9f), drawOf(0.1f), drawOf(0.1f)}};
    std::vector<Drop> drops = table.roll({}, std::ref(failFirst));
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0].pickup, LootTable::PICKUP_GIFT);
    EXPECT_EQ(drops[1].pickup, LootTable::PICKUP_KEY);

    LootTable::Limits capped;
    capped.powerupsSpawned = 1;
    // The power-up passes its roll, but its cap allows no drop, and the key takes the second draw.
    Script succeed{{drawOf(0.1f), drawOf(0.1f)}};
    drops = table.roll(capped, std::ref(succeed));
    ASSERT_EQ(drops.size(), 1u) << "the capped power-up makes nothing and the food is passed over";
    EXPECT_EQ(drops[0].pickup, LootTable::PICKUP_KEY);
}

TEST(LootTableTest, CapsFollowThePlayersAndBossWaves)
{
    struct Case {
        int kind;
        int players;
        bool bBoss;
        int already;
        int expected;
    };
    // Power-ups allow one per player and are not capped on boss waves. Gifts allow two per player,
    // and a boss wave with 19 already spawned leaves room for one.
    const Case cases[] = {
        {LootTable::POWERUP, 1, false, 0, 1}, {LootTable::POWERUP, 1, false, 1, 0},
        {LootTable::POWERUP, 3, false, 0, 3}, {LootTable::POWERUP, 1, true, 5, 5},
        {LootTable::GIFT, 1, false, 0, 2},    {LootTable::GIFT, 1, false, 1, 1},
        {LootTable::GIFT, 2, false, 0, 4},    {LootTable::GIFT, 1, true, 19, 1},
    };
    for (const Case& c : cases) {
        LootTable table;
        table.set(c.kind, 1.0f, 5);
        LootTable::Limits limits{c.players, c.bBoss, c.already};
        EXPECT_EQ(static_cast<int>(table.roll(limits, [] { return 0; }).size()), c.expected)
            << c.kind << " " << c.players << " " << c.bBoss << " " << c.already;
    }
}

TEST(LootTableTest, CoinsAndFoodGetTheirValuesAndTypes)
{
    struct Case {
        int kind;
        std::vector<int> draws;
        Drop expected;
    };
    // COIN_RANDOM takes a chance draw, then two more that settle the value: 0.5 and 0.5 give 0,
    // 0.2 then 0.5 gives 1, and 0.5 then 0.05 gives 2. FOOD_TYPE3TO6 turns a second draw of 6 into
    // type 5.
    const Case cases[] = {
        {LootTable::COIN_VALUE2, {0}, {LootTable::PICKUP_COIN, 2}},
        {LootTable::COIN_RANDOM, {0, drawOf(0.5f), drawOf(0.5f)}, {LootTable::PICKUP_COIN, 0}},
        {LootTable::COIN_RANDOM, {0, drawOf(0.2f), drawOf(0.5f)}, {LootTable::PICKUP_COIN, 1}},
        {LootTable::COIN_RANDOM, {0, drawOf(0.5f), drawOf(0.05f)}, {LootTable::PICKUP_COIN, 2}},
        {LootTable::FOOD_TYPE2, {0}, {LootTable::PICKUP_FOOD, 2}},
        {LootTable::FOOD_TYPE9, {0}, {LootTable::PICKUP_FOOD, 9}},
        {LootTable::FOOD_TYPE7, {0}, {LootTable::PICKUP_FOOD, 7}},
        {LootTable::FOOD_TYPE6, {0}, {LootTable::PICKUP_FOOD, 6}},
        {LootTable::FOOD_TYPE3TO6, {0, 6}, {LootTable::PICKUP_FOOD, 5}},
    };
    for (const Case& c : cases) {
        LootTable table;
        table.set(c.kind, 1.0f, 1);
        Script script{c.draws};
        std::vector<Drop> drops = table.roll({}, std::ref(script));
        ASSERT_EQ(drops.size(), 1u) << c.kind;
        EXPECT_TRUE(drops[0] == c.expected) << c.kind << " made " << drops[0].value;
    }
}

TEST(LootTableTest, NothingAndKindsOutOfRangeMakeNothing)
{
    LootTable table;
    table.set(LootTable::NOTHING, 1.0f, 3);
    // -1 and KINDS lie outside the kinds, and NOTHING makes no drop even at chance 1.0.
    table.set(-1, 1.0f, 1);
    table.set(LootTable::KINDS, 1.0f, 1);
    EXPECT_TRUE(table.roll({}, [] { return 0; }).empty());
}
