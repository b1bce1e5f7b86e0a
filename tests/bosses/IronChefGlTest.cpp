#include "bosses/BossIronChefWithArms.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "support/MissionGlFixture.h"
#include <gtest/gtest.h>
#include <vector>

// The iron chef and a formation of the last planets in a new user's mission
// on the OpenGL device of the offscreen driver. Set KRT_KEEP_SCREENSHOTS to a
// folder to keep the pictures.
using IronChefGlTest = MissionGlFixture;

// The chef swoops into the upper half with its arms full of food.
TEST_F(IronChefGlTest, TheChefShowsInTheUpperHalfWithItsArms)
{
    startFirstMission();
    if (HasFatalFailure())
        return;
    holdWaves();
    std::vector<uint32_t> before = picture();
    auto* chef = addBoss<BossIronChefWithArms>();
    ASSERT_TRUE(runUntil([&] { return chef->state == BossIronChefWithArms::STATE_RIGHT_BACK; }, 64 * 10));
    for (int i = 0; i < 20; ++i)
        frame();
    std::vector<uint32_t> after = picture();
    keepScreenshot("ironchef.bmp");
    EXPECT_GT(changedPixels(before, after, 0, width, 0, height * 2 / 3), width * height / 20) << "the chef and its arms";
}

// The rolling ball's rings gather in the upper half.
TEST_F(IronChefGlTest, TheRollingBallShowsItsRings)
{
    startFirstMission();
    if (HasFatalFailure())
        return;
    GameController* gc = root->gameController;
    std::vector<uint32_t> before = picture();
    onServer([&] {
        gc->rpc_local_setWave(86);
        gc->gotoState(GameController::STATE_WAVE_START, 0.0);
    });
    ASSERT_TRUE(runUntil([&] { return gc->state == GameController::STATE_WAVE; }, 64 * 10));
    play(12.0);
    std::vector<uint32_t> after = picture();
    keepScreenshot("rollingball.bmp");
    EXPECT_GT(changedPixels(before, after, 0, width, 0, height / 2), width * height / 40) << "the ball's rings";
}
