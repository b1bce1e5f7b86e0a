/*
 * Tests the droid-head enemies on a paired server and client. `placeKind` builds a droid by its
 * class name and places it on both machines after its construct call, and `countOn` counts objects
 * of a type in a layer. The tests check each kind's setup, the break at half hit points with its
 * client-only effects, the bob against the motion sequencer's path, and the gunner's firing
 * schedule.
 */
#include "effects/DebrisBurst.h"
#include "effects/EffectTools.h"
#include "effects/VentBurst.h"
#include "enemies/Droid.h"
#include "enemies/DroidHead.h"
#include "enemies/DroidHeadGunner.h"
#include "engine/RuntimeClassManager.h"
#include "render/Quad.h"
#include "player/BulletBolt3.h"
#include "player/PlayerObject.h"
#include "support/EnemySessionFixture.h"
#include <cmath>
#include <string>

namespace {

class DroidTest : public EnemySessionFixture {
protected:
    // A failed lookup by name is reported under that name.
    std::pair<Droid*, Droid*> placeKind(const char* name, float x, float y)
    {
        auto* made = makeByName<Droid>(name);
        EXPECT_NE(made, nullptr) << name;
        return placeMade<Droid>(made, [](Droid& d) { d.rpc_local_construct(); }, x, y);
    }
    template <class T> static int countOn(QelBase* layer) { return static_cast<int>(allOf<T>(layer).size()); }
};

}

TEST_F(DroidTest, EachKindHasItsHitPointsHeadsAndWeaponOnBothMachines)
{
    struct Case {
        const char* name;
        int hitPoints;
        int intactHead;
        int damagedHead;
        double fireIntervalMin;
        double firstFireDelay;
    };
    // Both gunners wait 3 s before firing. Only the first has a repeat interval, of 1.5 s, while
    // the idle one has 0.
    const Case cases[] = {
        {"DroidHead", 2000, 0, 1, 0.0, 0.0},
        {"DroidHeadGunner", 3000, 2, 3, 1.5, 3.0},
        {"DroidHeadGunnerIdle", 3000, 2, 3, 0.0, 3.0},
    };
    // Planet 7 on both sides, yet the hit points still match the table, so planet does not scale
    // them.
    onServer.controller->planet = onClient.controller->planet = 7;
    // Each kind is placed 100 units right of the last, at x -100, 0 and 100.
    float x = -200.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto droid = placeKind(c.name, x += 100.0f, 100.0f);
        for (Droid* d : {droid.first, droid.second}) {
            EXPECT_EQ(d->hitPoints, c.hitPoints) << "no scaling by planet";
            EXPECT_EQ(d->maxHitPoints, c.hitPoints);
            EXPECT_EQ(d->points, 9000);
            EXPECT_EQ(d->weakDamageKinds, 64u);
            EXPECT_EQ(d->fireIntervalMin, c.fireIntervalMin);
            EXPECT_EQ(d->pSkin, EffectTools::findSprite("droidHead:" + std::to_string(c.intactHead)));
            EXPECT_EQ(d->stageSkins[1], EffectTools::findSprite("droidHead:" + std::to_string(c.damagedHead)));
            EXPECT_EQ(d->collisionVolumes.countChildren(), 1);
        }
        // Both copies draw the same phase, so their bobs stay in step.
        EXPECT_EQ(droid.first->bobPhase, droid.second->bobPhase) << "the bob is drawn from the shared generator";
        EXPECT_EQ(droid.first->firstFireDelay, c.firstFireDelay);
    }
}

// The head has 2000 hit points. After 999 it has 1001 and is intact, and one more hit brings it to
// exactly 1000, half, where it breaks.
TEST_F(DroidTest, TheHeadBreaksAtHalfItsHitPointsOnceAndTheDeathVentsGreen)
{
    auto droid = placeKind("DroidHead", 0.0f, 100.0f);
    frame(FRAME);
    auto debris = [&] { return countOn<DebrisBurst>(onClient.controller->frontEffectLayer); };
    hitBoth(droid, 999, 0, {0.0f, 100.0f, 0.0f});
    frame(FRAME);
    EXPECT_EQ(droid.second->hitPoints, 1001);
    EXPECT_EQ(droid.second->damageStage, 0);
    EXPECT_EQ(debris(), 0);

    hitBoth(droid, 1, 0, {0.0f, 100.0f, 0.0f});
    frame(FRAME);
    for (Droid* d : {droid.first, droid.second}) {
        EXPECT_EQ(d->damageStage, 1) << "at 1000 of 2000";
        EXPECT_EQ(d->pSkin, EffectTools::findSprite("droidHead:1"));
    }
    // The debris is a client-side effect that the server never creates.
    EXPECT_EQ(debris(), 1) << "the break throws debris on the client";
    EXPECT_EQ(countOn<DebrisBurst>(onServer.controller->frontEffectLayer), 0) << "and only there";

    hitBoth(droid, 10, 0, {0.0f, 100.0f, 0.0f});
    frame(FRAME);
    // A second crossing of the threshold is not possible, so further hits add no debris.
    EXPECT_EQ(debris(), 1) << "later hits only ricochet";

    hitBoth(droid, 5000, 0, {0.0f, 100.0f, 0.0f});
    // Two frames let the removal reach both machines.
    frames(2, FRAME);
    EXPECT_TRUE(allOf<Droid>(onServer.controller->enemyLayer).empty());
    EXPECT_TRUE(allOf<Droid>(onClient.controller->enemyLayer).empty());
    EXPECT_EQ(countOn<VentBurst>(onClient.controller->frontEffectLayer), 1) << "the green vent of the death";
}

