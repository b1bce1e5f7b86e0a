/*
 * Checks the rule that turns hit points into a damage stage, and that EnemyDamageStage and
 * EnemyGroupDamageStage both apply it on server and client alike. Wreck turns either base into a
 * three-stage, 300-hit-point enemy that records each stage it shows and counts stage changes. The
 * typed fixture makes server and client twins of it, constructs on the server, sends that to the
 * client and returns to the server's side.
 */
#include "enemies/EnemyDamageStage.h"
#include "enemies/groups/EnemyGroupDamageStage.h"
#include "game/CollisionVolume.h"
#include "game/GameController.h"
#include "support/GameRoles.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// A three-stage enemy that notes its stage changes and the looks it shows.
template <class Base> class Wreck : public Base {
public:
    // Set in the constructor, so the stage count is known before local_construct runs.
    Wreck() { this->classprop_numDamageStages = 3; }
    void local_construct() override
    {
        Base::local_construct();
        this->maxHitPoints = 300;
        // maxHitPoints is set first so it is already 300 when the hit points are set.
        this->local_setHitPoints(300, -1);
    }
    void updateDamageStageSkin() override { looks.push_back(this->damageStage); }
    void onDamageStageChanged() override { ++changes; }

    std::vector<int> looks;
    int changes = 0;
};

template <class Base> class DamageStageTest : public GameRoles {
protected:
    std::pair<Wreck<Base>*, Wreck<Base>*> wreck()
    {
        auto enemy = twins<Wreck<Base>>();
        enemy.first->rpc_local_construct();
        toClient();
        use(*server);
        return enemy;
    }
};

using DamageStageKinds = ::testing::Types<EnemyDamageStage, EnemyGroupDamageStage>;
TYPED_TEST_SUITE(DamageStageTest, DamageStageKinds);

}

TEST(EnemyDamageStageTable, StagesFollowHitPointsInEqualSteps)
{
    struct Case {
        int stages;
        int maxHitPoints;
        int hitPoints;
        int stage;
    };
    // Three stages of 300 split at 200 and 100: 201 is stage 0, 200 is stage 1, and any value down
    // to below zero stays at the last stage. With 100 the splits fall between 67 and 68 and
    // between 34 and 35.
    const Case cases[] = {
        {3, 300, 300, 0}, {3, 300, 201, 0}, {3, 300, 200, 1}, {3, 300, 101, 1}, {3, 300, 100, 2},
        {3, 300, 1, 2},   {3, 300, -15, 2}, {3, 100, 35, 1},  {3, 100, 34, 2},  {3, 100, 67, 1},
        {3, 100, 68, 0},  {1, 50, 1, 0},    {5, 1000, 801, 0}, {5, 1000, 800, 1}, {5, 1000, 200, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnemyDamageStage::stageOf(c.stages, c.maxHitPoints, c.hitPoints, "test"), c.stage)
            << c.stages << " stages of " << c.maxHitPoints << " at " << c.hitPoints;
}

TYPED_TEST(DamageStageTest, HitsChangeTheLookOnEveryMachineButAKillingHitLeavesIt)
{
    auto enemy = this->wreck();
    auto volume = this->attachVolume(enemy, 0, 0, 10);
    // The hit runs on every machine through the volume's replicated call.
    for (int amount : {50, 60, 100, 95}) {
        // Each hit is sent to the client and the test returns to the server before the next, so
        // both sides see the four hits in order.
        volume.first->rpc_local_damage(nullptr, amount, 0, 0, 0, 0);
        this->toClient();
        this->use(*this->server);
    }
    // 250, 190, 90 and -5 hit points: stage 0, 1, 2, then the killing hit.
    for (auto* side : {enemy.first, enemy.second}) {
        // Four hits give three looks and two changes: the killing hit adds neither.
        EXPECT_EQ(side->looks, (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(side->changes, 2);
        EXPECT_EQ(side->damageStage, 2);
    }
    EXPECT_TRUE(enemy.first->bRemoved);
}

TYPED_TEST(DamageStageTest, ACopyCarriesTheFullHitPointsAndShowsTheStage)
{
    auto enemy = this->wreck();
    enemy.first->hitPoints = 150;
    // The client's twin as a copy finds it before it knows the values.
    auto* late = enemy.second;
    // Zeroed so the checks below show that copyToClient itself fills in both values.
    late->maxHitPoints = 0;
    late->hitPoints = 0;
    this->copyToClient(enemy.first, late);
    EXPECT_EQ(late->maxHitPoints, 300);
    EXPECT_EQ(late->hitPoints, 150);
    this->use(*this->client);
    // netPostReplicate derives the stage from the copied values: 150 of 300 is stage 1.
    late->netPostReplicate();
    EXPECT_EQ(late->damageStage, 1);
    EXPECT_EQ(late->looks, std::vector<int>{1});
}

TYPED_TEST(DamageStageTest, AClassWithoutStagesFromAPeerKeepsItsFirstLookOnAClient)
{
    // The plain base never sets a stage count, so 10 of 100 hit points still leaves stage 0.
    auto plain = this->template twins<TypeParam>();
    plain.second->hitPoints = 10;
    plain.second->maxHitPoints = 100;
    this->use(*this->client);
    plain.second->netPostReplicate();
    EXPECT_EQ(plain.second->damageStage, 0);
}
