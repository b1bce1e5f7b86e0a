/*
 * Tests the allied gunship wingman in a game run on both a server and a client, built with
 * ShipFixture. Each test brings the game to play, turns scrolling upward on both sides, and then
 * calls the gunship through the server controller's RPC. The helpers look for the gunship and its
 * shots in each side's wingman and player-bullet layers. The checks cover when it joins and
 * leaves, when it repositions and where it stops, how its shots match between the two machines,
 * and its muzzle offsets.
 */
#include "game/PlayerInfo.h"
#include "engine/NetRole.h"
#include "game/GameController.h"
#include "player/AlliedGunship.h"
#include "player/BulletRovuzid.h"
#include "player/PlayerObject.h"
#include "support/ShipFixture.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

namespace {

// One frame is 5 ms, so 200 frames make one simulated second.
constexpr double FRAME = 1.0 / 200.0;
constexpr float PI = std::numbers::pi_v<float>;

class AlliedGunshipTest : public ShipFixture {
protected:
    void SetUp() override
    {
        ShipFixture::SetUp();
        if (IsSkipped())
            return;
        // Both sides need the same scroll angle, because the station checks measure "behind" along
        // y.
        untilPlaying();
        // The game's upward scroll direction.
        for (Side* side : {&onServer, &onClient})
            side->controller->scrollAngle.setValue(PI / 2.0f);
    }

    // The controller's call at the second planet's chapter title, with the
    // wingman allowed or not, as the game's set-up decided.
    void callWingman(bool bAllowed)
    {
        // The flag is set on both controllers, but the RPC is sent only from the server.
        onServer.controller->bWingmanEnabled = onClient.controller->bWingmanEnabled = bAllowed;
        use(*server);
        onServer.controller->rpc_local_createGunship();
        frame(FRAME);
    }
    AlliedGunship* gunshipOn(Side& side)
    {
        auto children = childrenOf(side.controller->wingmanLayer);
        // Returns null unless the layer holds exactly one child, so a second gunship also fails
        // the tests.
        return children.size() == 1 ? dynamic_cast<AlliedGunship*>(children[0]) : nullptr;
    }
    std::vector<BulletRovuzid*> streaksOn(Side& side)
    {
        std::vector<BulletRovuzid*> streaks;
        for (QelBase* child : childrenOf(side.controller->playerBulletLayer))
            if (auto* streak = dynamic_cast<BulletRovuzid*>(child))
                streaks.push_back(streak);
        return streaks;
    }
};

}

TEST_F(AlliedGunshipTest, NoGunshipComesWhenTheWingmanIsNotAllowed)
{
    callWingman(false);
    EXPECT_TRUE(childrenOf(onServer.controller->wingmanLayer).empty());
    EXPECT_TRUE(childrenOf(onClient.controller->wingmanLayer).empty());
}

// The second create call must not add a second gunship, and the remove call must have emptied both
// layers after two frames.
TEST_F(AlliedGunshipTest, TheGunshipJoinsOnBothMachinesOnceAndLeavesWithTheNextPlanet)
{
    callWingman(true);
    AlliedGunship* gunship = gunshipOn(onServer);
    ASSERT_NE(gunship, nullptr);
    ASSERT_NE(gunshipOn(onClient), nullptr);
    EXPECT_EQ(gunshipOn(onClient)->objectUID, gunship->objectUID);
    EXPECT_EQ(gunship->playerOwner.get(), static_cast<QelBase*>(player.first));
    EXPECT_EQ(gunshipOn(onClient)->playerOwner.get(), static_cast<QelBase*>(player.second));
    // The gunship is neither counted nor essential, and it has no collision volumes.
    EXPECT_FALSE(gunship->bCounted);
    EXPECT_FALSE(gunship->bEssential);
    EXPECT_EQ(gunship->collisionVolumes.firstChild, nullptr) << "nothing can hit it";
    use(*server);
    onServer.controller->rpc_local_createGunship();
    frame(FRAME);
    EXPECT_EQ(childrenOf(onServer.controller->wingmanLayer).size(), 1u) << "the first stays";
    use(*server);
    onServer.controller->rpc_local_removeGunship();
    frames(2, FRAME);
    EXPECT_TRUE(childrenOf(onServer.controller->wingmanLayer).empty());
    EXPECT_TRUE(childrenOf(onClient.controller->wingmanLayer).empty());
}

