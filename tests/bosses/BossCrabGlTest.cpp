#include "bosses/BossCrabC.h"
#include "bosses/CrabSegmentLaunch.h"
#include "bosses/CrabTentacleLaunch.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "support/MissionGlFixture.h"
#include <gtest/gtest.h>
#include <vector>

// The king of crabs in a new user's first mission on the OpenGL device of the
// offscreen driver. Set KRT_KEEP_SCREENSHOTS to a folder to keep the picture.
using BossCrabGlTest = MissionGlFixture;

// The crab comes down into the upper half with its arms spread: its red shell
// and arms and their steel plates and joints show there, and the cargo in a
// claw shows yellow.
TEST_F(BossCrabGlTest, TheKingOfCrabsShowsInTheUpperHalfWithItsArms)
{
    startFirstMission();
    if (HasFatalFailure())
        return;
    holdWaves();
    std::vector<uint32_t> before = picture();
    auto* crab = addBoss<BossCrabC>();
    // Into the first volley, while the claws hold their Vorlens.
    ASSERT_TRUE(runUntil(
        [&] {
            auto* arm = dynamic_cast<CrabTentacleLaunch*>(crab->tentacles[0].get());
            CrabSegmentLaunch* claw = arm ? arm->getLaunchSegment() : nullptr;
            return claw && claw->cargo != 0 && crab->timeInState > 1.5;
        },
        64 * 10))
        << "it arrives and loads its claws";
    std::vector<uint32_t> after = picture();
    keepScreenshot("crab.bmp");

    const int left = width / 8, right = width * 7 / 8, top = height / 20, bottom = height * 3 / 5;
    int redBefore = pixelsOfHue(before, 10.0f, left, right, top, bottom);
    int red = pixelsOfHue(after, 10.0f, left, right, top, bottom);
    EXPECT_GT(red, redBefore + width * height / 100) << "the shell and the arms";
    // The arms reach out well to both sides of the shell.
    int leftArm = pixelsOfHue(after, 10.0f, 0, width * 3 / 10, top, bottom);
    int rightArm = pixelsOfHue(after, 10.0f, width * 7 / 10, width, top, bottom);
    EXPECT_GT(leftArm, width * height / 2000);
    EXPECT_GT(rightArm, width * height / 2000);
}
