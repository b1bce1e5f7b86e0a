/*
 * Checks the fence enemy strung between posts at (−100,200) and (100,200): its length and
 * placement inside the inset, its on/off rhythm with a warning, and the burn it deals while on. It
 * also checks its end when a post goes and the refusal of a bad replicated state. Target dummies
 * with collision volumes on the players' list stand in for ships. Objects come in pairs, server
 * copy first and client copy second.
 */
#include "effects/ElectricityArcSkin.h"
#include "enemies/Fence.h"
#include "engine/Packet.h"
#include "game/CollisionVolume.h"
#include "game/GameController.h"
#include "player/PlayerObject.h"
#include "game/PlayerInfo.h"
#include "support/ShipFixture.h"
#include <gtest/gtest.h>

namespace {

constexpr double FRAME = 1.0 / 64.0;

class FenceTest : public ShipFixture {
protected:
    // The posts are placed only if the test was not skipped, because fence() reads them.
    void SetUp() override
    {
        ShipFixture::SetUp();
        if (IsSkipped())
            return;
        left = post(-100.0f, 200.0f);
        right = post(100.0f, 200.0f);
    }
    void TearDown() override
    {
        // Each dummy's collision volumes that still hold a valid id are unregistered from the role
        // that owns that copy. This runs before the base teardown.
        for (auto [onServerDummy, onClientDummy] : dummies)
            for (auto [dummy, role] : {std::pair{onServerDummy, server.get()}, std::pair{onClientDummy, client.get()}})
                for (BasicLink* node = dummy->collisionVolumes.firstChild; node; node = node->nextSibling)
                    if (auto* volume = static_cast<QelBase*>(node); volume->isValidUID())
                        role->unregisterObject(volume);
        ShipFixture::TearDown();
    }
    std::pair<GameObject*, GameObject*> post(float x, float y)
    {
        auto made = placed<GameObject>(&GameController::trackLayer);
        made.first->setPosition(x, y, 0.0f);
        made.second->setPosition(x, y, 0.0f);
        return made;
    }
    std::pair<Fence*, Fence*> fence(float inset, double onTime, double offTime, double firstDelay)
    {
        auto made = placed<Fence>(&GameController::enemyLayer);
        made.first->rpc_local_construct(left.first, right.first, inset, onTime, offTime, firstDelay, 1.0f);
        made.first->rpc_netPostReplicate();
        toClient();
        use(*server);
        return made;
    }
    // A ship stand-in of that radius at (x, y) on the players' side.
    std::pair<TargetDummy*, TargetDummy*> shipAt(float x, float y, float radius)
    {
        auto dummy = twins<TargetDummy>();
        dummy.first->setPosition(x, y, 0.0f);
        dummy.second->setPosition(x, y, 0.0f);
        // Each copy gets one centred volume of that radius, is refreshed under its own role and
        // joins its side's player volume list. The server role is restored afterwards.
        attachVolume({dummy.first, dummy.second}, 0.0f, 0.0f, radius);
        for (auto [object, side, role] : {std::tuple{dummy.first, &onServer, server.get()},
                                          std::tuple{dummy.second, &onClient, client.get()}}) {
            use(*role);
            object->updateVisual();
            object->registerCollisionVolumes(&side->controller->playerVolumeList);
        }
        use(*server);
        syncIds();
        dummies.push_back(dummy);
        return dummy;
    }

    std::pair<GameObject*, GameObject*> left;
    std::pair<GameObject*, GameObject*> right;
    std::vector<std::pair<TargetDummy*, TargetDummy*>> dummies;
};

}

TEST_F(FenceTest, ItStandsBetweenItsEndpointsInsideTheInset)
{
    // Inset 20 trims each end of the 200-unit span, leaving 160 and putting the start at −100 + 20
    // = −80. Only the client places the far cap, at 80.
    auto f = fence(20.0f, 1.0, 1.0, 1.0);
    frame(FRAME);
    for (Fence* side : {f.first, f.second}) {
        EXPECT_FLOAT_EQ(side->arcLength, 160.0f);
        EXPECT_NEAR(side->position.x, -80.0f, 1e-4f);
        EXPECT_NEAR(side->endpointSpriteB.position.x, side == f.second ? 80.0f : 0.0f, 1e-4f)
            << "the caps are placed on clients";
    }
    EXPECT_FALSE(f.second->bCounted);
    EXPECT_EQ(f.second->points, 0);
}

