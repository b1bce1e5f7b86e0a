/*
 * Tests an energy arc that circles the player's ship and is replicated to a client. The attach
 * helper makes the arc from its registered class record, constructs it for the player with a
 * radius, angular speed and angle offset, then replicates, loads and adds it to the ship's
 * attachments. It runs one frame so that the client twin exists. Tests compare angle, position,
 * rotation and the bent strip on both machines, the correction of a client that has drifted, and
 * the arc's removal when it rams an enemy.
 */
#include "engine/NetRole.h"
#include "engine/RuntimeClassManager.h"
#include "game/CollisionVolume.h"
#include "game/GameController.h"
#include "player/OrbitingEnergyArc.h"
#include "player/PlayerObject.h"
#include "render/BendQuad.h"
#include "support/ShipFixture.h"
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr double FRAME = 1.0 / 64.0;
constexpr float PI = std::numbers::pi_v<float>;

class OrbitingEnergyArcTest : public ShipFixture {
protected:
    void SetUp() override
    {
        ShipFixture::SetUp();
        if (IsSkipped())
            return;
        untilPlaying();
    }

    // An arc on the player's ship, made as any creator would make one: by the
    // class's registered record, as a machine that receives it does.
    std::pair<OrbitingEnergyArc*, OrbitingEnergyArc*> attach(float radius, float angularSpeed, float angleOffset)
    {
        use(*server);
        const RuntimeClassRecord* record = RuntimeClassManager::getInstance().findByCodeName("OrbitingEnergyArc");
        EXPECT_NE(record, nullptr);
        // If the record is missing, the EXPECT above records a failure and a plain new keeps the
        // rest of the test running.
        auto* arc = record ? record->create<OrbitingEnergyArc>() : new OrbitingEnergyArc;
        server->registerObject(arc, 0);
        arc->rpc_local_construct(player.first, radius, angularSpeed, angleOffset);
        arc->rpc_netPostReplicate();
        arc->rpc_local_onLoaded();
        ship.first->attachments->rpc_local_addChild(arc);
        frame(FRAME);
        return {arc, dynamic_cast<OrbitingEnergyArc*>(client->findObject(arc->objectUID))};
    }
    static Vector3 volumeCentre(OrbitingEnergyArc* arc)
    {
        // Only the first collision volume is read; with none, the origin is returned.
        auto* volume = static_cast<CollisionVolume*>(arc->collisionVolumes.firstChild);
        Vector3 centre{};
        if (volume)
            arc->local2world(centre, volume->localOffset);
        return centre;
    }
    // Distance in the x-y plane only; z is ignored.
    static float distance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
};

}

