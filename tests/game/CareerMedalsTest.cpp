/*
 * Tests CareerMedals: earned turns the wave, star system and game Statistics, two end-of-scope
 * flags and a difficulty into a bitmask with one bit per medal, and award adds one to the
 * profile's count for each medal bit set. The first test is a table of cases, each filling default
 * records and naming the exact mask expected. The second checks that award ignores bits at or past
 * COUNT and returns the number of medals it counted.
 */
#include "app/ProfileData.h"
#include "app/Statistics.h"
#include "game/CareerMedals.h"
#include <functional>
#include <gtest/gtest.h>

namespace {
using M = CareerMedals;
// Medal index to mask bit; defined only for indices 0 to 31.
constexpr uint32_t bit(int medal) { return 1u << medal; }
// A star system without deaths, missiles or satellites (and without power-ups).
constexpr uint32_t CLEAN_PLANET = bit(M::PLANETNODEATHS) | bit(M::PLANETNOMISSILES) | bit(M::PLANETNOSATELLITES);
constexpr uint32_t CLEAN_GAME = bit(M::GAMENOMISSILES) | bit(M::GAMENOSATELLITES) | bit(M::GAMENODEATHS);

// One set of records for each scope earned reads.
struct Records {
    Statistics wave;
    Statistics planet;
    Statistics game;
};

// fill sets records; the two flags and the difficulty are passed to earned as they stand, and
// expected is the exact mask.
struct Case {
    const char* name;
    std::function<void(Records&)> fill;
    bool bPlanetEnd;
    bool bGameEnd;
    int difficulty;
    uint32_t expected;
};
}

TEST(CareerMedalsTest, WhichMedalsARecordEarns)
{
    // Thresholds shown by neighbouring cases: 9 of 10 coins earns, but 9 of 9 does not, so too few
    // coins earn nothing; 90 of 100 hits earns and 89 does not; a multikill of 30 earns and 29
    // does not.
    const Case cases[] = {
        {"nothing happened in a wave", [](Records&) {}, false, false, 0, 0},
        {"10 coins, 9 taken", [](Records& r) { r.wave.coinsSpawned.set(10); r.wave.coinsCollected.set(9); },
         false, false, 0, bit(M::WAVE90COINS)},
        {"9 coins, 9 taken", [](Records& r) { r.wave.coinsSpawned.set(9); r.wave.coinsCollected.set(9); },
         false, false, 0, 0},
        {"100 shots, 90 hits", [](Records& r) { r.wave.shotsFired.set(100); r.wave.shotsImpacted.set(90); },
         false, false, 0, bit(M::WAVE90ACCURACY)},
        {"100 shots, 89 hits", [](Records& r) { r.wave.shotsFired.set(100); r.wave.shotsImpacted.set(89); },
         false, false, 0, 0},
        {"10 food, 10 eaten", [](Records& r) { r.wave.foodSpawned.set(10); r.wave.foodCollected.set(10); },
         false, false, 0, bit(M::WAVE90FOOD)},
        {"multikill of 30", [](Records& r) { r.wave.largestMultikill.set(30); }, false, false, 0, bit(M::WAVE30MULTIKILL)},
        {"multikill of 29", [](Records& r) { r.wave.largestMultikill.set(29); }, false, false, 0, 0},
        {"star system medals wait for its end",
         [](Records& r) {
             // Records that would earn star system medals, but without the planet end flag no such
             // medal is given.
             r.planet.powerupsSpawned.set(3);
             r.planet.enemiesSpawned.set(10);
             r.planet.enemiesKilled.set(10);
         },
         false, false, 0, 0},
        {"clean star system", [](Records&) {}, true, false, 0, CLEAN_PLANET},
        {"power-ups appeared, none taken", [](Records& r) { r.planet.powerupsSpawned.set(3); }, true, false, 0,
         CLEAN_PLANET | bit(M::PLANETNOPOWERUPS)},
        {"power-ups taken", [](Records& r) { r.planet.powerupsSpawned.set(3); r.planet.powerupsCollected.set(1); },
         true, false, 0, CLEAN_PLANET},
        {"9 of 10 enemies killed, a life lost, a missile and a satellite shot",
         [](Records& r) {
             // Each value breaks one clean medal; 9 of 10 kills is 90 percent and still earns the
             // kill ratio medal.
             r.planet.enemiesSpawned.set(10);
             r.planet.enemiesKilled.set(9);
             r.planet.livesLost.set(1);
             r.planet.missilesUsed.set(1);
             r.planet.satelliteShotsFired.set(1);
         },
         true, false, 0, bit(M::PLANET90KILLRATIO)},
        {"won on superstar hero without missiles",
         [](Records& r) {
             // Lives lost and satellite shots break those medals for both the system and the game;
             // with no missiles used both no-missile medals remain, and 120 waves flown earns the
             // difficulty 2 trophy.
             r.game.wavesFlown.set(120);
             r.game.livesLost.set(2);
             r.game.satelliteShotsFired.set(50);
             r.planet.livesLost.set(2);
             r.planet.satelliteShotsFired.set(50);
         },
         true, true, 2, bit(M::PLANETNOMISSILES) | bit(M::GAMENOMISSILES) | bit(M::WINDIFFICULTY2)},
        {"won on rookie, flawless", [](Records& r) { r.game.wavesFlown.set(119); }, true, true, 0,
         CLEAN_PLANET | CLEAN_GAME | bit(M::WINDIFFICULTY0)},
        {"won on veteran after too few waves", [](Records& r) { r.game.wavesFlown.set(118); }, true, true, 1,
         CLEAN_PLANET | bit(M::WINDIFFICULTY1)},
        {"no trophy for a difficulty out of range", [](Records& r) { r.game.wavesFlown.set(120); }, false, true, 7,
         CLEAN_GAME},
    };
    for (const Case& c : cases) {
        Records r;
        c.fill(r);
        // Fresh records for each case, so no case sees another's values.
        EXPECT_EQ(M::earned(r.wave, r.planet, r.game, c.bPlanetEnd, c.bGameEnd, c.difficulty), c.expected) << c.name;
    }
}

TEST(CareerMedalsTest, AwardsCountIntoTheProfile)
{
    ProfileData profile;
    profile.medalCounts[M::WAVE90COINS].set(4);
    // Bits COUNT and 31 lie past the last medal, so only the two real medals are counted and award
    // returns 2.
    uint32_t medals = bit(M::WAVE90COINS) | bit(M::WINDIFFICULTY2) | bit(M::COUNT) | bit(31);
    EXPECT_EQ(M::award(profile, medals), 2) << "bits past the last medal are no medals";
    EXPECT_EQ(M::award(profile, 0), 0);
    for (int i = 0; i < M::COUNT; ++i) {
        // The coin medal goes from its preset 4 to 5; every other count stays 0 except the one
        // trophy.
        int expected = i == M::WAVE90COINS ? 5 : i == M::WINDIFFICULTY2 ? 1 : 0;
        EXPECT_EQ(profile.medalCounts[i].get(), expected) << "medal " << i;
    }
}
