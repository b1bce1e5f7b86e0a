/*
 * Tests the UFO saucers and their three pilots in a session from EnemySessionFixture: stats and
 * loot by pilot and planet, the dome cracking with a harder wobble and a new engine sound, the
 * silence of an invulnerable saucer, what each saucer releases when killed, the pilots' weapons,
 * and the falling propeller. Saucers are made by registered name and constructed through Enemy's
 * construct, as the waves do, then placed on both machines. Pilot A's beam goes through the
 * launchBeam hook, which one test replaces and TearDown clears.
 */
#include "effects/AttachedBeam.h"
#include "effects/EffectTools.h"
#include "enemies/Chick.h"
#include "enemies/CollectibleCoin.h"
#include "enemies/Egg.h"
#include "enemies/UfoPilotA.h"
#include "enemies/UfoPilotB.h"
#include "enemies/UfoPilotC.h"
#include "enemies/UfoProp.h"
#include "enemies/Vorlen.h"
#include "engine/QelRandom.h"
#include "engine/RuntimeClassManager.h"
#include "render/Quad.h"
#include "player/BulletBolt1Cyan.h"
#include "game/PlayerInfo.h"
#include "player/PlayerObject.h"
#include "render/Sound.h"
#include "support/EnemySessionFixture.h"
#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr float PI = std::numbers::pi_v<float>;

class UfoSaucerTest : public EnemySessionFixture {
protected:
    void TearDown() override
    {
        // Cleared so the weapons test's counting hook, which captures a local, does not outlive
        // that test.
        UfoPilotA::launchBeam = nullptr;
        EnemySessionFixture::TearDown();
    }
    // A saucer made by its registered name and constructed as the waves do,
    // through the enemy's construct call.
    std::pair<UfoSaucer*, UfoSaucer*> placeKind(const char* name, float x, float y)
    {
        // If the name makes an enemy that is not a saucer, the cast yields null and the check
        // reports the name.
        auto* made = dynamic_cast<UfoSaucer*>(makeByName<Enemy>(name));
        EXPECT_NE(made, nullptr) << name;
        return placeMade<UfoSaucer>(made, [](UfoSaucer& s) { s.Enemy::rpc_local_construct(); }, x, y);
    }
    void kill(UfoSaucer* saucer)
    {
        use(*server);
        // Ten million points kill any saucer in the table in one hit.
        saucer->damage(ship.first, 10000000, 0, saucer->position.x, saucer->position.y, 0.0f, nullptr);
    }
    // Released pilots and propellers are looked for under the holding node, not the enemy layer.
    template <class T> static std::vector<T*> parked(Side& side) { return allOf<T>(side.controller->holdingNode); }
};

}

TEST_F(UfoSaucerTest, EachPilotHasItsHitPointsByPlanetPointsKindsWeaponAndLoot)
{
    struct Case {
        const char* name;
        int planet;
        int hitPoints;
        int points;
        uint32_t weak;
        double fireIntervalMin;
        double fireIntervalMax;
        int intactFrame;
        int lootKind;
        float lootProbability;
    };
    // Pilot A has both fire intervals at 0 and always drops a coin; UfoPilotBIdle matches B's
    // points, kinds and frame but has a minimum interval of 0; B and C drop different loot kinds
    // on different planets.
    const Case cases[] = {
        {"UfoPilotA", 0, 1500, 9999, 4, 0.0, 0.0, 0, LootTable::COIN_VALUE2, 1.0f},
        {"UfoPilotA", 4, 2500, 9999, 4, 0.0, 0.0, 0, LootTable::COIN_VALUE2, 1.0f},
        {"UfoPilotB", 0, 500, 2500, 8, 5.0, 20.0, 2, LootTable::FOOD_TYPE8, 0.025f},
        {"UfoPilotB", 9, 2300, 2500, 8, 5.0, 20.0, 2, LootTable::FOOD_TYPE7, 1.0f / 30.0f},
        {"UfoPilotBIdle", 2, 900, 2500, 8, 0.0, 20.0, 2, LootTable::FOOD_TYPE3TO6, 0.05f},
        {"UfoPilotC", 0, 1000, 5000, 8, 5.0, 20.0, 4, LootTable::POWERUP, 0.02f},
        {"UfoPilotC", 11, 3200, 5000, 8, 5.0, 20.0, 4, LootTable::FOOD_TYPE9, 0.02f},
    };
    // Each saucer sits 90 right of the last, from -260 to 280, so the seven do not overlap.
    float x = -350.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " on planet " + std::to_string(c.planet));
        // Set before placing, since hit points depend on the planet.
        onServer.controller->planet = onClient.controller->planet = c.planet;
        auto saucer = placeKind(c.name, x += 90.0f, 150.0f);
        for (UfoSaucer* s : {saucer.first, saucer.second}) {
            EXPECT_EQ(s->hitPoints, c.hitPoints);
            EXPECT_EQ(s->maxHitPoints, c.hitPoints);
            EXPECT_EQ(s->points, c.points);
            EXPECT_EQ(s->weakDamageKinds, c.weak);
            EXPECT_EQ(s->resistedDamageKinds, 128u);
            EXPECT_EQ(s->fireIntervalMin, c.fireIntervalMin);
            EXPECT_EQ(s->fireIntervalMax, c.fireIntervalMax);
            // The intact frame is 0 for pilot A, 2 for B and 4 for C.
            EXPECT_EQ(s->pSkin, EffectTools::findSprite("ufoPilot:" + std::to_string(c.intactFrame)));
            EXPECT_EQ(s->lootProbability[c.lootKind], c.lootProbability);
            EXPECT_TRUE(s->bKeyCarrierCandidate);
        }
    }
    // Planet 0 is put back so the last case's setting does not linger.
    onServer.controller->planet = onClient.controller->planet = 0;
}

