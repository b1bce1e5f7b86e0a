/*
 * Tests a frying pan that orbits the player's ship: its path on the server and the client, ramming
 * an enemy, ignoring shots, and flipping through its pictures on the client only. attach builds
 * the pan on the server and hangs it under the ship's attachments, and later frames replicate it.
 * onClientTwin finds the client copy by uid. The static helpers advanceAngle and pictureAt are
 * checked directly with fixed numbers.
 */
#include "engine/NetRole.h"
#include "enemies/EnemyLooks.h"
#include "enemies/OrbitingFryingPan.h"
#include "game/GameController.h"
#include "player/PlayerObject.h"
#include "support/ShipFixture.h"
#include <gtest/gtest.h>
#include <cmath>
#include <numbers>
#include <algorithm>
#include <set>

namespace {

constexpr double FRAME = 1.0 / 64.0;
constexpr float PI = std::numbers::pi_v<float>;

class OrbitingFryingPanTest : public ShipFixture {
protected:
    void SetUp() override
    {
        ShipFixture::SetUp();
        if (IsSkipped())
            return;
        // Every test starts with the ship already playing.
        untilPlaying();
    }

    // A pan on the player's ship, made as any creator makes one.
    OrbitingFryingPan* attach(float radius, float angularSpeed, float angleOffset)
    {
        use(*server);
        auto* pan = new OrbitingFryingPan;
        server->registerObject(pan, 0);
        pan->rpc_local_construct(player.first, radius, angularSpeed, angleOffset);
        pan->rpc_netPostReplicate();
        pan->rpc_local_onLoaded();
        ship.first->attachments->rpc_local_addChild(pan);
        return pan;
    }
    OrbitingFryingPan* onClientTwin(OrbitingFryingPan* pan)
    {
        // This gives null until the pan has been replicated.
        return dynamic_cast<OrbitingFryingPan*>(client->findObject(pan->objectUID));
    }
};

}

TEST_F(OrbitingFryingPanTest, APanCirclesItsShipOnBothMachines)
{
    struct Case {
        float radius;
        float offset;
    };
    for (const Case& c : {Case{100.0f, 0.0f}, Case{0.0f, 0.0f}, Case{60.0f, PI}}) {
        auto* pan = attach(c.radius, 2.0f * PI, c.offset);
        frames(16, FRAME);
        auto* twin = onClientTwin(pan);
        ASSERT_NE(twin, nullptr);
        // A quarter turn in a quarter of a second.
        float a = PI / 2.0f + c.offset;
        Vector3 centre = ship.first->position;
        for (OrbitingFryingPan* p : {pan, twin}) {
            EXPECT_NEAR(p->position.x, centre.x + std::cos(a) * c.radius, 0.5f) << c.radius;
            EXPECT_NEAR(p->position.y, centre.y + std::sin(a) * c.radius, 0.5f) << c.radius;
            EXPECT_NEAR(p->rotation.z, a - PI / 2.0f, 0.01f);
        }
        // Another 0.75 s at the pan's speed completes the turn, and the wrap brings the angle to
        // 0.
        EXPECT_NEAR(OrbitingFryingPan::advanceAngle(pan->angle, pan->angularSpeed, 0.75), 0.0f, 1e-3f)
            << "once round a second";
        // Two frames let the removal reach the client before the next case starts.
        pan->remove();
        frames(2, FRAME);
    }
}

TEST_F(OrbitingFryingPanTest, ThePanGoesAtTheFirstEnemyItRamsAndShotsDoNotHarmIt)
{
    Vector3 centre = ship.first->position;
    addEnemy(centre.x, centre.y + 100.0f, 20.0f);
    // An offset of -pi/2 starts the pan 100 below the ship. At pi per second, half a turn takes 64
    // frames and brings the pan to the enemy 100 above.
    auto* pan = attach(100.0f, PI, -PI / 2.0f);
    frames(8, FRAME);
    ASSERT_NE(onClientTwin(pan), nullptr);
    // A shot of 500 damage is answered with 0.
    EXPECT_EQ(pan->damage(nullptr, 500, 2, 0.0f, 0.0f, 0.0f, nullptr), 0);
    frames(56, FRAME);
    EXPECT_TRUE(childrenOf(ship.first->attachments).empty()) << "half a turn brings it onto the enemy";
    EXPECT_TRUE(childrenOf(ship.second->attachments).empty());
    EXPECT_EQ(ship.first->state, PlayerObject::STATE_PLAYING);
}

TEST_F(OrbitingFryingPanTest, ClientsFlipThePanThroughItsOwnPictures)
{
    std::vector<Skin*> sheet = EnemyLooks::framesOf(EnemyLooks::findSheet("fryingPan"));
    ASSERT_GE(sheet.size(), 2u) << "the archive holds the pan's pictures";
    auto* pan = attach(80.0f, 1.0f, 0.0f);
    frames(1, FRAME);
    auto* twin = onClientTwin(pan);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->frames, sheet);
    std::set<Skin*> shown;
    for (int i = 0; i < 64; ++i) {
        frame(FRAME);
        shown.insert(twin->pSkin);
        EXPECT_EQ(pan->pSkin, sheet.front()) << "the server does not animate";
    }
    // The last picture needs the phase to stand exactly at one half.
    for (size_t i = 0; i + 1 < sheet.size(); ++i)
        EXPECT_TRUE(shown.count(sheet[i])) << "picture " << i << " within a second";
    for (Skin* picture : shown)
        EXPECT_NE(std::find(sheet.begin(), sheet.end(), picture), sheet.end()) << "only the pan's own pictures";
}

TEST(OrbitingFryingPanPictureTest, ThePanFlipsForwardInHalfASecondAndBack)
{
    // Over one phase the picture climbs from 0 to 4 by 0.5 and then comes back down: 0.76 gives 1
    // and 0.99 gives 0.
    const std::pair<float, int> cases[] = {{0.0f, 0}, {0.2f, 1}, {0.26f, 2}, {0.49f, 3}, {0.5f, 4}, {0.76f, 1}, {0.99f, 0}};
    for (auto [phase, picture] : cases)
        EXPECT_EQ(OrbitingFryingPan::pictureAt(phase, 5), picture) << phase;
    // 6 + 0.5 passes 2 pi and 0.25 - 0.5 falls below zero, and in both cases the result is brought
    // back between 0 and 2 pi.
    EXPECT_NEAR(OrbitingFryingPan::advanceAngle(6.0f, 1.0f, 0.5), 6.5f - 2.0f * PI, 1e-5f);
    EXPECT_NEAR(OrbitingFryingPan::advanceAngle(0.25f, -1.0f, 0.5), 2.0f * PI - 0.25f, 1e-5f);
}