TEST_F(FenceTest, ItSwitchesOnAndOffOnItsRhythmWithTheWarningInTheLastSecond)
{
    // On after 0.5 s for 1 s, then off for 2 s, on again for 1 s.
    auto f = fence(0.0f, 1.0, 2.0, 0.5);
    EXPECT_LT(f.second->warningCountdown, 0.0) << "a first delay below a second warns from the start";
    struct Step {
        int frames;
        int state;
        bool bWarning;
    };
    // Running totals are 24, 40, 88, 104, 152, 200 and 232 frames, that is 0.375, 0.625, 1.375,
    // 1.625, 2.375, 3.125 and 3.625 s. The fence is on from 0.5 to 1.5 s and off until 3.5 s, with
    // the warning from 2.5 s. The client holds a hum loop only while on.
    const Step steps[] = {{24, Fence::STATE_OFF, true}, {16, Fence::STATE_ON, false},  {48, Fence::STATE_ON, false},
                          {16, Fence::STATE_OFF, false}, {48, Fence::STATE_OFF, false}, {48, Fence::STATE_OFF, true},
                          {32, Fence::STATE_ON, false}};
    int count = 0;
    for (const Step& step : steps) {
        frames(step.frames, FRAME);
        count += step.frames;
        EXPECT_EQ(f.first->state, step.state) << "server, frame " << count;
        EXPECT_EQ(f.second->state, step.state) << "client, frame " << count;
        if (step.state == Fence::STATE_OFF) {
            EXPECT_EQ(f.second->warningCountdown <= 0.0, step.bWarning) << "frame " << count;
        }
        EXPECT_EQ(f.second->humLoop != nullptr, step.state == Fence::STATE_ON) << "frame " << count;
    }
}

TEST_F(FenceTest, EveryShipOnTheArcIsBurntEveryFrameWhileOnUnlessInvulnerable)
{
    fence(0.0f, 1.0, 1.0, 0.25);
    // a and b overlap the line y = 200 between the posts. clear sits 60 above it, and shielded
    // lies on it but is invulnerable.
    auto a = shipAt(-30.0f, 205.0f, 10.0f);
    auto b = shipAt(40.0f, 195.0f, 10.0f);
    auto shielded = shipAt(0.0f, 200.0f, 10.0f);
    auto clear = shipAt(0.0f, 260.0f, 10.0f);
    for (TargetDummy* s : {shielded.first, shielded.second})
        s->bInvulnerable = true;
    // With a 0.25 s delay the fence is still off after 8 frames. By frame 32 it has been on for 16
    // frames, so each touching dummy has at least 8 hits of kind 4.
    frames(8, FRAME);
    EXPECT_TRUE(a.first->hits.empty()) << "off, it burns nobody";
    frames(24, FRAME);
    for (auto* dummy : {a.first, a.second, b.first, b.second}) {
        ASSERT_GE(dummy->hits.size(), 8u);
        EXPECT_EQ(dummy->hits.back().amount, Fence::BURN_DAMAGE);
        EXPECT_EQ(dummy->hits.back().kinds, 4);
    }
    EXPECT_EQ(a.first->hits.size(), a.second->hits.size()) << "the hit runs on both machines";
    // The client's last hit on a lies on the arc near a's left edge, at x −40 and y 200.
    EXPECT_NEAR(a.second->hits.back().x, -40.0f, 12.0f);
    EXPECT_NEAR(a.second->hits.back().y, 200.0f, 0.5f);
    EXPECT_TRUE(shielded.first->hits.empty());
    EXPECT_TRUE(clear.first->hits.empty());
}

TEST_F(FenceTest, LosingAnEndpointEndsTheFenceWithoutPoints)
{
    fence(0.0f, 1.0, 1.0, 0.25);
    frame(FRAME);
    int score = player.first->score.get();
    // Only the server post is removed. Within three frames neither side keeps the fence, no points
    // are paid and no pickup appears.
    right.first->remove();
    frames(3, FRAME);
    for (Side* side : {&onServer, &onClient})
        EXPECT_TRUE(childrenOf(side->controller->enemyLayer).empty());
    EXPECT_EQ(player.first->score.get(), score);
    EXPECT_TRUE(childrenOf(onServer.controller->pickupLayer).empty());
}

TEST_F(FenceTest, ACopyWithAStateTheFenceDoesNotHaveIsRefused)
{
    auto f = fence(20.0f, 1.0, 2.0, 0.5);
    // 7 is no fence state. The client reading it flags the packet and keeps STATE_OFF, and the
    // server copy is reset afterwards.
    f.first->state = 7;
    Packet packet(Packet::PACKET_NETWORK, -1);
    f.first->netCopy(&packet);
    packet.rewindToRead();
    use(*client);
    f.second->netCopy(&packet);
    EXPECT_TRUE(packet.hasError());
    EXPECT_EQ(f.second->state, Fence::STATE_OFF);
    use(*server);
    f.first->state = Fence::STATE_OFF;
}