TEST_F(UfoSaucerTest, TheDomeCracksAtHalfItsHitPointsAndTheSaucerWobblesHarder)
{
    auto saucer = placeKind("UfoPilotB", 0.0f, 150.0f);
    float widest = 0.0f;
    for (int i = 0; i < 16; ++i) {
        frame(FRAME);
        // The wobble is the gap between the drawn rotation and the sequencer's heading; the widest
        // gap over 16 frames is kept.
        widest = std::max(widest, std::abs(saucer.first->rotation.z - saucer.first->getMotionSequencer()->getHeading()));
    }
    EXPECT_LE(widest, UfoSaucer::WOBBLE_INTACT + 1e-4f);
    EXPECT_GT(widest, UfoSaucer::WOBBLE_INTACT * 0.5f);
    EXPECT_EQ(saucer.second->engineLoop.getSound(), Sound::find("engineUfo"));

    // 250 is half of the 500 the first test expects of a UfoPilotB on planet 0, enough to crack
    // the dome.
    hitBoth(saucer, 250, 0, {0.0f, 150.0f, 0.0f});
    frame(FRAME);
    widest = 0.0f;
    for (int i = 0; i < 16; ++i) {
        frame(FRAME);
        widest = std::max(widest, std::abs(saucer.second->rotation.z - saucer.second->getMotionSequencer()->getHeading()));
    }
    for (UfoSaucer* s : {saucer.first, saucer.second}) {
        EXPECT_EQ(s->damageStage, 1);
        // Frame 3 follows pilot B's intact frame 2.
        EXPECT_EQ(s->pSkin, EffectTools::findSprite("ufoPilot:3"));
    }
    EXPECT_LE(widest, UfoSaucer::WOBBLE_DAMAGED + 1e-4f);
    // A cracked dome is expected to wobble more than twice the intact limit, though no wider than
    // WOBBLE_DAMAGED.
    EXPECT_GT(widest, UfoSaucer::WOBBLE_INTACT * 2.0f);
    EXPECT_EQ(saucer.second->engineLoop.getSound(), Sound::find("engineUfoDamaged")) << "the hum turns into a cough";
    EXPECT_EQ(saucer.first->engineLoop.getSound(), nullptr) << "the server stays silent";
}

TEST_F(UfoSaucerTest, AnInvulnerableSaucerStartsNoHumUntilItIsReleased)
{
    auto saucer = placeKind("UfoPilotC", 0.0f, 150.0f);
    use(*server);
    // Set on the server; the client's twin is then checked for its engine sound.
    saucer.first->rpc_local_setInvulnerable(true);
    frames(3, FRAME);
    EXPECT_EQ(saucer.second->engineLoop.getSound(), nullptr);
    use(*server);
    saucer.first->rpc_local_setInvulnerable(false);
    frame(FRAME);
    EXPECT_EQ(saucer.second->engineLoop.getSound(), Sound::find("engineUfo"));
    // Once released, pilot C's twin also shows an overlay sprite.
    EXPECT_NE(static_cast<UfoPilotC*>(saucer.second)->overlaySprite.pSkin, nullptr);
}

