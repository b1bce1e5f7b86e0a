/*
 * Tests the egg-city boss wave by stepping a server and a client game together through
 * WaveSessionFixture frames and checking that both machines agree. The pure helpers beamAngle and
 * stateAfterCycle are checked on their own. The fixture tests start wave 59, reach into
 * server-only code through onServer, and compare objects on the two roles by objectUID. Some tests
 * force a state first (the warning, a missing ship, a copied cycle count) and then check what each
 * role holds afterwards.
 */
#include "bosses/BossEggCity.h"
#include "enemies/ChickLaunched.h"
#include "enemies/CollectibleGift.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "net/QelNetwork.h"
#include "game/GameController.h"
#include "game/PlayerInfo.h"
#include "player/BulletBolt2Huge.h"
#include "player/BulletTaperElectro.h"
#include "support/ScriptedPilot.h"
#include "support/WaveObjects.h"
#include "support/WaveSessionFixture.h"
#include "text/TextIds.h"
#include "waves/WaveBossEggCity.h"
#include <gtest/gtest.h>
#include <climits>
#include <map>
#include <numbers>
#include <set>
#include <vector>

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// The tests expect waveClassName(59) to be WaveBossEggCity, and a fallen city to move gc->wave on
// to 60.
constexpr int EGG_CITY = 59;
// Frames are counted at 64 per second throughout, as the failure message MAX_FRAMES / 64 shows, so
// this allows 7680 frames, or two minutes.
constexpr int MAX_FRAMES = 64 * 120;
// In the scripted fight a heavy hit lands on every eighth frame once six seconds have passed.
constexpr int HIT_EVERY = 8;
constexpr int HEAVY_HIT = 60000;

class BossEggCityTest : public WaveSessionFixture {
protected:
    // Gives null both before the city appears and after it has fallen; the scripted fight reads
    // null as the city being gone.
    BossEggCity* boss(const NetRole& role)
    {
        auto bosses = livingObjectsOf<BossEggCity>(role);
        return bosses.empty() ? nullptr : bosses.front();
    }
    // Runs the frames, noting each new object of the kind by its id.
    template <class T> void watch(int count, std::set<int>& seenIds, const NetRole& role)
    {
        // Ids go into a set, so an object that stays alive over many frames is counted once.
        for (int i = 0; i < count; ++i) {
            frame();
            for (T* object : livingObjectsOf<T>(role))
                seenIds.insert(object->objectUID);
        }
    }
};

}

TEST(BossEggCityScript, TheFanOpensRightwardsAndEveryFourthCycleEndsWithLasers)
{
    // With offset PI/8 the first and eighth beams are expected at -PI/8 and 3PI/8, a spread of
    // PI/2 over seven steps. With no offset the first beam sits at -PI/4.
    EXPECT_NEAR(BossEggCity::beamAngle(0, PI / 8.0f), -PI / 8.0f, 1e-6f);
    EXPECT_NEAR(BossEggCity::beamAngle(7, PI / 8.0f), 3.0f * PI / 8.0f, 1e-6f);
    EXPECT_NEAR(BossEggCity::beamAngle(0, 0.0f), -PI / 4.0f, 1e-6f);
    // Of cycles 1 to 5, only cycle 4 is followed by the warning that comes before the lasers.
    const int after[] = {BossEggCity::STATE_BOLTS, BossEggCity::STATE_BOLTS, BossEggCity::STATE_BOLTS,
                         BossEggCity::STATE_WARNING, BossEggCity::STATE_BOLTS};
    for (int cycle = 1; cycle <= 5; ++cycle)
        EXPECT_EQ(BossEggCity::stateAfterCycle(cycle), after[cycle - 1]) << cycle;
}

