/*
 * Tests the Morrak enemy: its positions drawn on a grid, its pictures flipping each second, its
 * hit points and points growing with the wave, its shot, and its refusal of unknown variants. The
 * fixture pins Enemy::rand15 to QEL_RAND_MAX during each test and restores qelRand afterwards.
 * morrak() sets the wave on both machines, sets the enemy up on the server and replicates it, so
 * each test starts with a matching pair.
 */
#include "enemies/Enemy.h"
#include "enemies/Morrak.h"
#include "engine/Packet.h"
#include "engine/QelRandom.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "player/BulletMorrak.h"
#include "support/ForgedMessage.h"
#include "support/ShipFixture.h"
#include "waves/WaveBuilder.h"
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

constexpr float PI = std::numbers::pi_v<float>;

class MorrakTest : public ShipFixture {
protected:
    void SetUp() override
    {
        ShipFixture::SetUp();
        // ShipFixture::SetUp can skip the test, and then nothing more is set up.
        if (IsSkipped())
            return;
        Enemy::rand15 = [] { return QEL_RAND_MAX; };
    }
    void TearDown() override
    {
        Enemy::rand15 = [] { return qelRand(); };
        ShipFixture::TearDown();
    }
    std::pair<Morrak*, Morrak*> morrak(int variant, int waveInPlanet)
    {
        // Both machines get the wave first, because the test expects the same hit points and
        // points on each.
        for (Side* side : {&onServer, &onClient})
            side->controller->waveInPlanet = waveInPlanet;
        auto made = placed<Morrak>(&GameController::enemyLayer);
        made.first->rpc_local_setup(variant);
        made.first->rpc_netPostReplicate();
        toClient();
        use(*server);
        return made;
    }
};

}

TEST(MorrakTable, PositionsSnapToTheNearestTenWithHalvesAwayFromZero)
{
    struct Case {
        float x;
        float drawn;
    };
    // The grid is 10 here. 4.99 goes to 0, 5 goes to 10, -5 goes to -10 and -15 goes to -20, so
    // exact halves move outward.
    for (const Case& c : {Case{0, 0}, Case{4.99f, 0}, Case{5, 10}, Case{14, 10}, Case{-15, -20}, Case{-4.9f, 0},
                          Case{25, 30}, Case{-25, -30}, Case{-5, -10}}) {
        Vector3 snapped = BulletMorrak::snapToGrid({c.x, c.x, 3.0f}, Morrak::GRID);
        EXPECT_FLOAT_EQ(snapped.x, c.drawn) << c.x;
        EXPECT_FLOAT_EQ(snapped.y, c.drawn) << c.x;
        EXPECT_FLOAT_EQ(snapped.z, 3.0f);
    }
}

TEST(MorrakTable, ThePairFlipsOnEveryWholeSecond)
{
    struct Case {
        int variant;
        double time;
        int frame;
    };
    // These cases fit twice the variant plus the whole seconds mod 2: variant 5 at 2.5 s gives 10,
    // and at 3.01 s gives 11.
    for (const Case& c : {Case{0, 0.0, 0}, Case{0, 0.99, 0}, Case{0, 1.0, 1}, Case{5, 2.5, 10}, Case{5, 3.01, 11},
                          Case{6, 125.7, 13}})
        EXPECT_EQ(Morrak::frameAt(c.variant, c.time), c.frame) << c.variant << " at " << c.time;
}

TEST_F(MorrakTest, HitPointsAndPointsGrowWithTheWave)
{
    struct Case {
        int wave;
        int hitPoints;
        int points;
    };
    // These fit 500 hit points plus 60 per wave and 1000 points plus 100 per wave, so wave 9 gives
    // 1040 and 1900.
    for (const Case& c : {Case{0, 500, 1000}, Case{9, 1040, 1900}}) {
        auto made = morrak(5, c.wave);
        for (Morrak* side : {made.first, made.second}) {
            EXPECT_EQ(side->hitPoints, c.hitPoints) << "wave " << c.wave;
            EXPECT_EQ(side->points, c.points);
            EXPECT_EQ(side->variant, 5);
            ASSERT_NE(side->collisionVolumes.firstChild, nullptr);
        }
        EXPECT_EQ(made.first->fireIntervalMin, 3.0);
        EXPECT_EQ(made.first->fireIntervalMax, 30.0);
    }
}