TEST_F(UfoSaucerTest, AChickSaucerShotDownOffScreenStillReleasesItsChickAndPropellerThroughTheHoldingNode)
{
    // At y 4000 the saucer is far off screen, so no loot should drop.
    auto saucer = placeKind("UfoPilotB", 100.0f, 4000.0f);
    frame(FRAME);
    // Late enough in the wave for no early-kill bonus.
    onServer.controller->waveStats.flightTime = onClient.controller->waveStats.flightTime = 100.0;
    int scoreBefore = player.first->score.get();
    // The propeller is expected to leave at a right angle to the saucer's rotation, out of its
    // top.
    float turn = saucer.first->rotation.z + PI / 2.0f;
    kill(saucer.first);
    frame(FRAME);
    // 2500 is pilot B's points, read from the client's player after one frame.
    EXPECT_EQ(player.second->score.get() - scoreBefore, 2500);
    for (Side* side : bothSides(onServer, onClient)) {
        EXPECT_TRUE(allOf<UfoSaucer>(side->controller->enemyLayer).empty());
        ASSERT_EQ(parked<Chick>(*side).size(), 1u) << "the chick bails out";
        ASSERT_EQ(parked<UfoProp>(*side).size(), 1u) << "the propeller flies off";
        Chick* chick = parked<Chick>(*side)[0];
        MotionSequencer* sequencer = chick->getMotionSequencer();
        EXPECT_EQ(sequencer->headingMode, MotionSequencer::HEADING_BANK_HALF);
        EXPECT_EQ(sequencer->repeatMode, 2);
        EXPECT_GT(chick->hitPoints, 0);
        UfoProp* prop = parked<UfoProp>(*side)[0];
        EXPECT_NEAR(prop->velocity.x, 100.0f * std::cos(turn), 1.0f);
        EXPECT_NEAR(prop->velocity.y, 100.0f * std::sin(turn), 5.0f) << "out through the top of the saucer, less a frame's fall";
        EXPECT_EQ(prop->hitPoints, 1337);
        EXPECT_EQ(prop->collisionVolumes.countChildren(), 2);
        EXPECT_TRUE(childrenOf(side->controller->pickupLayer).empty()) << "off screen no loot";
    }
    EXPECT_EQ(parked<Chick>(onServer)[0]->objectUID, parked<Chick>(onClient)[0]->objectUID);
}

TEST_F(UfoSaucerTest, AVorlenSaucerReleasesItsVorlenAndTheAlienOneDropsItsCoinOnScreen)
{
    auto vorlenSaucer = placeKind("UfoPilotC", -100.0f, 150.0f);
    auto alienSaucer = placeKind("UfoPilotA", 100.0f, 150.0f);
    frame(FRAME);
    // Both saucers are at y 150, on screen, unlike the chick saucer, so loot may drop.
    kill(vorlenSaucer.first);
    kill(alienSaucer.first);
    frame(FRAME);
    for (Side* side : bothSides(onServer, onClient)) {
        EXPECT_EQ(parked<Vorlen>(*side).size(), 1u);
        EXPECT_EQ(parked<UfoProp>(*side).size(), 2u);
        auto coins = allOf<CollectibleCoin>(side->controller->pickupLayer);
        ASSERT_EQ(coins.size(), 1u) << "the alien's coin";
        // Value 2 matches the COIN_VALUE2 drop that pilot A makes with probability 1.
        EXPECT_EQ(coins[0]->value, 2);
    }
}

