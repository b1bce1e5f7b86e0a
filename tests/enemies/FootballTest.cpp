/*
 * Checks the football, a ball held by one Vorlen kicker and then passed to the next in queue order
 * round the ring on a timed rhythm. It covers the timing and spin of passes and the skipping of
 * dead kickers at the next pass. It also covers the ball leaving when its holder dies, when one
 * kicker is left or when the queue is empty, and the refusal of bad kicker lists and states.
 * setUpGame builds all kickers and the ball on the server in one frame, then copies them to the
 * client.
 */
#include "enemies/Football.h"
#include "enemies/Vorlen.h"
#include "engine/Packet.h"
#include "game/ObjectLinkNode.h"
#include "support/EnemySessionFixture.h"
#include <cmath>
#include <vector>

namespace {

using Twins = std::pair<Enemy*, Enemy*>;

class FootballTest : public EnemySessionFixture {
protected:
    // Kickers at the points, then the ball with the football wave's timing,
    // all queued in the same frame.
    void setUpGame(const std::vector<Vector3>& points)
    {
        for (const Vector3& p : points) {
            auto vorlen = place<Vorlen>([](Vorlen& v) { v.rpc_local_construct(); }, p.x, p.y);
            kickers.push_back({vorlen.first, vorlen.second});
        }
        use(*server);
        auto* made = new Football;
        server->registerObject(made, 0);
        made->rpc_local_construct(2.0, 0.1, 3.0, 0.0f, -30.0f, 0.0f);
        made->rpc_netPostReplicate();
        made->rpc_local_onLoaded();
        onServer.controller->enemyLayer->rpc_local_addChild(made);
        // Kickers are queued in the order given, which sets the passing order.
        for (Twins& k : kickers)
            made->rpc_local_addKicker(k.first);
        toClient();
        use(*server);
        // The client ball is looked up by the server ball's id.
        ball = {made, dynamic_cast<Football*>(client->findObject(made->objectUID))};
        ASSERT_NE(ball.second, nullptr);
    }
    // The ball sits 30 units from the kicker, in the kicker's own frame, on
    // both machines (the Vorlens bob a little).
    void expectAt(size_t kicker)
    {
        for (auto [b, k] : {std::pair{ball.first, kickers[kicker].first}, std::pair{ball.second, kickers[kicker].second}})
            EXPECT_NEAR(b->position.distance(k->position), 30.0f, 6.0f) << "kicker " << kicker;
    }
    void kill(size_t kicker)
    {
        use(*server);
        kickers[kicker].first->damage(nullptr, 1000000, 0, 0.0f, 0.0f, 0.0f, nullptr);
    }
    // Rounds to whole frames: 1.9 s is 121.6 frames, so 122.
    void run(double seconds) { frames(static_cast<int>(std::lround(seconds / FRAME)), FRAME); }
    // Gone means removed or detached from any layer.
    bool ballGone() const { return ball.first->bRemoved || !ball.first->parent; }

    std::vector<Twins> kickers;
    std::pair<Football*, Football*> ball;
};

}

TEST_F(FootballTest, TheBallWaitsAtItsFirstKickerThenFliesRestsAndFliesOnRoundTheRing)
{
    setUpGame({{-200, 150, 0}, {0, 250, 0}, {200, 150, 0}});
    frame(FRAME);
    EXPECT_EQ(ball.first->state, Football::STATE_PLACED);
    EXPECT_EQ(ball.second->state, Football::STATE_PLACED);
    expectAt(0);
    // At 1.9 s the ball is still held, and by 2.1 s the first pass has begun. By 3.5 s it lies
    // between the first two kickers, and at 5.05 s, after the 3 s flight, it rests at the second.
    // Each later 3.1 s step reaches the next kicker round the ring.
    run(1.9);
    expectAt(0);
    // The first pass: 2 s after the first kicker took the ball, 3 s in flight.
    run(0.2);
    EXPECT_LT(ball.second->spin, 0.0f) << "a ball sent to the right turns clockwise on the client";
    EXPECT_EQ(ball.first->spin, 0.0f) << "the server does not spin it";
    run(1.4);
    EXPECT_GT(ball.first->position.x, -200.0f);
    EXPECT_LT(ball.first->position.x, 0.0f) << "on its way";
    run(1.55);
    expectAt(1);
    EXPECT_EQ(ball.second->spin, 0.0f) << "the spin stops when the pass lands";
    run(3.1);
    expectAt(2);
    run(3.1);
    expectAt(0);
    EXPECT_FALSE(ballGone());
}