TEST_F(OrbitingEnergyArcTest, TheServersArcCirclesTheShipAlikeOnTheClient)
{
    struct Case {
        const char* name;
        float radius;
        float speed;
        float offset;
    };
    const Case cases[] = {
        {"clockwise, opposite its angle", 100.0f, -3.0f, PI},
        {"once round a second", 60.0f, 2.0f * PI, 0.0f},
        {"on the ship's centre", 0.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        auto [arc, twin] = attach(c.radius, c.speed, c.offset);
        ASSERT_NE(twin, nullptr) << c.name;
        EXPECT_FLOAT_EQ(twin->radius, c.radius) << c.name;
        EXPECT_TRUE(arc->bDontDraw) << "the server draws nothing";
        EXPECT_FALSE(twin->bDontDraw) << c.name;
        EXPECT_FALSE(twin->bDrawUnder || twin->bShield) << "neither flag of an attachment";
        frames(15, FRAME);
        // Sixteen frames since it was made.
        float angle = std::fmod(c.speed * 16.0f * static_cast<float>(FRAME) + 2.0f * PI, 2.0f * PI);
        float a = angle + c.offset;
        Vector3 centre = ship.first->position;
        for (OrbitingEnergyArc* side : {arc, twin}) {
            EXPECT_NEAR(side->angle, angle, 1e-3f) << c.name;
            EXPECT_NEAR(side->position.x, centre.x + std::cos(a) * c.radius, 0.5f) << c.name;
            EXPECT_NEAR(side->position.y, centre.y + std::sin(a) * c.radius, 0.5f) << c.name;
            // The rotation is the orbit angle plus a quarter turn, which is the direction of the
            // circle at that point.
            EXPECT_NEAR(side->rotation.z, a + PI / 2.0f, 1e-3f) << "along the circle";
            // The radius-0 case checks that bendAngle stays finite where dividing by the radius
            // would not be.
            EXPECT_TRUE(std::isfinite(side->strip()->bendAngle)) << c.name;
        }
        arc->remove();
        frames(2, FRAME);
        // Removal on the server reaches the client's attachments within two frames.
        EXPECT_TRUE(childrenOf(ship.second->attachments).empty()) << c.name;
    }
}

TEST_F(OrbitingEnergyArcTest, TheStripIsBentOntoTheOrbitWithItsVolumeOnTheCircle)
{
    auto [arc, twin] = attach(90.0f, 1.0f, 0.0f);
    ASSERT_NE(twin, nullptr);
    for (OrbitingEnergyArc* side : {arc, twin}) {
        BendQuad* strip = side->strip();
        ASSERT_GT(strip->width, 0.0f) << "the arc has its picture";
        EXPECT_EQ(strip->segments, OrbitingEnergyArc::SEGMENTS);
        // The bend is the strip's width taken as an arc length on the orbit, divided by the
        // radius: a width of 90 at radius 90 would bend one radian.
        EXPECT_NEAR(strip->bendAngle, strip->width / 90.0f, 1e-5f);
        EXPECT_NEAR(distance(volumeCentre(side), ship.first->position), 90.0f, 1.0f)
            << "the middle of the bent strip lies on the orbit";
    }
    EXPECT_NEAR(volumeCentre(arc).x, volumeCentre(twin).x, 0.5f);
    EXPECT_NEAR(volumeCentre(arc).y, volumeCentre(twin).y, 0.5f);
}

TEST_F(OrbitingEnergyArcTest, AClientThatDriftedIsSnappedBackAtTheHundredthNetworkTick)
{
    auto [arc, twin] = attach(80.0f, 2.0f, 0.0f);
    ASSERT_NE(twin, nullptr);
    // This moves the twin one radian ahead: one second at speed 1.
    twin->angle = OrbitingEnergyArc::advanceAngle(twin->angle, 1.0f, 1.0);
    server->bNetTick = true;
    // With the net tick flag set, a count of 99 leaves the drift in place, while a count of 100
    // pulls it back.
    server->netTickCount = 99;
    frame(FRAME);
    EXPECT_GT(std::fabs(twin->angle - arc->angle), 0.5f) << "no correction between hundreds";
    server->netTickCount = 100;
    frame(FRAME);
    server->bNetTick = false;
    // The client takes the angle the server reached in that frame and then
    // moves on by its own frame: at most one frame's turn ahead.
    float turn = 2.0f * static_cast<float>(FRAME);
    EXPECT_NEAR(twin->angle, arc->angle, turn + 1e-3f);
    frame(FRAME);
    // At radius 80 that turn moves the arc about 80 × 0.03125 = 2.5 units.
    EXPECT_NEAR(twin->position.x, arc->position.x, 80.0f * turn + 0.5f);
    EXPECT_NEAR(twin->position.y, arc->position.y, 80.0f * turn + 0.5f);
}

TEST_F(OrbitingEnergyArcTest, TheArcGoesAtTheFirstEnemyItRams)
{
    Vector3 centre = ship.first->position;
    addEnemy(centre.x, centre.y + 100.0f, 20.0f);
    // Offset -π/2 starts the arc directly below the ship. At π radians a second, 64 frames carry
    // it half a turn to directly above the ship, where the enemy sits 100 away.
    auto [arc, twin] = attach(100.0f, PI, -PI / 2.0f);
    ASSERT_NE(twin, nullptr);
    EXPECT_FALSE(childrenOf(ship.first->attachments).empty());
    frames(64, FRAME);
    EXPECT_TRUE(childrenOf(ship.first->attachments).empty()) << "half a turn brings it onto the enemy";
    EXPECT_TRUE(childrenOf(ship.second->attachments).empty());
    EXPECT_EQ(ship.first->state, PlayerObject::STATE_PLAYING) << "the ship is untouched";
}
