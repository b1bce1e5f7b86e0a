/*
 * Tests the safe box enemy on a server and client pair from ShipFixture: its hit points and armour
 * by planet, its spin, the debris shown for each damage stage, the satellites it drops when
 * broken, and what a network copy carries. Each test places a box through box(), which sets the
 * planet on both controllers, constructs the box on the server, replicates it and leaves the
 * server current. SetUp pins the loot draw and some tests replace the satellite factory; TearDown
 * restores both so no hook leaks into the next test.
 */
#include "effects/DebrisBurst.h"
#include "effects/FireTrailBurst.h"
#include "enemies/Enemy.h"
#include "enemies/SafeBox.h"
#include "engine/NetRole.h"
#include "engine/QelRandom.h"
#include "game/CollisionVolume.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "player/PlayerObject.h"
#include "support/ShipFixture.h"
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

constexpr float PI = std::numbers::pi_v<float>;

class SafeBoxTest : public ShipFixture {
protected:
    void SetUp() override
    {
        ShipFixture::SetUp();
        // A skipped fixture has no machines set up, so the loot hook is left alone.
        if (IsSkipped())
            return;
        // A draw of 32767 fails every loot chance below 1.
        Enemy::rand15 = [] { return QEL_RAND_MAX; };
    }
    void TearDown() override
    {
        // The real generator returns so later tests draw ordinary values.
        Enemy::rand15 = [] { return qelRand(); };
        SafeBox::makeSatellite = defaultSatellites;
        ShipFixture::TearDown();
    }
    std::pair<SafeBox*, SafeBox*> box(int planet)
    {
        // The planet is set on both sides before the box is constructed, since its hit points
        // depend on it: 5000 on planet 0, 5500 on planet 1.
        for (Side* side : {&onServer, &onClient})
            side->controller->planet = planet;
        auto made = placed<SafeBox>(&GameController::enemyLayer);
        // Only the server constructs; the client's twin gets its values by replication in
        // toClient.
        made.first->rpc_local_construct();
        toClient();
        // Leaves the server current, which the tests' later calls on made.first rely on.
        use(*server);
        return made;
    }
    // The hit as a shot deals it, through the box's volume on every machine.
    void hit(SafeBox* onServerBox, int amount)
    {
        use(*server);
        // Damage goes through the box's first collision volume, the same path a shot takes, rather
        // than through the box's own damage call.
        static_cast<CollisionVolume*>(onServerBox->collisionVolumes.firstChild)
            ->rpc_local_damage(ship.first, amount, 0, onServerBox->position.x, onServerBox->position.y, 0.0f);
    }
    template <class T> static int count(QelBase* layer)
    {
        // dynamic_cast also matches subclasses of T, so those are counted too; other children are
        // skipped.
        int n = 0;
        for (QelBase* child : childrenOf(layer))
            n += dynamic_cast<T*>(child) != nullptr;
        return n;
    }

    // Captured when the fixture is built, before any test replaces the factory, so TearDown can
    // put the program's own factory back.
    std::function<GameObject*(int, Vector3)> defaultSatellites = SafeBox::makeSatellite;
};

}

TEST_F(SafeBoxTest, HitPointsGrowByPlanetAndTheBoxIsArmouredAlike)
{
    struct Case {
        int planet;
        int hitPoints;
    };
    // The cases fit 5000 plus 500 per planet: planet 11 gives 5000 + 5500 = 10500.
    for (const Case& c : {Case{0, 5000}, Case{1, 5500}, Case{11, 10500}}) {
        auto made = box(c.planet);
        for (SafeBox* side : {made.first, made.second}) {
            EXPECT_EQ(side->maxHitPoints, c.hitPoints) << "planet " << c.planet;
            EXPECT_EQ(side->hitPoints, c.hitPoints);
            EXPECT_EQ(side->points, 10000);
            EXPECT_EQ(side->resistedDamageKinds, 0x80u);
            EXPECT_EQ(side->weakDamageKinds, 0x40u);
            EXPECT_EQ(side->classprop_numDamageStages, 4) << "one stage per frame of the generated picture";
            ASSERT_NE(side->collisionVolumes.firstChild, nullptr);
            EXPECT_FLOAT_EQ(static_cast<CollisionVolume*>(side->collisionVolumes.firstChild)->radius, 40.0f);
        }
        // Only the server's spin is range-checked, since the next line requires the client to hold
        // the same value.
        EXPECT_LE(std::abs(made.first->spin), PI / 2);
        EXPECT_EQ(made.first->spin, made.second->spin) << "drawn from the shared generator";
    }
}

TEST_F(SafeBoxTest, TheBoxTurnsByItsSpinWhileFollowingItsPath)
{
    auto made = box(0);
    for (SafeBox* side : {made.first, made.second})
        side->spin = 1.0f;
    float before = made.first->rotation.z;
    // 32 frames of 1/64 s are half a second, so a spin of 1 turns the box by 0.5.
    frames(32, 1.0 / 64.0);
    EXPECT_NEAR(made.first->rotation.z - before, 0.5f, 1e-4f);
    EXPECT_NEAR(made.second->rotation.z - before, 0.5f, 1e-4f);
}

