/*
 * Checks straight-flying enemy shots made by the server alone. The launch helper registers a shot,
 * launches it from a point with a heading and speed, then replicates and loads it and adds it to
 * the server's enemy-bullet layer. Tests step frames and read both layers and the ship's state,
 * while the Morrak test calls its grid snap directly.
 */
#include "engine/NetRole.h"
#include "game/GameController.h"
#include "player/BulletBolt1.h"
#include "player/BulletBolt2Huge.h"
#include "player/BulletDroppings.h"
#include "player/BulletMorrak.h"
#include "player/PlayerObject.h"
#include "support/ShipFixture.h"
#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr double FRAME = 1.0 / 64.0;
constexpr float PI = std::numbers::pi_v<float>;

class EnemyShotsTest : public ShipFixture {
protected:
    // A shot made by the server alone and launched from the point.
    template <class T> T* launch(float x, float y, float heading, float speed)
    {
        use(*server);
        auto* shot = new T;
        server->registerObject(shot, 0);
        shot->rpc_local_launch({x, y, 0.0f}, heading, speed);
        shot->rpc_netPostReplicate();
        shot->rpc_local_onLoaded();
        onServer.controller->enemyBulletLayer->rpc_local_addChild(shot);
        return shot;
    }
};

}

TEST_F(EnemyShotsTest, AShotThatMissesLeavesTheViewOnBothMachines)
{
    untilPlaying();
    const Vector3 at = ship.first->position;
    // Heading π flies left, away from the ship. At 400 a second, 128 frames carry it 800 units,
    // well out of view.
    launch<BulletDroppings>(at.x - 150.0f, at.y + 100.0f, PI, 400.0f);
    frame(FRAME);
    EXPECT_EQ(childrenOf(onClient.controller->enemyBulletLayer).size(), 1u);
    frames(128, FRAME);
    EXPECT_TRUE(childrenOf(onServer.controller->enemyBulletLayer).empty());
    EXPECT_TRUE(childrenOf(onClient.controller->enemyBulletLayer).empty());
    EXPECT_EQ(ship.first->state, PlayerObject::STATE_PLAYING);
}

TEST_F(EnemyShotsTest, AHugeBoltHitsFromSixTimesTheDistanceOfANormalOne)
{
    untilPlaying();
    const Vector3 at = ship.first->position;
    // Flying straight down at 300 a second from 150 above, it travels 300 units in 64 frames and
    // passes the ship's height 40 units to the side.
    launch<BulletBolt1>(at.x + 40.0f, at.y + 150.0f, -PI / 2.0f, 300.0f);
    frames(64, FRAME);
    EXPECT_EQ(ship.first->state, PlayerObject::STATE_PLAYING) << "a normal bolt 40 units beside passes";
    launch<BulletBolt2Huge>(at.x + 40.0f, at.y + 150.0f, -PI / 2.0f, 300.0f);
    frames(64, FRAME);
    EXPECT_EQ(ship.first->state, PlayerObject::STATE_DESTROYED);
}

TEST(BulletMorrakTest, TheShotShowsItselfOnAGridOfTenUnits)
{
    // Each pair is an input and its snapped value. Values round to the nearest multiple of 10 with
    // halves going away from zero: 5 gives 10, -5 gives -10, 14.99 gives 10 and 15 gives 20.
    const float cases[][2] = {{4.9f, 0.0f}, {5.0f, 10.0f}, {-5.0f, -10.0f}, {-4.9f, 0.0f}, {14.99f, 10.0f}, {15.0f, 20.0f}};
    for (auto [value, snapped] : cases) {
        // y is fed the negated value, so it must snap to the negated result, and z must come back
        // unchanged.
        Vector3 at = BulletMorrak::snapToGrid({value, -value, 3.0f}, 10.0f);
        EXPECT_EQ(at.x, snapped) << value;
        EXPECT_EQ(at.y, -snapped) << value;
        EXPECT_EQ(at.z, 3.0f);
    }
}
