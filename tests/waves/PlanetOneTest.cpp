#include "engine/RuntimeClassManager.h"
#include "game/GameController.h"
#include "support/WaveSessionFixture.h"
#include "waves/Wave.h"
#include "waves/WaveBossSuperChick.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int PLANET_WAVES = 10;
constexpr int BLAST = 2000;
constexpr int HIT_EVERY = 8;
// Ten waves with their titles, the boss's entrance and the planet's end.
constexpr int FLIGHT_FRAMES = 64 * 60 * 20;

bool isRegistered(const char* className)
{
    return className &&
           RuntimeClassManager::getInstance().findByCodeName(className) != nullptr;
}

// The classes the first planet needs that this build lacks.
std::string missingClasses()
{
    std::vector<const char*> needed;
    for (int wave = 0; wave < PLANET_WAVES; ++wave)
        needed.push_back(GameController::waveClassName(wave));
    needed.push_back(WaveBossSuperChick::BOSS_CLASS);
    needed.push_back(WaveBossSuperChick::ASTRONAUT_CLASS);
    std::string missing;
    for (const char* name : needed)
        if (!isRegistered(name))
            missing += std::string(missing.empty() ? "" : ", ") + name;
    return missing;
}

using PlanetOneTest = WaveSessionFixture;

}

// A player who never dies, with every enemy in the field shot through the
// server every eighth frame, flies the first planet from the story pages to
// the boss's death and arrives at the second planet's story pages.
TEST_F(PlanetOneTest, FromTheFirstWaveThroughTheBossToTheSecondPlanet)
{
    std::string missing = missingClasses();
    if (!missing.empty())
        GTEST_SKIP() << "not in this build yet: " << missing;
    std::vector<int> flown;
    int frames = 0;
    bool bArrived = runUntil(
        [&] {
            if (gc->state == GameController::STATE_WAVE && (flown.empty() || flown.back() != gc->wave))
                flown.push_back(gc->wave);
            if (++frames % HIT_EVERY == 0)
                damageAllEnemies(BLAST);
            EXPECT_NE(gc->state, GameController::STATE_GAME_OVER);
            EXPECT_NE(gc->state, GameController::STATE_FINAL_TRANSITION);
            return gc->planet == 1 && gc->state == GameController::STATE_PLANET_INTRO;
        },
        FLIGHT_FRAMES);
    ASSERT_TRUE(bArrived) << "stuck in wave " << gc->wave + 1 << ", flow state " << gc->state;
    std::vector<int> expected;
    for (int wave = 0; wave < PLANET_WAVES; ++wave)
        expected.push_back(wave);
    EXPECT_EQ(flown, expected) << "every wave of the planet in order";
    frame();
    EXPECT_EQ(seen->planet, 1);
    EXPECT_EQ(seen->wave, PLANET_WAVES);
}
