#include "engine/RuntimeClassManager.h"
#include "game/GameController.h"
#include "support/WaveSessionFixture.h"
#include "waves/Wave.h"
#include "waves/WaveBossAppleCore.h"
#include "waves/WaveBossMorrak.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int FIRST = 60;
constexpr int LAST = 79;
constexpr int BLAST = 2000;
constexpr int HIT_EVERY = 8;
// Twenty waves with their titles, two bosses and the planets' ends.
constexpr int FLIGHT_FRAMES = 64 * 60 * 25;

bool isRegistered(const char* className)
{
    return className && RuntimeClassManager::getInstance().findByCodeName(className) != nullptr;
}

std::string missingClasses()
{
    std::vector<const char*> needed;
    for (int wave = FIRST; wave <= LAST; ++wave)
        needed.push_back(GameController::waveClassName(wave));
    needed.push_back(WaveBossMorrak::CELL_CLASS);
    needed.push_back(WaveBossAppleCore::BOSS_CLASS);
    std::string missing;
    for (const char* name : needed)
        if (!isRegistered(name))
            missing += std::string(missing.empty() ? "" : ", ") + name;
    return missing;
}

using PlanetsSevenAndEightTest = WaveSessionFixture;

}

// A player who never dies, with every enemy in the field blasted and hit
// through the server every eighth frame, flies each planet from its first
// wave through its boss (the mothership, then the apple core) to the planet's
// end; the passage between planets belongs to the campaign's flow.
TEST_F(PlanetsSevenAndEightTest, EachPlanetFromItsFirstWaveThroughItsBoss)
{
    std::string missing = missingClasses();
    if (!missing.empty())
        GTEST_SKIP() << "not in this build yet: " << missing;
    for (int first : {FIRST, FIRST + 10}) {
        SCOPED_TRACE(first + 1);
        startWave(first);
        std::vector<int> flown;
        int frames = 0;
        bool bArrived = runUntil(
            [&] {
                if (gc->state == GameController::STATE_WAVE && (flown.empty() || flown.back() != gc->wave))
                    flown.push_back(gc->wave);
                if (++frames % HIT_EVERY == 0) {
                    damageAllEnemies(BLAST);
                    onServer([&] { hitAll(gc->enemyLayer); });
                }
                EXPECT_NE(gc->state, GameController::STATE_GAME_OVER);
                return gc->wave == first + 10;
            },
            FLIGHT_FRAMES);
        ASSERT_TRUE(bArrived) << "stuck in wave " << gc->wave + 1 << ", flow state " << gc->state;
        std::vector<int> expected;
        for (int wave = first; wave < first + 10; ++wave)
            expected.push_back(wave);
        EXPECT_EQ(flown, expected) << "every wave of the planet in order";
        frame();
        EXPECT_EQ(seen->wave, first + 10);
    }
}
