#include "app/Global.h"
#include "engine/Qel.h"
#include "menus/RadialRingEffect.h"
#include "render/Camera.h"
#include "render/QelGraphics.h"
#include "support/GeneratedArchive.h"
#include "support/GlEngineFixture.h"
#include <filesystem>
#include <gtest/gtest.h>

// The ring transition drawn on the OpenGL device of the offscreen driver, on
// the configuration a first start writes.
class RadialRingEffectGlTest : public GlEngineFixture {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(GeneratedArchive::path()))
            GTEST_SKIP() << "no generated data archive";
        startEngine();
        GeneratedArchive::startGlobal();
        camera = std::make_unique<Camera>();
    }
    void TearDown() override
    {
        camera.reset();
        delete global;
        global = nullptr;
        GlEngineFixture::TearDown();
    }

    // The spiral at a level over a white screen.
    std::vector<uint32_t> drawAt(float level, const std::string& file)
    {
        RadialRingEffect rings;
        rings.level = level;
        camera->render();
        return drawAlone(rings, 0xFFFFFFFF, file);
    }

    std::unique_ptr<Camera> camera;
};

// Closed, the spiral is solid black out to its tapered end; half closed, one
// and a half thin black turns, the white screen between them. Both detail
// levels draw it black.
TEST_F(RadialRingEffectGlTest, TheSpiralIsBlack)
{
    for (int detail : {1, 0}) {
        global->settings.detailLevel = detail;
        auto closed = drawAt(1.0f, "rings-closed.tga");
        int black = 0, white = 0;
        for (int y = -250; y <= 250; y += 10)
            for (int x = -350; x <= 350; x += 10) {
                uint32_t c = pixelAtUnits(closed, x, y);
                black += colorNear(c, 0xFF000000, 8) ? 1 : 0;
                white += colorNear(c, 0xFFFFFFFF, 8) ? 1 : 0;
            }
        EXPECT_EQ(white, 0) << "detail " << detail << ": nothing of the screen shows through";
        EXPECT_GT(black, 71 * 51 * 9 / 10) << "detail " << detail;

        auto half = drawAt(0.5f, "rings-half.tga");
        int dark = 0;
        for (int x = 0; x < 200; ++x)
            dark += colorNear(pixelAtUnits(half, x, 0), 0xFF000000, 8) ? 1 : 0;
        EXPECT_GT(dark, 0) << "detail " << detail << ": the thin turns are black";
        EXPECT_TRUE(colorNear(pixelAtUnits(half, 300, 200), 0xFFFFFFFF, 0)) << "beyond the spiral";
    }
}
