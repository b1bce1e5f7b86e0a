#include "support/MissionGlFixture.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

// The bosses of planets six to eight in a new user's mission on the OpenGL
// device of the offscreen driver. Set KRT_KEEP_SCREENSHOTS to a folder to
// keep the pictures.
class BossesSixToEightGlTest : public MissionGlFixture {
protected:
    // Bright pixels within 25 degrees of the hue over the whole screen.
    int pixelsOfHue(const std::vector<uint32_t>& pixels, float hue) const
    {
        return MissionGlFixture::pixelsOfHue(pixels, hue, 0, width, 0, height);
    }
    // Bright pixels of little colour: white, cream and grey.
    int palePixels(const std::vector<uint32_t>& pixels) const
    {
        auto pale = [](int r, int g, int b) {
            return std::min({r, g, b}) > 150 && std::max({r, g, b}) - std::min({r, g, b}) < 60;
        };
        return pixelsWhere(pixels, pale, 0, width, 0, height);
    }
    // The campaign taken to that wave, run until it has been fought for the seconds.
    void flyWave(int index, double seconds)
    {
        startWave(index);
        play(seconds);
    }
};

// The cream egg of the city fills much of the left of the zoomed field.
TEST_F(BossesSixToEightGlTest, TheEggCityShowsOnTheLeft)
{
    startFirstMission();
    if (HasFatalFailure())
        return;
    std::vector<uint32_t> before = picture();
    flyWave(59, 9.0);
    if (HasFatalFailure())
        return;
    std::vector<uint32_t> after = picture();
    keepScreenshot("eggcity.bmp");
    EXPECT_GT(palePixels(after), palePixels(before) + width * height / 100) << "the city";
}

// The mothership's green, pink, blue, yellow and orange cells, once it has
// stepped down into the field.
TEST_F(BossesSixToEightGlTest, TheMorrakMothershipShowsItsColouredCells)
{
    startFirstMission();
    if (HasFatalFailure())
        return;
    flyWave(69, 4.0);
    if (HasFatalFailure())
        return;
    std::vector<uint32_t> after = picture();
    keepScreenshot("mothership.bmp");
    EXPECT_GT(pixelsOfHue(after, 120.0f), width * height / 400) << "green cells";
    EXPECT_GT(pixelsOfHue(after, 300.0f), width * height / 1000) << "pink cells";
}

TEST_F(BossesSixToEightGlTest, TheAppleCoreShowsInItsRings)
{
    startFirstMission();
    if (HasFatalFailure())
        return;
    flyWave(79, 14.0);
    if (HasFatalFailure())
        return;
    std::vector<uint32_t> after = picture();
    keepScreenshot("applecore.bmp");
    EXPECT_GT(palePixels(after) + pixelsOfHue(after, 30.0f) + pixelsOfHue(after, 0.0f), width * height / 200);
}
