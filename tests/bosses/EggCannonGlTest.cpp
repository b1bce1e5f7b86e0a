#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "support/MissionGlFixture.h"
#include "waves/Wave.h"
#include "waves/WaveBossMotherZuv.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

// The egg cannon and the mother hen in their own campaign waves, on the
// OpenGL device of the offscreen driver. Set KRT_KEEP_SCREENSHOTS to a folder
// to keep the pictures.
class EggCannonGlTest : public MissionGlFixture {
protected:
    // Through the menus into the first mission and past its story pages,
    // then straight to the campaign wave of that index.
    void startMissionAtWave(int index)
    {
        startFirstMission();
        if (HasFatalFailure())
            return;
        gc = root->gameController;
        startWave(index);
    }

    GameController* gc = nullptr;
};

// The grey body of the final egg cannon rests at the right-hand edge, its
// red eyes on it; the left half stays dark.
TEST_F(EggCannonGlTest, TheFinalEggCannonRestsAtTheRightEdge)
{
    startMissionAtWave(119);
    if (HasFatalFailure())
        return;
    frame();
    ASSERT_TRUE(runUntil([&] { return gc->currentWave && gc->currentWave->state == 0 && gc->zoom == 3.0f; }, 64));
    play(3.0);
    std::vector<uint32_t> shot = picture();
    keepScreenshot("eggcannon.bmp");
    auto grey = [](int r, int g, int b) {
        return std::max({r, g, b}) > 90 && std::max({r, g, b}) - std::min({r, g, b}) < 40;
    };
    auto red = [](int r, int g, int b) { return r > 150 && g < 90 && b < 90; };
    int right = pixelsWhere(shot, grey, width * 3 / 4, width, 0, height);
    int left = pixelsWhere(shot, grey, 0, width / 4, height / 4, height * 3 / 4);
    EXPECT_GT(right, width * height / 40) << "the cannon's hull fills much of the right-hand quarter";
    EXPECT_LT(left, right / 4) << "and nothing like it on the left";
    EXPECT_GT(pixelsWhere(shot, red, width / 2, width, 0, height), 20) << "its red eyes";
}

// The mother hen of wave 30 arrives once the cannon has escaped: a cream
// shell of chips round a yellow yolk on the right of the field.
TEST_F(EggCannonGlTest, TheMotherHenShowsItsShellOfChips)
{
    startMissionAtWave(29);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(runUntil(
        [&] {
            auto* wave = dynamic_cast<WaveBossMotherZuv*>(gc->currentWave.get());
            return wave && wave->state == WaveBossMotherZuv::STATE_FIGHT;
        },
        64 * 20));
    play(2.0);
    std::vector<uint32_t> shot = picture();
    keepScreenshot("motherhen.bmp");
    auto cream = [](int r, int g, int b) { return r > 170 && g > 140 && b > 90 && b < g && r - b > 30; };
    auto yolk = [](int r, int g, int b) { return r > 150 && g > 90 && g < r - 30 && b < g - 40; };
    EXPECT_GT(pixelsWhere(shot, cream, width / 2, width, 0, height), width * height / 80) << "the shell";
    EXPECT_GT(pixelsWhere(shot, yolk, 0, width, 0, height), 100) << "the yolk inside it";
}
