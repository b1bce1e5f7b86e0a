#include "bosses/BossSuperchickA.h"
#include "support/MissionGlFixture.h"
#include <gtest/gtest.h>
#include <vector>

// The first boss in a new user's first mission. Set KRT_KEEP_SCREENSHOTS to a
// folder to keep the picture.
class ChickBossGlTest : public MissionGlFixture {};

// The superchick drops in over the middle of the upper half: its yellow body
// and red apron show there, and nowhere before it came.
TEST_F(ChickBossGlTest, TheSuperchickShowsInTheUpperHalf)
{
    startFirstMission();
    if (HasFatalFailure())
        return;
    holdWaves();
    std::vector<uint32_t> before = picture();
    auto* boss = addBoss<BossSuperchickA>();
    ASSERT_TRUE(runUntil([&] { return boss->state == BossSuperchickA::STATE_WARNING; }, 64 * 10)) << "it arrives";
    std::vector<uint32_t> after = picture();
    keepScreenshot("superchick.bmp");

    const int left = width / 4, right = width * 3 / 4, top = height / 20, bottom = height / 2;
    int yellowBefore = pixelsOfHue(before, 55.0f, left, right, top, bottom);
    int yellow = pixelsOfHue(after, 55.0f, left, right, top, bottom);
    int red = pixelsOfHue(after, 0.0f, left, right, top, bottom);
    EXPECT_GT(yellow, yellowBefore + width * height / 100) << "the body";
    EXPECT_GT(red, width * height / 1000) << "the apron and the warning lines";
}
