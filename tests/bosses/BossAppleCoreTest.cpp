/*
 * Tests the apple-core boss wave on a linked server and client session. The first test checks, in
 * isolation, the wave's ring geometry, its barrier classes and the core's animation frame lookup.
 * The session tests start wave 79 and check: that both machines build the core inside its barrier
 * rings; the timing of the core's three-bolt bursts; the damage cap and firing with no ship; the
 * satellites it drops when killed with barriers left; and a scripted player killing it.
 * SafeBox::makeSatellite is a shared static hook that the fixture can wrap to count satellites and
 * always restores in TearDown.
 */
#include "bosses/BossAppleCore.h"
#include "enemies/Barrier.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/SafeBox.h"
#include "engine/NetRole.h"
#include "game/GameController.h"
#include "game/PathTrack.h"
#include "game/PlayerInfo.h"
#include "player/BulletBolt2.h"
#include "support/ScriptedPilot.h"
#include "support/WaveObjects.h"
#include "support/WaveSessionFixture.h"
#include "text/TextIds.h"
#include "waves/WaveBossAppleCore.h"
#include <gtest/gtest.h>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// The campaign wave number that holds the apple-core boss.
constexpr int APPLE_CORE = 79;
// 120 seconds at 64 frames a second, the limit for the scripted fight.
constexpr int MAX_FRAMES = 64 * 120;
// A hit every 8 frames gives eight hits a second.
constexpr int HIT_EVERY = 8;

class BossAppleCoreTest : public WaveSessionFixture {
protected:
    // The counting hook captures this, so leaving it installed would call into a destroyed fixture
    // in later tests.
    void TearDown() override
    {
        SafeBox::makeSatellite = defaultSatellites;
        WaveSessionFixture::TearDown();
    }
    BossAppleCore* core(const NetRole& role)
    {
        // Null once the core is dead or removed, which the kill test relies on for the client.
        auto cores = livingObjectsOf<BossAppleCore>(role);
        return cores.empty() ? nullptr : cores.front();
    }
    int expectedBarriers() const
    {
        // Sums the barrier count of every ring, sized to the field's width at the wave's zoom, as
        // the wave itself lays them out.
        FloatRect field = gc->getPlayfieldRect();
        int count = 0;
        for (int i = 0; i < WaveBossAppleCore::RINGS; ++i)
            count += WaveBossAppleCore::barriersOn(WaveBossAppleCore::ringOf(i, field.x1 - field.x0),
                                                   WaveBossAppleCore::ZOOMED);
        return count;
    }
    void countSatellites()
    {
        // Wraps rather than replaces the hook, so satellites are still made and only counted.
        SafeBox::makeSatellite = [this](int type, Vector3 at) {
            ++satellites;
            return defaultSatellites(type, at);
        };
    }

    int satellites = 0;
    // Captured when the fixture is built, before any test swaps the hook, so TearDown and the
    // wrapper both reach the original.
    std::function<GameObject*(int, Vector3)> defaultSatellites = SafeBox::makeSatellite;
};

}

