#include "engine/KeyCode.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/RuntimeClassManager.h"
#include "game/MyRootObject.h"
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
constexpr int HIT = 2000;
constexpr int HIT_EVERY = 8;
// Twenty waves with their titles, two bosses and the planets' ends.
constexpr int MAX_FRAMES = 64 * 60 * 25;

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

class PlanetsSevenAndEightTest : public WaveSessionFixture {
protected:
    MyRootObject* root() const { return static_cast<MyRootObject*>(server->root); }
};

}

// A player who never dies, with every enemy in the field blasted through the
// server every eighth frame, flies from wave 61 through the mothership, the
// supernova and the apple core, and arrives at wave 81.
TEST_F(PlanetsSevenAndEightTest, FromWaveSixtyOneThroughBothBossesToWaveEightyOne)
{
    std::string missing = missingClasses();
    if (!missing.empty())
        GTEST_SKIP() << "not in this build yet: " << missing;
    startWave(FIRST);
    std::vector<int> flown;
    int frames = 0;
    bool bArrived = runUntil(
        [&] {
            if (gc->state == GameController::STATE_WAVE && (flown.empty() || flown.back() != gc->wave))
                flown.push_back(gc->wave);
            if (++frames % HIT_EVERY == 0)
                damageAllEnemies(HIT);
            // The story pages between the planets are closed as a player taps them away.
            qel->pQelInput->setKeyState(DIK_ESCAPE, root()->contextOverlay && frames % 8 < 2);
            EXPECT_NE(gc->state, GameController::STATE_GAME_OVER);
            EXPECT_NE(gc->state, GameController::STATE_FINAL_TRANSITION);
            return gc->wave == LAST + 1;
        },
        MAX_FRAMES);
    ASSERT_TRUE(bArrived) << "stuck in wave " << gc->wave + 1 << ", flow state " << gc->state;
    std::vector<int> expected;
    for (int wave = FIRST; wave <= LAST; ++wave)
        expected.push_back(wave);
    qel->pQelInput->setKeyState(DIK_ESCAPE, false);
    EXPECT_EQ(flown, expected) << "every wave of the two planets in order";
    frame();
    EXPECT_EQ(seen->wave, LAST + 1);
    EXPECT_EQ(seen->planet, 8);
}