TEST_F(BossEggCityTest, TheCityDriftsInFromTheLeftOnAZoomedFieldAlikeOnBothMachines)
{
    // The wave class is checked by number before the wave starts, so a wrong mapping fails here
    // and not later as a missing boss.
    ASSERT_STREQ(GameController::waveClassName(EGG_CITY), "WaveBossEggCity");
    startWave(EGG_CITY);
    // Each controller must set up the same boss wave: zoomed, scrolling at angle PI, with boss
    // music.
    for (GameController* controller : {gc, seen}) {
        Wave* wave = controller->currentWave;
        ASSERT_NE(wave, nullptr);
        EXPECT_EQ(wave->titleText, textid::WAVEBOSSEGGCITY);
        EXPECT_TRUE(wave->bBoss);
        EXPECT_EQ(wave->zoom, WaveBossEggCity::ZOOMED);
        EXPECT_FLOAT_EQ(wave->scrollAngle, PI);
        EXPECT_EQ(wave->music, Wave::MUSIC_BOSS_FIGHT);
    }
    BossEggCity* city = boss(*server);
    BossEggCity* copy = boss(*client);
    ASSERT_NE(city, nullptr);
    ASSERT_NE(copy, nullptr);
    // The client copy must share the server's objectUID; the id-set comparisons in later tests
    // depend on this.
    EXPECT_EQ(copy->objectUID, city->objectUID);
    EXPECT_EQ(city->hitPoints, BossEggCity::HIT_POINTS);
    EXPECT_EQ(copy->hitPoints, BossEggCity::HIT_POINTS);
    EXPECT_EQ(city->points, BossEggCity::POINTS);
    EXPECT_TRUE(city->bEssential);
    EXPECT_TRUE(city->bCounted);
    EXPECT_FLOAT_EQ(copy->scale.x, WaveBossEggCity::ZOOMED);
    EXPECT_EQ(city->collisionVolumes.countChildren(), 2);
    FloatRect field = gc->getPlayfieldRect();
    float w = field.x1 - field.x0;
    EXPECT_LT(city->position.x, field.x0) << "it starts off the left edge";
    // After twelve seconds (768 frames) the city must sit between 0.45 and 0.25 field widths left
    // of x = 0, with 20 units of slack at each end.
    for (int i = 0; i < 64 * 12; ++i)
        frame();
    EXPECT_GT(city->position.x, -0.45f * w - 20.0f);
    EXPECT_LT(city->position.x, -0.25f * w + 20.0f);
}

// From its entry: six volleys of five chicks, then five aimed huge bolts at
// the ship, then the next volleys; the client holds the same chicks.
TEST_F(BossEggCityTest, ChickVolleysAreFollowedByAimedBolts)
{
    startWave(EGG_CITY);
    std::set<int> chicks;
    std::set<int> copies;
    // 5.5 seconds is 352 frames, long enough for the six volleys of five.
    for (int i = 0; i < static_cast<int>(64 * 5.5); ++i) {
        frame();
        for (ChickLaunched* chick : livingObjectsOf<ChickLaunched>(*server))
            chicks.insert(chick->objectUID);
        for (ChickLaunched* chick : livingObjectsOf<ChickLaunched>(*client))
            copies.insert(chick->objectUID);
    }
    // The count must be 30 distinct chicks, and the client must hold the same ids, one for one.
    EXPECT_EQ(chicks.size(), 30u);
    EXPECT_EQ(copies, chicks);
    BossEggCity* city = boss(*server);
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(city->cycleCount, 1);
    EXPECT_EQ(boss(*client)->cycleCount, 1);
    std::set<int> bolts;
    // The following four seconds (256 frames) must bring five distinct bolts, with the city back
    // in the bolt state.
    watch<BulletBolt2Huge>(64 * 4, bolts, *server);
    EXPECT_EQ(bolts.size(), 5u);
    EXPECT_EQ(city->state, BossEggCity::STATE_BOLTS);
}

// Without a ship to aim at, a bolt is not fired; the city goes on.
// A copy may carry any cycle count: one far beyond a fight keeps its place in
// the laser cycle and leaves room to count on.
TEST_F(BossEggCityTest, ACopiedCycleCountFarAheadKeepsItsPhaseAndRoomToCount)
{
    startWave(EGG_CITY);
    ASSERT_TRUE(runUntil([&] { return boss(*server) && boss(*client); }, 64 * 10));
    BossEggCity* city = boss(*server);
    BossEggCity* copy = boss(*client);
    // INT_MAX and INT_MAX - 2 test counts near overflow, and 7 is a count a fight can reach; 7
    // goes last because the check after the loop reads it.
    for (int count : {INT_MAX, INT_MAX - 2, 7}) {
        SCOPED_TRACE(count);
        // The server's count is swapped in only while the packet is written and then restored, so
        // the server city keeps its own count.
        Packet packet(Packet::PACKET_NETWORK, -1);
        onServer([&] {
            int kept = city->cycleCount;
            city->cycleCount = count;
            city->netCopy(&packet);
            city->cycleCount = kept;
        });
        packet.rewindToRead();
        // THEROLE is set to the client while the copy reads and is then restored, so netCopy reads
        // as the client would.
        NetRole* previous = qel->pQelNetwork->THEROLE;
        qel->pQelNetwork->THEROLE = client;
        copy->netCopy(&packet);
        qel->pQelNetwork->THEROLE = previous;
        EXPECT_FALSE(packet.hasError());
        EXPECT_EQ(copy->cycleCount % BossEggCity::LASER_CYCLE, count % BossEggCity::LASER_CYCLE);
        EXPECT_LE(copy->cycleCount, BossEggCity::MAX_CYCLE_COUNT);
    }
    EXPECT_EQ(copy->cycleCount, 7) << "a count a fight can reach is kept";
}

