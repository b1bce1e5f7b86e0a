#include "engine/RuntimeClassManager.h"
#include "game/GameController.h"
#include "support/WaveSessionFixture.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Campaign indices of waves 41 to 60, the fifth and sixth planets.
constexpr int FIRST = 40;
constexpr int LAST = 59;
constexpr int BLAST = 2000;
constexpr int HIT_EVERY = 8;
constexpr int CAMPAIGN_FRAMES = 64 * 60 * 40;

bool isRegistered(int wave)
{
    const char* name = GameController::waveClassName(wave);
    return name && RuntimeClassManager::getInstance().findByCodeName(name) != nullptr;
}

using PlanetsFiveAndSixTest = WaveSessionFixture;

}

// A player who never dies, with every enemy in the field shot through the
// server every eighth frame, flies waves 41 to 60; a wave whose class this
// build lacks yet (a boss, or another team's formation) is passed over by
// setting the wave index. The campaign moves past every wave it flies.
TEST_F(PlanetsFiveAndSixTest, TheCampaignMovesPastEveryWaveOfBothPlanets)
{
    std::vector<int> flown;
    std::vector<int> expected;
    std::string skipped;
    for (int wave = FIRST; wave <= LAST; ++wave) {
        if (isRegistered(wave))
            expected.push_back(wave);
        else
            skipped += std::to_string(wave + 1) + " ";
    }
    auto goTo = [&](int wave) {
        onServer([&] {
            gc->rpc_local_setWave(wave);
            gc->gotoState(GameController::STATE_WAVE_START, 0.0);
        });
    };
    goTo(FIRST);
    int frames = 0;
    bool bDone = runUntil(
        [&] {
            if (gc->wave > LAST)
                return true;
            if (!isRegistered(gc->wave)) {
                if (gc->wave == LAST)
                    return true;
                goTo(gc->wave + 1);
            }
            if (gc->state == GameController::STATE_WAVE && (flown.empty() || flown.back() != gc->wave))
                flown.push_back(gc->wave);
            if (++frames % HIT_EVERY == 0)
                damageAllEnemies(BLAST);
            EXPECT_NE(gc->state, GameController::STATE_GAME_OVER);
            EXPECT_NE(gc->state, GameController::STATE_FINAL_TRANSITION);
            return false;
        },
        CAMPAIGN_FRAMES);
    ASSERT_TRUE(bDone) << "stuck in wave " << gc->wave + 1 << ", flow state " << gc->state;
    EXPECT_EQ(flown, expected) << "passed over, not in this build: " << skipped;
    frame();
    EXPECT_GE(seen->wave, LAST);
}