TEST_F(DroidTest, TheBodyBobsAlongItsOwnUpAxisAndTheFlameDoesNot)
{
    // Over 64 frames each copy's offset from its sequencer's path is projected on the up axis,
    // heading plus pi/2.
    auto droid = placeKind("DroidHead", 50.0f, 80.0f);
    float lowest = 0.0f;
    float highest = -100.0f;
    for (int i = 0; i < 64; ++i) {
        frame(FRAME);
        for (Droid* d : {droid.first, droid.second}) {
            Vector3 path = d->getMotionSequencer()->position;
            float h = d->getMotionSequencer()->getHeading();
            Vector3 up{std::cos(h + 1.5707964f), std::sin(h + 1.5707964f), 0.0f};
            Vector3 off = d->position - path;
            float along = off.x * up.x + off.y * up.y;
            // The cross product with the up axis is the sideways part of the offset, which must
            // stay near zero.
            EXPECT_NEAR(off.x * up.y - off.y * up.x, 0.0f, 1e-3f) << "no sideways bob";
            EXPECT_NEAR(along, Droid::bobOffset(d->bobPhase), 1e-3f);
            lowest = std::min(lowest, along);
            highest = std::max(highest, along);
        }
        EXPECT_NEAR(droid.second->engineSprite.position.x, 50.0f, 1e-3f);
        EXPECT_NEAR(droid.second->engineSprite.position.y, 80.0f, 1e-3f) << "the flame stays on the path";
        EXPECT_EQ(droid.first->position.y, droid.second->position.y) << "both machines bob alike";
    }
    // `lowest` starts at 0 and `highest` at -100, so both bounds must be met by real samples: the
    // bob dips below -5.5 and rises above -0.5.
    EXPECT_LT(lowest, -5.5f);
    EXPECT_GT(highest, -0.5f);
    EXPECT_NE(droid.second->engineSprite.pSkin, nullptr);
    // The flame sprite gets a skin on the client only.
    EXPECT_EQ(droid.first->engineSprite.pSkin, nullptr) << "the server draws no flame";
}

TEST_F(DroidTest, AGunnerAimsABoltEveryOneAndAHalfSecondsAfterThreeAndTheIdleOneNever)
{
    untilPlaying();
    Vector3 shipAt = ship.first->position;
    // The gunner sits 150 right of and 300 above the ship, and the idle one 150 to the left.
    auto gunner = placeKind("DroidHeadGunner", shipAt.x + 150.0f, shipAt.y + 300.0f);
    auto idle = placeKind("DroidHeadGunnerIdle", shipAt.x - 150.0f, shipAt.y + 300.0f);
    auto bolts = [&](Side& side) { return countOn<BulletBolt3>(side.controller->enemyBulletLayer); };
    // Frames run on the server until its first bolt appears, up to 400 frames.
    int first = framesUntil([&] { return bolts(onServer) > 0; }, 400);
    // The first bolt comes about 3 s in, matching `firstFireDelay`.
    EXPECT_NEAR(first * FRAME, 3.0, 0.05);
    // One more frame brings the bolt to the client.
    frame(FRAME);
    ASSERT_EQ(bolts(onClient), 1);
    BulletBolt3* bolt = allOf<BulletBolt3>(onClient.controller->enemyBulletLayer)[0];
    Vector3 toShip = shipAt - gunner.first->position;
    // The bolt's heading points from the gunner to the ship within 0.05 rad.
    EXPECT_NEAR(bolt->heading, std::atan2(toShip.y, toShip.x), 0.05f) << "aimed at the ship";
    EXPECT_NEAR(gunner.first->nextFireTime - now, 1.5, 0.05) << "the next one 1.5 s later";
    EXPECT_EQ(idle.first->nextFireTime, 0.0) << "the idle gunner's timer never runs";
}