TEST_F(BossEggCityTest, ABoltWithNoShipToAimAtIsNotFired)
{
    startWave(EGG_CITY);
    BossEggCity* city = boss(*server);
    ASSERT_NE(city, nullptr);
    // The ship is cleared only around the fire call and restored before the frame, so only the
    // missing target at fire time is tested. Neither role may then hold a bolt.
    QelBase* ship = player->ship.target;
    player->ship.target = nullptr;
    onServer([&] { city->rpc_local_fire(city->position, BossEggCity::FIRE_BOLT); });
    player->ship.target = ship;
    frame();
    EXPECT_TRUE(livingObjectsOf<BulletBolt2Huge>(*server).empty());
    EXPECT_TRUE(livingObjectsOf<BulletBolt2Huge>(*client).empty());
}

// The lasers leave the point saved with the warning, along the fan, on every machine.
TEST_F(BossEggCityTest, LasersFollowTheWarningFanFromWhereItShowed)
{
    startWave(EGG_CITY);
    BossEggCity* city = boss(*server);
    ASSERT_NE(city, nullptr);
    // The warning is forced on the server at time 0; after one frame the saved origin and fan
    // offset are read.
    onServer([&] { city->gotoState(BossEggCity::STATE_WARNING, 0.0); });
    frame();
    Vector3 origin = city->beamOrigin;
    EXPECT_FLOAT_EQ(city->fanOffset, PI / 8.0f);
    // These 66 frames let the lasers fire. Each role must then hold eight lasers, whose headings
    // follow beamAngle in the order they are returned.
    for (int i = 0; i < 66; ++i)
        frame();
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        std::vector<BulletTaperElectro*> lasers = livingObjectsOf<BulletTaperElectro>(*role);
        ASSERT_EQ(lasers.size(), 8u);
        for (int i = 0; i < 8; ++i)
            EXPECT_NEAR(lasers[size_t(i)]->heading, BossEggCity::beamAngle(i, PI / 8.0f), 1e-4f) << i;
    }
    // The first laser must be within one unit, in x, of the origin saved with the warning.
    EXPECT_NEAR(livingObjectsOf<BulletTaperElectro>(*server).front()->position.x, origin.x, 1.0f);
}

// The pilot keeps level with the city and fires; the server adds heavy hits
// in its name. The city falls, every enemy bullet with it, five gifts land
// round it and the planet's last wave ends.
TEST_F(BossEggCityTest, AScriptedPlayerBringsTheCityDown)
{
    startWave(EGG_CITY);
    BossEggCity* city = boss(*server);
    ASSERT_NE(city, nullptr);
    ScriptedPilot pilot;
    std::set<int> gifts;
    int scoreBefore = player->score.get();
    Vector3 lastSeen;
    int f = 0;
    // The loop stops when the wave number moves on or when MAX_FRAMES run out.
    for (; f < MAX_FRAMES && gc->wave == EGG_CITY; ++f) {
        auto* ship = static_cast<GameObject*>(player->ship.get());
        BossEggCity* alive = boss(*server);
        // lastSeen keeps the last known position after the city is gone, so gifts dropped as it
        // falls are measured against where it fell.
        if (alive)
            lastSeen = alive->position;
        if (ship && alive)
            pilot.fly(ship->position, alive->position);
        // Hits start after frame 384 and are credited to the ship, so the player's score should
        // rise by at least POINTS.
        if (f % HIT_EVERY == 0 && ship && alive && f > 64 * 6)
            onServer([&] { alive->damage(ship, HEAVY_HIT, 0, alive->position.x, alive->position.y, 0.0f, nullptr); });
        frame();
        for (CollectibleGift* gift : livingObjectsOf<CollectibleGift>(*server))
            if (gifts.insert(gift->objectUID).second) {
                EXPECT_LE(std::abs(gift->position.x - lastSeen.x), 150.0f * WaveBossEggCity::ZOOMED + 50.0f);
            }
        // Once the city is gone, no chick may remain on the server.
        if (!alive) {
            EXPECT_TRUE(livingObjectsOf<ChickLaunched>(*server).empty());
        }
    }
    pilot.land();
    EXPECT_EQ(gc->wave, EGG_CITY + 1) << "the city fell within " << MAX_FRAMES / 64 << " s";
    EXPECT_EQ(gifts.size(), static_cast<size_t>(BossEggCity::GIFTS));
    EXPECT_GE(player->score.get(), scoreBefore + BossEggCity::POINTS);
}