TEST_F(FootballTest, KickersThatDieAreSkippedAndTheBallLeavesWhenItsHolderDies)
{
    setUpGame({{-200, 150, 0}, {0, 250, 0}, {200, 150, 0}, {0, 50, 0}});
    frame(FRAME);
    // Kicker 1 dies before the first pass, so after 5 s the ball is at kicker 2 and the queue is
    // down to 3.
    kill(1);
    run(5.0);
    expectAt(2);
    EXPECT_EQ(ball.first->kickers.countChildren(), 3) << "the dead kicker is dropped at the pass";
    EXPECT_EQ(ball.second->kickers.countChildren(), 3);
    // Kicker 2 now holds the ball, and its death ends the game within two frames.
    kill(2);
    frame(FRAME);
    frame(FRAME);
    EXPECT_TRUE(ballGone()) << "the holder is gone, though two kickers live";
    EXPECT_TRUE(allOf<Football>(onClient.controller->enemyLayer).empty());
}

TEST_F(FootballTest, TwoKickersShuttleAndTheLastOneAloneEndsTheGame)
{
    setUpGame({{-150, 150, 0}, {150, 150, 0}});
    run(5.05);
    expectAt(1);
    run(3.1);
    expectAt(0);
    // The ball is back at kicker 0 when kicker 1 dies.
    kill(1);
    frames(2, FRAME);
    EXPECT_FALSE(ballGone()) << "the dead kicker stays queued until the next pass";
    EXPECT_EQ(ball.first->countLiveKickers(), 1);
    run(3.3);
    EXPECT_TRUE(ballGone()) << "once the pass drops it, one kicker is no game";
    EXPECT_TRUE(allOf<Football>(onClient.controller->enemyLayer).empty());
}

TEST_F(FootballTest, APassWithNobodyLeftIsSkippedInsteadOfStoppingTheProgram)
{
    setUpGame({{-150, 150, 0}, {150, 150, 0}});
    frame(FRAME);
    // Every kicker gone since the last pass: the queue is empty when the pass is due.
    use(*server);
    // Emptying the queue and forcing the passing state stands for every kicker dying between
    // passes.
    ball.first->kickers.deleteChildren();
    ball.first->state = Football::STATE_PASSING;
    ball.first->local_onStateChange();
    EXPECT_EQ(ball.first->kickers.countChildren(), 0);
    EXPECT_EQ(ball.first->stateGoto, Football::STATE_PASSING) << "no landing is scheduled";
    frames(2, FRAME);
    EXPECT_TRUE(ballGone());
}

TEST_F(FootballTest, AKickerListFromOutsideNamingNoEnemyGivesNoHolder)
{
    setUpGame({{-150, 150, 0}, {150, 150, 0}});
    use(*client);
    // Neither null nor the ball itself is added.
    ball.second->local_addKicker(nullptr);
    ball.second->local_addKicker(ball.second);
    EXPECT_EQ(ball.second->kickers.countChildren(), 2) << "no kicker of nothing, nor the ball itself";

    ball.second->kickers.deleteChildren();
    // A list whose first node names the controller gives no holder.
    ball.second->kickers.addChild(new ObjectLinkNode(onClient.controller));
    ball.second->kickers.addChild(new ObjectLinkNode(kickers[0].second));
    EXPECT_EQ(ball.second->getHolder(), nullptr) << "the controller is no kicker";
    EXPECT_TRUE(ball.second->isGameOver());

    Packet packet(Packet::PACKET_NETWORK, -1);
    use(*server);
    // 9 is no ball state. The server copy is reset after writing it.
    ball.first->state = 9;
    ball.first->netCopy(&packet);
    ball.first->state = Football::STATE_PASSING;
    packet.rewindToRead();
    use(*client);
    ball.second->netCopy(&packet);
    EXPECT_TRUE(packet.hasError()) << "no such state";
}
