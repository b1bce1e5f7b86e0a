#include "app/Global.h"
#include "effects/ContextCareerMedals.h"
#include "effects/ContextCareerUnlockables.h"
#include "engine/Qel.h"
#include "support/GeneratedArchive.h"
#include "support/GlEngineFixture.h"
#include <filesystem>
#include <gtest/gtest.h>

// The career screens drawn with the generated art on the OpenGL device of the
// offscreen driver. Set KRT_KEEP_SCREENSHOTS to a folder to keep the pictures.
class CareerScreensGlTest : public GlEngineFixture {
protected:
    static constexpr UColor BACKGROUND = 0xFF404040u;

    void SetUp() override
    {
        if (!std::filesystem::exists(GeneratedArchive::path()))
            GTEST_SKIP() << "no generated data archive at " << GeneratedArchive::path();
        startEngine();
        GeneratedArchive::startGlobal();
        global->profileManager.createProfile("Ace");
    }
    void TearDown() override
    {
        qel->currentContext = nullptr;
        delete global;
        global = nullptr;
        GlEngineFixture::TearDown();
    }
    // The screen settled for a second with the pointer away, then drawn.
    std::vector<uint32_t> draw(Context& screen, const std::string& file)
    {
        qel->currentContext = &screen;
        screen.mousePosition = {1000, 1000, 0};
        for (int i = 0; i < 50; ++i)
            screen.tickContents(0.02 * (i + 1), 0.02);
        return drawAlone(screen, BACKGROUND, file);
    }
    uint32_t at(const std::vector<uint32_t>& pixels, int x, int y) const { return pixelAtUnits(pixels, x, y); }
    bool anyLit(const std::vector<uint32_t>& pixels, int left, int bottom, int right, int top) const
    {
        return GlEngineFixture::anyLit(pixels, BACKGROUND, left, bottom, right, top);
    }
    static int brightness(uint32_t c) { return int((c >> 16) & 255) + int((c >> 8) & 255) + int(c & 255); }
};

// An earned medal in its colours, an unearned one as a dark silhouette.
TEST_F(CareerScreensGlTest, MedalsScreen)
{
    global->profileManager.current().medalCounts[14].set(5);
    ContextCareerMedals screen;
    std::vector<uint32_t> pixels = draw(screen, "career-medals.jpg");
    int background = brightness(BACKGROUND);
    EXPECT_NE(at(pixels, 0, 120) & 0xFFFFFF, BACKGROUND & 0xFFFFFF) << "medal 14 at (0, 120)";
    EXPECT_LT(brightness(at(pixels, 0, -90)), background) << "medal 11, never earned: "
                                                          << colorText(at(pixels, 0, -90));
    EXPECT_TRUE(anyLit(pixels, -100, 220, 100, 250)) << "the title";
    EXPECT_FALSE(anyLit(pixels, -60, -299, 60, -240)) << "no name or condition away from the pointer";
}

// The engine colours' cards in view, the wallet and the counter at the bottom.
TEST_F(CareerScreensGlTest, UnlockablesScreen)
{
    ContextCareerUnlockables screen;
    std::vector<uint32_t> pixels = draw(screen, "career-unlockables.jpg");
    for (int x : {-250, 0, 250})
        EXPECT_NE(at(pixels, x, 150) & 0xFFFFFF, BACKGROUND & 0xFFFFFF) << "a card frame at x " << x;
    EXPECT_TRUE(anyLit(pixels, -20, -260, 20, -240)) << "Unlocked: 0/20";
    EXPECT_TRUE(anyLit(pixels, 0, -210, 30, -190)) << "the keys owned";
}