TEST_F(SafeBoxTest, EachStageChangeShowsDebrisOnceOnTheClientOnly)
{
    auto made = box(0);
    // 5000 hit points over four stages of 1250: a hit of 2600 skips a stage.
    // Counted as the hit arrives: the pieces leave once they tick out of view.
    hit(made.first, 2600);
    toClient();
    EXPECT_EQ(made.first->damageStage, 2);
    EXPECT_EQ(made.second->damageStage, 2);
    // Though the stage jumps from 0 to 2, the client shows a single burst, not one per stage
    // passed.
    EXPECT_EQ(count<DebrisBurst>(onClient.controller->frontEffectLayer), 1);
    EXPECT_EQ(count<DebrisBurst>(onServer.controller->frontEffectLayer), 0);
    // Another 10 leaves 2390 hit points, still inside stage 2.
    hit(made.first, 10);
    toClient();
    EXPECT_EQ(count<DebrisBurst>(onClient.controller->frontEffectLayer), 1) << "no new stage, no new debris";
}

TEST_F(SafeBoxTest, BreakingTheBoxDropsOneSatelliteForEachPlayerWhereItWas)
{
    // A second player, so the breaking box has two players to drop satellites for.
    auto second = twins<PlayerInfo>();
    onServer.root->playerInfoList->addChild(second.first);
    onClient.root->playerInfoList->addChild(second.second);
    syncIds();
    std::vector<int> types;
    std::vector<Vector3> places;
    // The hook records each request and returns a registered, loaded plain object so the drops can
    // be counted on both machines.
    SafeBox::makeSatellite = [&](int type, Vector3 at) -> GameObject* {
        types.push_back(type);
        places.push_back(at);
        auto* satellite = new GameObject;
        theRole()->registerObject(satellite, 0);
        satellite->setPosition(at.x, at.y, at.z);
        satellite->rpc_netPostReplicate();
        satellite->rpc_local_onLoaded();
        return satellite;
    };
    auto made = box(0);
    for (SafeBox* side : {made.first, made.second})
        side->setPosition(120.0f, -40.0f, 0.0f);
    // A million points breaks the box in one hit; the frame after lets the break and its
    // replication run.
    made.first->damage(ship.first, 1000000, 0, 120.0f, -40.0f, 0.0f, nullptr);
    frame(1.0 / 64.0);
    EXPECT_EQ(types, (std::vector<int>{0, 0})) << "planet 1 offers the first satellite only";
    for (const Vector3& at : places)
        EXPECT_EQ(at, (Vector3{120.0f, -40.0f, 0.0f})) << "where the box broke";
    EXPECT_EQ(childrenOf(onServer.controller->satelliteLayer).size(), 2u);
    EXPECT_EQ(childrenOf(onClient.controller->satelliteLayer).size(), 2u);
    EXPECT_EQ(count<FireTrailBurst>(onClient.controller->playerEffectLayer), 1) << "the panels fly on the client";
    EXPECT_EQ(count<DebrisBurst>(onClient.controller->frontEffectLayer), 0) << "a breaking hit shows no stage";
}

TEST_F(SafeBoxTest, WithoutASatelliteClassTheBoxBreaksAndDropsNothing)
{
    // Type 4 has no class name while type 3 has one.
    ASSERT_EQ(SafeBox::satelliteClassName(4), nullptr);
    EXPECT_STREQ(SafeBox::satelliteClassName(3), "SatelliteRocket");
    // A factory that yields nothing, as for a type with no class; the box must still break.
    SafeBox::makeSatellite = [](int, Vector3) -> GameObject* { return nullptr; };
    auto made = box(0);
    int uid = made.first->objectUID;
    made.first->damage(ship.first, 1000000, 0, 0.0f, 0.0f, 0.0f, nullptr);
    frame(1.0 / 64.0);
    EXPECT_EQ(server->findObject(uid), nullptr);
    EXPECT_TRUE(childrenOf(onServer.controller->satelliteLayer).empty());
}

TEST_F(SafeBoxTest, ACopyCarriesTheSpin)
{
    auto made = box(3);
    made.first->spin = -1.25f;
    // 1000 of 6500 left is 5500 lost, which at 6500 / 4 = 1625 per stage gives stage 3.
    made.first->hitPoints = 1000;
    // The client's twin as a copy finds it before it knows the values.
    SafeBox* late = made.second;
    late->spin = 0.0f;
    late->maxHitPoints = 0;
    copyToClient(made.first, late);
    EXPECT_FLOAT_EQ(late->spin, -1.25f);
    // Planet 3 gives 5000 + 3 × 500 = 6500, arriving with the copy even though the twin's maximum
    // was zeroed.
    EXPECT_EQ(late->maxHitPoints, 6500);
    use(*client);
    // The stage is derived on the client from the copied hit points, so the client must be current
    // here.
    late->netPostReplicate();
    EXPECT_EQ(late->damageStage, 3);
    // The server is made current again before TearDown.
    use(*server);
}
