#include "effects/OverlayStack.h"
#include "engine/KeyCode.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/RuntimeClassManager.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "support/WaveSessionFixture.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Campaign indices, one less than the waves' numbers: waves 11 to 24.
constexpr int FIRST = 10;
constexpr int LAST = 23;
constexpr int CRAB = 19;
constexpr int BLAST = 2000;
constexpr int HIT_EVERY = 8;
constexpr int FLIGHT_FRAMES = 64 * 60 * 20;

bool isRegistered(const char* className)
{
    return className && RuntimeClassManager::getInstance().findByCodeName(className) != nullptr;
}

using CampaignPlanetTwoTest = WaveSessionFixture;

}

// A player who never dies, with every enemy in the field shot through the
// server every eighth frame, flies from wave 11 to the end of wave 24: every
// wave starts, is built on both machines and gives way to the next, across
// the crab boss and into the third planet. Until the crab is in this build
// the flow is taken past wave 20 as the boss's end takes it. (The frame budget
// and the blast's strength are named apart from the fixture's MAX_FRAMES and
// HIT, which a test body would otherwise see first: the flight then ran out of
// the fixture's 240 s in the middle of wave 22.)
TEST_F(CampaignPlanetTwoTest, FromWaveElevenThroughWaveTwentyFour)
{
    for (int wave = FIRST; wave <= LAST; ++wave) {
        if (wave != CRAB) {
            ASSERT_TRUE(isRegistered(GameController::waveClassName(wave))) << GameController::waveClassName(wave);
        }
    }
    bool bCrab = isRegistered(GameController::waveClassName(CRAB));
    onServer([&] {
        gc->rpc_local_setWave(FIRST);
        gc->gotoState(GameController::STATE_WAVE_START, 0.0);
    });
    std::vector<int> flown;
    std::vector<int> seenThere;
    int frames = 0;
    bool bPast = runUntil(
        [&] {
            if (gc->state == GameController::STATE_WAVE && (flown.empty() || flown.back() != gc->wave))
                flown.push_back(gc->wave);
            if (seen->state == GameController::STATE_WAVE && seen->currentWave &&
                (seenThere.empty() || seenThere.back() != seen->wave))
                seenThere.push_back(seen->wave);
            if (!bCrab && gc->wave == CRAB && gc->state != GameController::STATE_PLANET_DONE) {
                onServer([&] {
                    gc->rpc_local_setWave(CRAB + 1);
                    gc->gotoState(GameController::STATE_PLANET_DONE, 0.0);
                });
            }
            if (++frames % HIT_EVERY == 0)
                damageAllEnemies(BLAST);
            // The player turns the story pages of the next planet.
            // One frame's press at a time, and only over the pages: a longer
            // press would go on to open the pause page once they are gone.
            bool bPages = dynamic_cast<OverlayStack*>(static_cast<MyRootObject*>(server->root)->contextOverlay);
            qel->pQelInput->setKeyState(DIK_ESCAPE, bPages && frames % 8 == 0);
            EXPECT_NE(gc->state, GameController::STATE_GAME_OVER);
            EXPECT_NE(gc->state, GameController::STATE_FINAL_TRANSITION) << "no wave is missing";
            return gc->wave > LAST;
        },
        FLIGHT_FRAMES);
    qel->pQelInput->setKeyState(DIK_ESCAPE, false);
    QelBase* overlay = static_cast<MyRootObject*>(server->root)->contextOverlay;
    ASSERT_TRUE(bPast) << "stuck in wave " << gc->wave + 1 << ", flow state " << gc->state << ", overlay "
                       << (overlay ? overlay->getClass()->name : "none") << ", frames " << frames;
    std::vector<int> expected;
    for (int wave = FIRST; wave <= LAST; ++wave)
        if (bCrab || wave != CRAB)
            expected.push_back(wave);
    EXPECT_EQ(flown, expected) << "every wave in order on the server";
    EXPECT_EQ(seenThere, expected) << "and on the client";
    frame();
    EXPECT_EQ(seen->wave, LAST + 1);
    EXPECT_EQ(seen->planet, 2);
}