TEST_F(UfoSaucerTest, TheWeaponsOfThePilots)
{
    untilPlaying();
    // Zoom scales the bolt speed checked below; it is set back to 1 at the end.
    onServer.controller->zoom = onClient.controller->zoom = 2.0f;
    auto chickSaucer = placeKind("UfoPilotB", -100.0f, 200.0f);
    auto vorlenSaucer = placeKind("UfoPilotC", 100.0f, 200.0f);
    auto alienSaucer = placeKind("UfoPilotA", 0.0f, 250.0f);
    int beams = 0;
    // Counts beam launches instead of making beams, on whichever machine runs the hook.
    UfoPilotA::launchBeam = [&beams](UfoPilotA&, Vector3) { ++beams; };
    frame(FRAME);
    use(*server);
    // B and C fire mode 0; A fires its warning and beam modes separately, and the counts below
    // leave no room for the unknown mode 5 to add a bolt, egg, beam or warning.
    chickSaucer.first->fireShot(chickSaucer.first->position, 0);
    vorlenSaucer.first->fireShot(vorlenSaucer.first->position, 0);
    alienSaucer.first->fireShot(alienSaucer.first->position, UfoPilotA::FIRE_WARNING);
    alienSaucer.first->fireShot(alienSaucer.first->position, UfoPilotA::FIRE_BEAM);
    alienSaucer.first->fireShot(alienSaucer.first->position, 5);
    frame(FRAME);
    for (Side* side : bothSides(onServer, onClient)) {
        auto bolts = allOf<BulletBolt1Cyan>(side->controller->enemyBulletLayer);
        ASSERT_EQ(bolts.size(), 2u);
        // Two bolts PI/16 either side of straight down at 1.5 PI.
        EXPECT_NEAR(bolts[0]->heading, 1.5f * PI - PI / 16.0f, 1e-3f);
        EXPECT_NEAR(bolts[1]->heading, 1.5f * PI + PI / 16.0f, 1e-3f);
        EXPECT_NEAR(bolts[0]->speed, 300.0f, 0.5f) << "150 at zoom 2";
        auto eggs = allOf<Egg>(side->controller->enemyBulletLayer);
        ASSERT_EQ(eggs.size(), 1u) << "one egg at the player";
        Vector3 toShip = ship.first->position - vorlenSaucer.first->position;
        // The egg's heading from its velocity must match the saucer-to-ship direction within 0.2
        // radians.
        EXPECT_NEAR(std::atan2(eggs[0]->velocity.y, eggs[0]->velocity.x), std::atan2(toShip.y, toShip.x), 0.2f);
    }
    // The hook ran once on each machine, server and client.
    EXPECT_EQ(beams, 2) << "the beam is made on every machine";
    EXPECT_EQ(allOf<AttachedBeam>(onClient.controller->backEffectLayer).size(), 1u) << "the warning on the client";
    EXPECT_TRUE(allOf<AttachedBeam>(onServer.controller->backEffectLayer).empty()) << "and only there";
    // 70 frames are about 1.09 s, past the warning's one second.
    frames(70, FRAME);
    EXPECT_TRUE(allOf<AttachedBeam>(onClient.controller->backEffectLayer).empty()) << "it lasts one second";
    onServer.controller->zoom = onClient.controller->zoom = 1.0f;
}

TEST_F(UfoSaucerTest, APropellerSpinsAwayFromLevelFallsAndLeavesTheScreen)
{
    const std::tuple<float, double, float> spins[] = {
        {0.0f, 0.5, -3.0f}, {0.1f, 0.5, 3.1f}, {-0.1f, 1.0, -6.1f}, {-2.0f, 0.0, -2.0f}};
    for (auto [angle, dt, after] : spins)
        EXPECT_NEAR(UfoProp::spunAngle(angle, dt), after, 1e-5f) << angle;

    use(*server);
    // Built by hand on the server and added to the enemy layer, then replicated so the client gets
    // a twin.
    auto* prop = new UfoProp;
    server->registerObject(prop, 0);
    prop->rpc_local_construct({0.0f, 100.0f, 0.0f}, 0.0f, {0.0f, 100.0f, 0.0f});
    prop->rpc_netPostReplicate();
    prop->rpc_local_onLoaded();
    onServer.controller->enemyLayer->rpc_local_addChild(prop);
    toClient();
    use(*server);
    auto* twin = dynamic_cast<UfoProp*>(client->findObject(prop->objectUID));
    ASSERT_NE(twin, nullptr);
    frames(16, FRAME);
    EXPECT_GT(prop->position.y, 100.0f) << "it flies up first";
    EXPECT_LT(prop->rotation.z, 0.0f) << "level, it spins downwards";
    // The twin must stay within 1 of the server's height while both move.
    EXPECT_NEAR(twin->position.y, prop->position.y, 1.0f);
    // A result of -1 would mean the propeller was still there after 600 frames.
    ASSERT_GE(framesUntil([&] { return allOf<UfoProp>(onServer.controller->enemyLayer).empty(); }, 600), 0);
    // One more frame for the removal to reach the client.
    frame(FRAME);
    EXPECT_TRUE(allOf<UfoProp>(onClient.controller->enemyLayer).empty());
}