// Runs 20 simulated seconds, and records each time the server gunship starts repositioning,
// measured from the call.
TEST_F(AlliedGunshipTest, AGunshipWhosePlayerNeverFiresKeepsRepositioningEvery1295To1580Milliseconds)
{
    double called = now;
    callWingman(true);
    AlliedGunship* gunship = gunshipOn(onServer);
    AlliedGunship* twin = gunshipOn(onClient);
    ASSERT_NE(gunship, nullptr);
    ASSERT_NE(twin, nullptr);
    std::vector<double> stations;
    int last = gunship->state;
    int arrivals = 0;
    for (int i = 0; i < 200 * 20; ++i) {
        frame(FRAME);
        // The time is noted only on the step into the repositioning state, not on every frame
        // spent in it.
        if (gunship->state == AlliedGunship::STATE_REPOSITIONING && last != AlliedGunship::STATE_REPOSITIONING)
            stations.push_back(now - called);
        if (gunship->state != AlliedGunship::STATE_REPOSITIONING && last == AlliedGunship::STATE_REPOSITIONING) {
            // Arrived 70 units behind or beside the ship, on both machines.
            ++arrivals;
            Vector3 offset = gunship->position - ship.first->position;
            EXPECT_NEAR(std::hypot(offset.x, offset.y), AlliedGunship::STATION_DISTANCE, 1.0f);
            // With upward scrolling, an offset below -13 in y puts the gunship behind the ship.
            EXPECT_LT(offset.y, -13.0f);
            EXPECT_NEAR(twin->position.x, gunship->position.x, 1.0f);
            EXPECT_NEAR(twin->position.y, gunship->position.y, 1.0f);
        }
        last = gunship->state;
    }
    ASSERT_GE(stations.size(), 10u);
    EXPECT_GE(arrivals, 10);
    EXPECT_NEAR(stations[0], 4.0, 0.02) << "3 s below the field, 1 s to come in";
    for (size_t i = 1; i < stations.size(); ++i) {
        // The 0.011 slack covers about two 5 ms frames of rounding at each end.
        EXPECT_GE(stations[i] - stations[i - 1], 1.295 - 0.011) << i;
        EXPECT_LE(stations[i] - stations[i - 1], 1.58 + 0.011) << i;
    }
    EXPECT_TRUE(streaksOn(onServer).empty()) << "no fire, no shots";
}

TEST_F(AlliedGunshipTest, HoldingFireGivesABurstOfFourStreaksAShotAtEveryStationAlikeOnBothMachines)
{
    callWingman(true);
    AlliedGunship* gunship = gunshipOn(onServer);
    ASSERT_NE(gunship, nullptr);
    // Four seconds bring the gunship to its first station, which the repositioning test puts at
    // 4.0 s.
    frames(200 * 4, FRAME);
    setFire(true);
    // The flight to the first station, then one whole burst.
    std::set<int> fired;
    for (int i = 0; i < 200 * 2; ++i) {
        frame(FRAME);
        // Fire is held again after each frame, so that it stays held through the whole burst.
        setFire(true);
        auto onServerStreaks = streaksOn(onServer);
        auto onClientStreaks = streaksOn(onClient);
        // The lists are compared index by index, which assumes both sides keep their streaks in
        // the same order.
        ASSERT_EQ(onServerStreaks.size(), onClientStreaks.size()) << i;
        for (size_t k = 0; k < onServerStreaks.size(); ++k) {
            EXPECT_EQ(onServerStreaks[k]->objectUID, onClientStreaks[k]->objectUID);
            // Straight up; the server adds its new streaks after its bullets moved,
            // the client before, so the client's may be a frame's flight ahead.
            EXPECT_NEAR(onServerStreaks[k]->position.x, onClientStreaks[k]->position.x, 0.5f);
            float ahead = onClientStreaks[k]->position.y - onServerStreaks[k]->position.y;
            EXPECT_GE(ahead, -0.5f);
            // The client may be ahead by up to one frame's flight, STREAK_SPEED * FRAME, plus the
            // 0.5 tolerance.
            EXPECT_LE(ahead, AlliedGunship::STREAK_SPEED * FRAME + 0.5f);
        }
        for (BulletRovuzid* streak : onServerStreaks) {
            fired.insert(streak->objectUID);
            EXPECT_EQ(streak->playerOwner.get(), static_cast<QelBase*>(player.first)) << "the player's shots";
            EXPECT_EQ(streak->damage, 50);
            EXPECT_EQ(streak->damageTypeMask, 2u);
        }
    }
    // With four streaks a shot, 8 to 20 streaks mean two to five shots.
    EXPECT_GE(fired.size(), 8u) << "two to five shots";
    EXPECT_LE(fired.size(), 20u);
    EXPECT_EQ(fired.size() % 4, 0u) << "four streaks a shot";
}

TEST(AlliedGunshipMuzzleTest, PairsAlternateBetweenANarrowAndAWideSpread)
{
    // The wide spread moves each y four units further out than the narrow one, and x stays the
    // same.
    const float narrow[4][2] = {{10.0f, 8.0f}, {10.0f, -8.0f}, {-15.0f, 16.0f}, {-15.0f, -16.0f}};
    const float wide[4][2] = {{10.0f, 12.0f}, {10.0f, -12.0f}, {-15.0f, 20.0f}, {-15.0f, -20.0f}};
    for (int i = 0; i < 4; ++i) {
        Vector3 even = AlliedGunship::muzzleOffset(i, 0);
        Vector3 odd = AlliedGunship::muzzleOffset(i, 1);
        EXPECT_EQ(even.x, narrow[i][0]);
        EXPECT_EQ(even.y, narrow[i][1]);
        EXPECT_EQ(odd.x, wide[i][0]);
        EXPECT_EQ(odd.y, wide[i][1]);
    }
}
