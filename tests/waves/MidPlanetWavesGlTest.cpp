#include "support/MissionGlFixture.h"
#include <gtest/gtest.h>
#include <vector>

// Waves of the middle planets in a first mission's session on the OpenGL
// device of the offscreen driver, every setting as a first start writes it,
// some seconds after they are built. Set KRT_KEEP_SCREENSHOTS to a folder to
// keep the pictures.
class MidPlanetWavesGlTest : public MissionGlFixture {
protected:
    // Pixels brighter than the dark starfield in the play field.
    int litPixels(const std::vector<uint32_t>& pixels) const
    {
        return pixelsWhere(pixels, [](int r, int g, int b) { return r + g + b > 240; }, 0, width, 0, height);
    }
};

TEST_F(MidPlanetWavesGlTest, TheRouletteWheelShowsInThePlayField)
{
    startFirstMission();
    if (HasFatalFailure())
        return;
    struct Shot {
        int wave;
        double seconds;
        const char* file;
    };
    // From the title: 3 s, then the formation glides into place.
    const Shot shots[] = {{51, 7.5, "roulette.bmp"}};
    std::vector<uint32_t> empty = picture();
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.file);
        goToWave(shot.wave);
        play(shot.seconds);
        std::vector<uint32_t> pixels = picture();
        keepScreenshot(shot.file);
        EXPECT_GT(litPixels(pixels), litPixels(empty) + width * height / 100) << "the formation shows";
    }
}
