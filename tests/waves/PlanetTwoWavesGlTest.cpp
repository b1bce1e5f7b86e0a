#include "engine/BasicLink.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "support/MissionGlFixture.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Waves of the second and third planets in a new user's first mission on the
// OpenGL device of the offscreen driver. Set KRT_KEEP_SCREENSHOTS to a folder
// to keep the pictures.
class PlanetTwoWavesGlTest : public MissionGlFixture {
protected:
    // Pixels of the rectangle whose colour changed between the pictures.
    int changedPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int left, int right, int top,
                      int bottom) const
    {
        return MissionGlFixture::changedPixels(a, b, left, right, top, bottom, 60);
    }
    // The wave of that campaign index, played for that many seconds after
    // its enemies are built, and the picture then.
    std::vector<uint32_t> playWave(int index, double seconds, const std::string& file)
    {
        onServer([&] {
            for (BasicLink* node = root->playerInfoList->firstChild; node; node = node->nextSibling)
                static_cast<PlayerInfo*>(node)->rpc_local_setLives(99);
        });
        startWave(index);
        play(seconds);
        std::vector<uint32_t> pixels = picture();
        keepScreenshot(file);
        return pixels;
    }
};

// Schools swim across the middle band; the rings of wave 14 circle the whole
// field; the bundle of wave 24 hangs in the upper half. Each shows where its
// Part puts it, against the empty field before.
TEST_F(PlanetTwoWavesGlTest, SwimmersRingsAndTheBundleShowWhereTheyPlay)
{
    startFirstMission();
    if (HasFatalFailure())
        return;
    holdWaves();
    frame();
    std::vector<uint32_t> empty = picture();
    const int w = width, h = height;

    std::vector<uint32_t> swimming = playWave(12, 6.0, "wave13_swimming.bmp");
    EXPECT_GT(changedPixels(empty, swimming, 0, w, h / 20, h * 3 / 4), w * h / 400) << "fish in the field";

    std::vector<uint32_t> rings = playWave(13, 7.0, "wave14_shape_shifters.bmp");
    int quarter[4] = {changedPixels(empty, rings, 0, w / 4, h / 4, h * 3 / 4),
                      changedPixels(empty, rings, w * 3 / 4, w, h / 4, h * 3 / 4),
                      changedPixels(empty, rings, w / 4, w * 3 / 4, 0, h / 4),
                      changedPixels(empty, rings, w / 4, w * 3 / 4, h * 3 / 4, h)};
    for (int side = 0; side < 4; ++side)
        EXPECT_GT(quarter[side], w * h / 1000) << "the rings reach side " << side;

    std::vector<uint32_t> bundle = playWave(23, 4.0, "wave24_bundle.bmp");
    int upper = changedPixels(empty, bundle, w / 4, w * 3 / 4, 0, h / 2);
    int lower = changedPixels(empty, bundle, w / 4, w * 3 / 4, h * 5 / 8, h * 7 / 8);
    EXPECT_GT(upper, w * h / 100) << "the bundle in the upper half";
    EXPECT_GT(upper, 3 * lower);
}