TEST(BossAppleCoreRings, FromAQuarterCircleFacingLeftToAWholeOne)
{
    // With width 1600 the outer ring's radius is 0.75 × w = 1200, and the inner one at index 7 is
    // 100.
    const float w = 1600.0f;
    WaveBossAppleCore::Ring outer = WaveBossAppleCore::ringOf(0, w);
    EXPECT_FLOAT_EQ(outer.radius, 1200.0f);
    EXPECT_FLOAT_EQ(outer.from, 3.0f * PI / 4.0f);
    EXPECT_FLOAT_EQ(outer.to, 5.0f * PI / 4.0f);
    WaveBossAppleCore::Ring inner = WaveBossAppleCore::ringOf(7, w);
    EXPECT_FLOAT_EQ(inner.radius, 100.0f);
    EXPECT_NEAR(inner.from, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(inner.to, 2.0f * PI);
    // A quarter circle of radius 1200 holds 9 barriers 200 apart; the whole
    // circle of radius 100 three.
    EXPECT_EQ(WaveBossAppleCore::barriersOn(outer, 2.0f), 9);
    EXPECT_EQ(WaveBossAppleCore::barriersOn(inner, 2.0f), 3);
    EXPECT_EQ(WaveBossAppleCore::barriersOn(WaveBossAppleCore::Ring{10.0f, 0.0f, 1.0f}, 2.0f), 0);
    // The kinds run up to BarrierApplecore at index 3 and back down, mirrored around it.
    const char* kinds[] = {"Barrier1", "Barrier2", "Barrier3", "BarrierApplecore", "Barrier3", "Barrier2", "Barrier1"};
    for (int k = 0; k < 7; ++k)
        EXPECT_STREQ(WaveBossAppleCore::barrierClass(k), kinds[k]) << k;
    // frameAt scales progress by the frame count and clamps: 0.99 × 8 = 7.92 → 7, and 1.0 × 8 = 8
    // is held at the last frame, 7.
    EXPECT_EQ(BossAppleCore::frameAt(0.0f, 8), 0);
    EXPECT_EQ(BossAppleCore::frameAt(0.99f, 8), 7);
    EXPECT_EQ(BossAppleCore::frameAt(1.0f, 8), 7);
}

TEST_F(BossAppleCoreTest, TheCoreSitsInItsRingsOfBarriersAlikeOnBothMachines)
{
    ASSERT_STREQ(GameController::waveClassName(APPLE_CORE), "WaveBossAppleCore");
    startWave(APPLE_CORE);
    // The wave's settings must match on the server's controller and on the one the client sees.
    for (GameController* controller : {gc, seen}) {
        Wave* wave = controller->currentWave;
        ASSERT_NE(wave, nullptr);
        EXPECT_EQ(wave->titleText, textid::WAVEBOSSAPPLECORE);
        EXPECT_TRUE(wave->bBoss);
        EXPECT_TRUE(wave->bCleanSweep);
        EXPECT_EQ(wave->zoom, WaveBossAppleCore::ZOOMED);
        EXPECT_FLOAT_EQ(wave->scrollAngle, 0.0f);
    }
    int barriers = expectedBarriers();
    // A floor that catches a layout which builds only a few barriers.
    EXPECT_GT(barriers, 20);
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        EXPECT_EQ(livingObjectsOf<Barrier>(*role).size(), static_cast<size_t>(barriers));
        // One path track per ring on each machine.
        EXPECT_EQ(livingObjectsOf<BossAppleCore>(*role).size(), 1u);
        EXPECT_EQ(livingObjectsOf<PathTrack>(*role).size(), static_cast<size_t>(WaveBossAppleCore::RINGS));
        for (Barrier* barrier : livingObjectsOf<Barrier>(*role)) {
            // Barriers are non-essential, so the core alone keeps the wave running.
            EXPECT_FALSE(barrier->bEssential);
            EXPECT_TRUE(barrier->bNonEssential);
        }
    }
    BossAppleCore* boss = core(*server);
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->bEssential);
    EXPECT_EQ(boss->hitPoints, BossAppleCore::HIT_POINTS);
    EXPECT_FLOAT_EQ(boss->scale.x, WaveBossAppleCore::ZOOMED);
    auto* group = static_cast<EnemyGroup*>(boss->group.get());
    ASSERT_NE(group, nullptr);
    // The core's group holds every barrier plus the core itself.
    EXPECT_EQ(group->countChildren(), barriers + 1);
    // Twenty seconds of frames to let the core glide into place.
    for (int i = 0; i < 64 * 20; ++i)
        frame();
    FloatRect field = gc->getPlayfieldRect();
    EXPECT_GT(boss->position.x, 0.0f) << "the core glides in to the right of the field";
    EXPECT_LT(boss->position.x, field.x1 * 1.5f);
}

// No shot before 20 s; then bursts of three a quarter second apart, the
// next burst three seconds after the last shot.
TEST_F(BossAppleCoreTest, BurstsOfThreeAimedBoltsFromTwentySeconds)
{
    startWave(APPLE_CORE);
    // emplace keeps only the first frame each bolt is seen. The times come out in object-id order,
    // and the gap checks read them as firing order.
    std::map<int, double> firstSeen;
    for (int f = 0; f < 64 * 25; ++f) {
        frame();
        for (BulletBolt2* bolt : livingObjectsOf<BulletBolt2>(*server))
            firstSeen.emplace(bolt->objectUID, f * FRAME);
    }
    std::vector<double> times;
    for (const auto& [id, t] : firstSeen)
        times.push_back(t);
    // 25 seconds hold two bursts: about 20.0, 20.25, 20.5, then 23.5, 23.75 and 24.0.
    ASSERT_EQ(times.size(), 6u);
    // The core's first tick came with the frames that built the wave.
    EXPECT_NEAR(times[0], 20.0, 0.25);
    const double gaps[] = {0.25, 0.25, 3.0, 0.25, 0.25};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(times[size_t(i) + 1] - times[size_t(i)], gaps[i], 2.5 * FRAME) << i;
}