TEST_F(MorrakTest, ASmoothPathIsDrawnInStepsOfTen)
{
    auto made = morrak(0, 0);
    MotionSequencer* sequencer = made.first->getMotionSequencer();
    sequencer->rpc_local_placeAt({0, 0, 0}, 0.0f, nullptr);
    WaveBuilder::append(made.first, WaveBuilder::fixed({14, 0, 0}, 0.0f, nullptr, 1, 1.0f));
    bool bSawBoth[2] = {false, false};
    for (int i = 0; i < 80; ++i) {
        frame(1.0 / 64.0);
        float x = sequencer->position.x;
        // The drawn x is the path x snapped to the grid: below 5 it shows 0, and from 5 upward it
        // shows 10.
        float expected = x < 5.0f ? 0.0f : 10.0f;
        EXPECT_FLOAT_EQ(made.first->position.x, expected) << "path at " << x;
        EXPECT_FLOAT_EQ(made.second->position.x, made.second->getMotionSequencer()->position.x < 5.0f ? 0.0f : 10.0f);
        bSawBoth[expected > 0.0f] = true;
    }
    // Both cells must appear, so the path crossed the halfway point during the 80 frames.
    EXPECT_TRUE(bSawBoth[0] && bSawBoth[1]);
    EXPECT_EQ(made.first->pSkin, made.second->pSkin) << "every Morrak flips at the same moment";
}

// The shot is made on every machine inside the fire call: the call is all
// that travels, and both machines give the shot the same id.
TEST_F(MorrakTest, AShotStartsBelowAndFallsStraightDown)
{
    auto made = morrak(2, 0);
    made.first->rpc_local_fire({30, 40, 0}, 0);
    ForgedMessage fire;
    // The expected bytes are the fire call id, the Morrak's uid, the target as xy16 and the
    // integer 0. The server's outgoing packet must hold exactly these.
    fire.call(gameclassid::ENEMY_FIRE, static_cast<int>(made.first->objectUID)).xy16(30, 40).integer(0);
    EXPECT_EQ(std::vector<uint8_t>(server->outgoingPacket.getData(),
                                   server->outgoingPacket.getData() + server->outgoingPacket.getLength()),
              fire.bytes());
    frame(1.0 / 64.0);
    auto serverShots = childrenOf(onServer.controller->enemyBulletLayer);
    auto clientShots = childrenOf(onClient.controller->enemyBulletLayer);
    ASSERT_EQ(serverShots.size(), 1u);
    ASSERT_EQ(clientShots.size(), 1u);
    EXPECT_EQ(serverShots[0]->objectUID, clientShots[0]->objectUID);
    for (Side* side : {&onServer, &onClient}) {
        auto shots = childrenOf(side->controller->enemyBulletLayer);
        ASSERT_EQ(shots.size(), 1u);
        auto* shot = dynamic_cast<BulletMorrak*>(shots[0]);
        ASSERT_NE(shot, nullptr);
        EXPECT_NEAR(shot->truePosition.x, 30.0f, 0.01f);
        EXPECT_LE(shot->truePosition.y, 20.0f) << "20 below the muzzle, then falling";
        // One frame at speed 100 lowers the shot by at most 100 / 64 from 20.
        EXPECT_GE(shot->truePosition.y, 20.0f - 100.0f / 64.0f - 0.01f);
        // 1.5 pi points straight down.
        EXPECT_NEAR(shot->heading, 1.5f * PI, 0.01f);
        EXPECT_FLOAT_EQ(shot->speed, 100.0f);
    }
}

TEST_F(MorrakTest, UnknownVariantsFromOutsideAreRefusedNotFatal)
{
    for (int variant : {-1, Morrak::VARIANTS, 1000}) {
        use(*server);
        auto* sent = make<Morrak>(server.get());
        sent->variant = variant;
        Packet packet(Packet::PACKET_NETWORK, -1);
        // The server copy writes the bad variant as it is. Reading it on the client must flag the
        // packet as in error rather than end the program.
        sent->netCopy(&packet);
        packet.rewindToRead();
        use(*client);
        auto* received = make<Morrak>(client.get());
        received->netCopy(&packet);
        EXPECT_TRUE(packet.hasError()) << variant;
    }
    use(*server);
    auto made = morrak(99, 0);
    EXPECT_EQ(made.second->variant, 0) << "an unknown variant from a call takes the first look";
}
