/*
 * Tests the Vorlen and the Vorlen gunner on a server and client: that a Vorlen shot down by the
 * ship pays its points and drops its loot on both machines, that bad body styles from a call or a
 * packet are refused, how the gunner limits its aim, and that a gunner's bolt destroys the ship
 * once. place() builds a Vorlen class on the server alone, positions it through its motion
 * sequencer, replicates it and returns both twins with the server current. TearDown puts back the
 * loot draw and the pickup factory, which some tests replace.
 */
#include "enemies/Vorlen.h"
#include "enemies/VorlenGunner.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/QelRandom.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "game/PlayerInfo.h"
#include "player/BulletBolt4.h"
#include "player/PlayerObject.h"
#include "support/ShipFixture.h"
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

// One frame at 64 frames per second.
constexpr double FRAME = 1.0 / 64.0;
constexpr float PI = std::numbers::pi_v<float>;
// The loot kind of food type 0.
constexpr int LOOT_FOOD0 = 16;

class VorlenTest : public ShipFixture {
protected:
    void TearDown() override
    {
        Enemy::rand15 = [] { return qelRand(); };
        Enemy::makePickup = programPickups;
        ShipFixture::TearDown();
    }
    // Copied when the fixture is built, before any test replaces the factory, so TearDown can
    // restore it.
    const std::function<QelBase*(const LootTable::Drop&, Vector3)> programPickups = Enemy::makePickup;

    // A Vorlen of the class made by the server alone, held at the point.
    template <class T> std::pair<T*, T*> place(float x, float y)
    {
        use(*server);
        auto* vorlen = new T;
        server->registerObject(vorlen, 0);
        vorlen->rpc_local_construct();
        vorlen->rpc_netPostReplicate();
        vorlen->rpc_local_onLoaded();
        // Placed through the sequencer, which the client's twin follows, as the first test checks.
        vorlen->motionSequencer->rpc_local_placeAt({x, y, 0.0f}, 0.0f, nullptr);
        onServer.controller->enemyLayer->rpc_local_addChild(vorlen);
        toClient();
        use(*server);
        // Null if replication made no twin, which the check below reports.
        auto* twin = dynamic_cast<T*>(client->findObject(vorlen->objectUID));
        EXPECT_NE(twin, nullptr);
        return {vorlen, twin};
    }
    // Returns how many frames ran before done held, 0 if it held at once, or -1 if it never did
    // within limit.
    int framesUntil(const std::function<bool()>& done, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return i;
            frame(FRAME);
        }
        return -1;
    }
};

}

TEST_F(VorlenTest, AVorlenShotDownByTheShipPaysItsPointsAndDropsItsLootOnBothMachines)
{
    untilPlaying();
    // Only a certain drop succeeds; it is a plain object standing for the food.
    Enemy::rand15 = [] { return QEL_RAND_MAX; };
    Enemy::makePickup = [](const LootTable::Drop&, Vector3) -> QelBase* {
        auto* pickup = new GameObject;
        theRole()->registerObject(pickup, 0);
        return pickup;
    };
    auto vorlen = place<Vorlen>(ship.first->position.x, ship.first->position.y + 200.0f);
    // Chance 1 with a count of 1, the only kind of drop the pinned draw lets through.
    vorlen.first->setLoot(LOOT_FOOD0, 1.0f, 1);
    EXPECT_EQ(vorlen.first->hitPoints, 100);
    EXPECT_EQ(vorlen.second->hitPoints, 100);
    frame(FRAME);
    EXPECT_NEAR(vorlen.second->position.x, ship.first->position.x, 5.0f) << "the client's twin follows its sequencer";
    int scoreBefore = player.first->score.get();
    // Late enough in the wave for no early-kill bonus.
    onServer.controller->waveStats.flightTime = onClient.controller->waveStats.flightTime = 100.0;

    setFire(true);
    // Fires until the Vorlen's hit points reach 0, giving up after 600 frames, about 9.4 s.
    ASSERT_GE(framesUntil([&] { return vorlen.first->hitPoints <= 0; }, 600), 0);
    setFire(false);
    // Two more frames let the kill, score and pickup reach the client.
    frames(2, FRAME);

    // 1000 points with no early-kill bonus, since flight time was set to 100.
    EXPECT_EQ(player.first->score.get() - scoreBefore, 1000);
    EXPECT_EQ(player.second->score.get() - scoreBefore, 1000);
    for (Side* side : {&onServer, &onClient}) {
        EXPECT_EQ(side->controller->waveStats.enemiesKilled.get(), 1);
        EXPECT_TRUE(childrenOf(side->controller->enemyLayer).empty()) << "the Vorlen is gone";
        EXPECT_EQ(childrenOf(side->controller->pickupLayer).size(), 1u) << "its food dropped";
    }
}