TEST_F(BossAppleCoreTest, NoHitTakesMoreThanFiveThousandAndNoShipMeansNoShot)
{
    startWave(APPLE_CORE);
    BossAppleCore* boss = core(*server);
    ASSERT_NE(boss, nullptr);
    // Ten million is far past the cap, so hit points fall by exactly MAX_DAMAGE.
    onServer([&] { boss->damage(nullptr, 10000000, 0, boss->position.x, boss->position.y, 0.0f, nullptr); });
    EXPECT_EQ(boss->hitPoints, BossAppleCore::HIT_POINTS - BossAppleCore::MAX_DAMAGE);
    QelBase* ship = player->ship.target;
    // With no ship to aim at, a fire call must make no bolt. The ship is put back at once so later
    // frames still see it.
    player->ship.target = nullptr;
    onServer([&] { boss->rpc_local_fire(boss->position, 0); });
    player->ship.target = ship;
    frame();
    EXPECT_TRUE(livingObjectsOf<BulletBolt2>(*server).empty());
}

TEST_F(BossAppleCoreTest, KillingTheCoreBehindItsBarriersGivesThreeSatellites)
{
    for (bool bBarriersLeft : {true, false}) {
        SCOPED_TRACE(bBarriersLeft);
        satellites = 0;
        // Reinstalled on each pass with the count reset, so each case counts only its own
        // satellites.
        countSatellites();
        startWave(APPLE_CORE);
        if (!bBarriersLeft) {
            onServer([&] {
                for (Barrier* barrier : livingObjectsOf<Barrier>(*server))
                    barrier->rpc_local_destroy(nullptr);
            });
            // Two frames let the destroyed barriers leave both machines before the core is killed.
            frame();
            frame();
        }
        BossAppleCore* boss = core(*server);
        ASSERT_NE(boss, nullptr);
        onServer([&] { boss->rpc_local_destroy(nullptr); });
        frame();
        // Satellites drop only when the core dies while barriers still stand.
        EXPECT_EQ(satellites, bBarriersLeft ? BossAppleCore::SATELLITES : 0);
        EXPECT_EQ(core(*client), nullptr);
        // The barriers leave once no essential enemy is left, and the wave ends.
        ASSERT_TRUE(runUntil([&] { return gc->wave == APPLE_CORE + 1; }, 64 * 10));
    }
}

// The pilot lines up with the core and fires; the server adds hits in its
// name. The core falls and the planet's last wave ends.
TEST_F(BossAppleCoreTest, AScriptedPlayerShootsTheCore)
{
    startWave(APPLE_CORE);
    ScriptedPilot pilot;
    int scoreBefore = player->score.get();
    // Stops as soon as the wave changes, or after MAX_FRAMES.
    for (int f = 0; f < MAX_FRAMES && gc->wave == APPLE_CORE; ++f) {
        auto* ship = static_cast<GameObject*>(player->ship.get());
        BossAppleCore* boss = core(*server);
        if (ship && boss)
            pilot.fly(ship->position, boss->position);
        // Each hit is credited to the ship, so the kill's points go to the player's score.
        if (f % HIT_EVERY == 0 && ship && boss)
            onServer([&] { boss->damage(ship, BossAppleCore::MAX_DAMAGE, 0, boss->position.x, boss->position.y, 0.0f,
                                        nullptr); });
        frame();
    }
    // Releases whatever input the pilot holds so it does not carry into later code.
    pilot.land();
    EXPECT_EQ(gc->wave, APPLE_CORE + 1) << "the core fell within " << MAX_FRAMES / 64 << " s";
    EXPECT_GE(player->score.get(), scoreBefore + BossAppleCore::POINTS);
}
