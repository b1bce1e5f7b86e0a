/*
 * Tests the astronaut enemy on a server and client pair. Hit points scale with the planet, damage
 * per hit is capped, worn parts switch pictures with the damage stage, and knockback moves both
 * copies alike. Fired bolts share their headings across machines, and a kill drops food.
 * Enemy::rand15 is pinned to QEL_RAND_MAX for every test and restored afterwards, so rolls are
 * repeatable. Each helper builds on the server, replicates to the client, then switches back to
 * the server.
 */
#include "enemies/Astronaut.h"
#include "enemies/EnemyLooks.h"
#include "engine/QelRandom.h"
#include "game/GameController.h"
#include "player/BulletBolt3Yellow.h"
#include "player/PlayerObject.h"
#include "game/PlayerInfo.h"
#include "support/ShipFixture.h"
#include <gtest/gtest.h>

namespace {

// One frame at 64 frames per second, so 64 frames make one second.
constexpr double FRAME = 1.0 / 64.0;

class AstronautTest : public ShipFixture {
protected:
    void SetUp() override
    {
        ShipFixture::SetUp();
        if (IsSkipped())
            return;
        // Pins every Enemy roll to its top value so headings and drops repeat; TearDown puts the
        // real generator back.
        Enemy::rand15 = [] { return QEL_RAND_MAX; };
    }
    void TearDown() override
    {
        Enemy::rand15 = [] { return qelRand(); };
        ShipFixture::TearDown();
    }
    // Sets the planet on both machines before construction, since hit points are read from it.
    // Returns the server copy first and the client copy second.
    std::pair<Astronaut*, Astronaut*> astronaut(int planet)
    {
        for (Side* side : {&onServer, &onClient})
            side->controller->planet = planet;
        auto made = placed<Astronaut>(&GameController::enemyLayer);
        made.first->rpc_local_construct();
        made.first->rpc_netPostReplicate();
        toClient();
        use(*server);
        return made;
    }
};

}

TEST_F(AstronautTest, HitPointsRiseWithThePlanetAndNoHitTakesMoreThanAThousand)
{
    struct Case {
        int planet;
        int hitPoints;
    };
    // Hit points are 2000 plus 250 per planet: planet 3 gives 2750 and planet 11 gives 4750.
    for (const Case c : {Case{0, 2000}, Case{3, 2750}, Case{11, 4750}}) {
        auto a = astronaut(c.planet);
        EXPECT_EQ(a.second->hitPoints, c.hitPoints) << "planet " << c.planet;
        EXPECT_EQ(a.second->maxHitPoints, c.hitPoints);
        EXPECT_EQ(a.second->points, 20000);
        // A 5000 hit is cut to 1000, and the kind-128 hit gets the same cap.
        EXPECT_EQ(a.first->damage(ship.first, 5000, 2, 0.0f, 0.0f, 0.0f, nullptr), 1000);
        EXPECT_EQ(a.first->damage(ship.first, 5000, 128, 0.0f, 0.0f, 0.0f, nullptr), 1000) << "resisted, still capped";
        frame(FRAME);
    }
}

TEST_F(AstronautTest, TheFourthStageShowsEveryWornPart)
{
    auto a = astronaut(0);
    auto frameOf = [](int index) { return EnemyLooks::frame("astronaut", index); };
    // Undamaged, the body and the two lower parts use frames 0, 3 and 4 of the sheet.
    EXPECT_EQ(a.second->body.pSkin, frameOf(0));
    EXPECT_EQ(a.second->lowerLeftPart.pSkin, frameOf(3));
    EXPECT_EQ(a.second->lowerRightPart.pSkin, frameOf(4));
    // 2000 hit points in five stages of 400: 1000 damage leaves 1000, stage 2.
    hitEverywhere(a.first, ship.first, 1000, 2, 0.0f, -30.0f);
    // 1700 damage in total leaves 300 of 2000, past the 1600 needed for stage 4, which uses frames
    // 2, 5 and 6.
    hitEverywhere(a.first, ship.first, 700, 2, 0.0f, -30.0f);
    frame(FRAME);
    for (Astronaut* side : {a.first, a.second}) {
        EXPECT_EQ(side->damageStage, 4);
        EXPECT_EQ(side->body.pSkin, frameOf(2));
        EXPECT_EQ(side->lowerLeftPart.pSkin, frameOf(5));
        EXPECT_EQ(side->lowerRightPart.pSkin, frameOf(6));
    }
    EXPECT_GT(a.second->hitFlash, 0.0f) << "the limbs wiggle on the client";
}

TEST_F(AstronautTest, AHitKnocksItBackEightUnitsAwayFromTheImpactOnBothMachines)
{
    auto a = astronaut(0);
    frame(FRAME);
    Vector3 before = a.first->position;
    // The impact point is 30 units straight below, so the push is all in +y.
    hitEverywhere(a.first, ship.first, 10, 2, before.x, before.y - 30.0f);
    toClient();
    use(*server);
    for (Astronaut* side : {a.first, a.second}) {
        EXPECT_NEAR(side->knockback.value.x, 0.0f, 1e-4f);
        EXPECT_NEAR(side->knockback.value.y, 8.0f, 1e-4f) << "struck from below, it jumps up";
    }
    // One second of frames lets the knockback ease back to zero while both copies stay in step.
    frames(64, FRAME);
    EXPECT_NEAR(a.second->knockback.value.y, 0.0f, 0.01f);
    EXPECT_NEAR(a.first->position.x, a.second->position.x, 0.01f) << "the sway is shared";
    EXPECT_NEAR(a.first->position.y, a.second->position.y, 0.01f);
}

TEST_F(AstronautTest, ItFiresBoltsInSharedDirectionsAndDropsFiveFoodWhenKilled)
{
    auto a = astronaut(0);
    for (Astronaut* side : {a.first, a.second})
        side->setPosition(0.0f, 100.0f, 0.0f);
    frame(FRAME);
    // Two shots at the same target; each side's bolt layer is read in child order, so the headings
    // must match pairwise.
    a.first->rpc_local_fire({0.0f, 100.0f, 0.0f}, 0);
    a.first->rpc_local_fire({0.0f, 100.0f, 0.0f}, 0);
    toClient();
    use(*server);
    std::vector<float> headings[2];
    for (int i = 0; i < 2; ++i)
        for (QelBase* child : childrenOf((i == 0 ? onServer : onClient).controller->enemyBulletLayer))
            if (auto* bolt = dynamic_cast<BulletBolt3Yellow*>(child))
                headings[i].push_back(bolt->heading);
    ASSERT_EQ(headings[0].size(), 2u);
    EXPECT_EQ(headings[0], headings[1]);

    // Two capped hits of 1000 kill the 2000-point planet-0 astronaut; with rolls pinned high, only
    // the certain drop of five food appears.
    hitEverywhere(a.first, ship.first, 1000, 2, 0.0f, 100.0f);
    hitEverywhere(a.first, ship.first, 1000, 2, 0.0f, 100.0f);
    frame(FRAME);
    EXPECT_EQ(childrenOf(onServer.controller->pickupLayer).size(), 5u) << "only the certain drop: five food";
    EXPECT_EQ(childrenOf(onClient.controller->pickupLayer).size(), 5u);
    EXPECT_GE(player.second->score.get(), 20000);
}