TEST_F(VorlenTest, ABodyStyleFromOutsideIsRefusedWithoutStoppingTheProgram)
{
    auto vorlen = place<Vorlen>(0.0f, 0.0f);
    use(*client);
    // Called on the client's twin, whose style must stay the stripes it had.
    vorlen.second->local_setSkinStyle(7, 0);
    EXPECT_EQ(vorlen.second->skinStyle, Vorlen::STYLE_STRIPES) << "the call is ignored";

    Packet packet(Packet::PACKET_NETWORK, -1);
    use(*server);
    // Style 5 is written on the server; reading it on the client must flag the packet and keep the
    // twin's style.
    vorlen.first->skinStyle = 5;
    vorlen.first->netCopy(&packet);
    packet.rewindToRead();
    use(*client);
    vorlen.second->netCopy(&packet);
    EXPECT_TRUE(packet.hasError());
    EXPECT_EQ(vorlen.second->skinStyle, Vorlen::STYLE_STRIPES);
    use(*server);
    // The server's style is put back to stripes.
    vorlen.first->skinStyle = Vorlen::STYLE_STRIPES;
}

TEST(VorlenGunnerTest, AimsAtMostAnEighthTurnOffStraightDown)
{
    struct Case {
        float x;
        float y;
        float heading;
    };
    const float down = 1.5f * PI;
    // A target just right of straight below is aimed at directly, its heading shifted by 2 PI into
    // the same range as down; targets above or 45 degrees off are held to down ± PI/8, and one
    // straight above goes to the minus side.
    const Case cases[] = {
        {0.0f, -100.0f, down},
        {10.0f, -100.0f, std::atan2(-100.0f, 10.0f) + 2.0f * PI},
        {0.0f, 100.0f, down - PI / 8.0f},
        {-100.0f, -100.0f, down - PI / 8.0f},
        {100.0f, -100.0f, down + PI / 8.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(VorlenGunner::aimHeading({0, 0, 0}, {c.x, c.y, 0}, PI / 2.0f), c.heading, 1e-4f) << c.x << ", " << c.y;
}

TEST_F(VorlenTest, AGunnersBoltFliesToTheShipOnBothMachinesAndHitsItOnce)
{
    untilPlaying();
    auto gunner = place<VorlenGunner>(ship.first->position.x + 40.0f, ship.first->position.y + 250.0f);
    frame(FRAME);
    int lives = player.first->lives.get();
    gunner.first->fireShot(gunner.first->position, 0);
    frame(FRAME);
    for (Side* side : {&onServer, &onClient}) {
        auto bolts = childrenOf(side->controller->enemyBulletLayer);
        ASSERT_EQ(bolts.size(), 1u);
        EXPECT_EQ(bolts[0]->getClass(), &BulletBolt4::classRecord);
    }
    // Waits up to 200 frames, about 3.1 s, for the bolt to destroy the ship.
    ASSERT_GE(framesUntil([&] { return ship.first->state == PlayerObject::STATE_DESTROYED; }, 200), 0);
    frame(FRAME);
    EXPECT_EQ(ship.second->state, PlayerObject::STATE_DESTROYED);
    // One life lost on both machines shows the bolt hit only once.
    EXPECT_EQ(player.first->lives.get(), lives - 1);
    EXPECT_EQ(player.second->lives.get(), lives - 1);
    EXPECT_TRUE(childrenOf(onServer.controller->enemyBulletLayer).empty()) << "the bolt died on impact";
    EXPECT_TRUE(childrenOf(onClient.controller->enemyBulletLayer).empty());
}
