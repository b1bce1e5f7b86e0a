#include "engine/Context.h"
#include "engine/FileManager.h"
#include "engine/Qel.h"
#include "menus/AnimatedSprite.h"
#include "menus/Starfield.h"
#include "render/Camera.h"
#include "render/QelGraphics.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "support/GlEngineFixture.h"
#include "support/RegisteredTexture.h"
#include "support/TestImages.h"
#include <gtest/gtest.h>
#include <set>
#include <utility>

// The starfield and a glowing disc drawn on the OpenGL device of the offscreen
// driver. The star tile is a pattern picture whose every texel tells where it
// lies, so each pixel of the screen tells which texel covers it.
class StarfieldGlTest : public GlEngineFixture {
protected:
    static constexpr int TILE_W = 64;
    static constexpr int TILE_H = 32;

    void SetUp() override
    {
        startEngine("bBilinearFilter=No\r\n");
        qel->pFileManager->bForceDisk = true;
        resources = std::make_unique<QelBase>();
        writePatternTga(temp.file("stars.tga"), TILE_W, TILE_H);
        addRegisteredTexture(*resources, "starfield", temp.file("stars.tga"))->skins[0]->setAlignment(1);
        writePatternTga(temp.file("glow.tga"), 64, 64, 0xFFFFFF00);
        addRegisteredTexture(*resources, "glow", temp.file("glow.tga"));
        view = std::make_unique<Context>();
        qel->currentContext = view.get();
    }
    void TearDown() override
    {
        qel->currentContext = nullptr;
        view.reset();
        resources.reset();
        GlEngineFixture::TearDown();
    }
    std::vector<uint32_t> draw(Renderable& r)
    {
        QelGraphics& g = *qel->pQelGraphics;
        g.beginScene();
        g.clear(0xFF102030);
        view->pCamera->render();
        r.render();
        g.endScene();
        return readBack();
    }
    // The texel under each pixel minus the pixel's place, modulo the tile: one
    // value for the whole screen when the tiling is seamless and complete.
    std::set<std::pair<int, int>> tileShifts(const std::vector<uint32_t>& pixels)
    {
        std::set<std::pair<int, int>> shifts;
        for (int y = 0; y < height; y += 3)
            for (int x = 0; x < width; x += 3) {
                uint32_t c = pixelAt(pixels, x, y);
                int tx = int(c >> 12) & 0xFFF, ty = int(c) & 0xFFF;
                shifts.insert({((tx - x) % TILE_W + TILE_W) % TILE_W, ((ty - y) % TILE_H + TILE_H) % TILE_H});
            }
        return shifts;
    }

    std::unique_ptr<QelBase> resources;
    std::unique_ptr<Context> view;
};

TEST_F(StarfieldGlTest, TilesCoverTheScreenSeamlesslyAndDriftWithTheOffset)
{
    Starfield field(false);
    auto still = tileShifts(draw(field));
    ASSERT_EQ(still.size(), 1u) << "one texel per pixel, no seam, no gap";
    keepScreenshot("starfield.tga", &field);

    // The offset moves the tiles 3 left and 5 down: each pixel shows the
    // texel that lay 3 to its right and 5 above it.
    field.offset = {3.0f, 5.0f, 0.0f};
    auto moved = tileShifts(draw(field));
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved.begin()->first, (still.begin()->first + 3) % TILE_W);
    EXPECT_EQ(moved.begin()->second, (still.begin()->second - 5 + TILE_H) % TILE_H);

    // A camera moved by a whole tile sees the same picture.
    view->pCamera->position.x += TILE_W;
    view->pCamera->lookTarget.x += TILE_W;
    view->pCamera->tick(0.0, 0.0);
    EXPECT_EQ(tileShifts(draw(field)), moved);
}

TEST_F(StarfieldGlTest, GlowingDiscShowsOnlyAfterItsFirstWobble)
{
    AnimatedSprite glow("glow:0", 0.0f, 1.0);
    glow.color = 0xFFFF8000;
    auto collapsed = draw(glow);
    EXPECT_TRUE(colorNear(pixelAt(collapsed, 400, 300), 0xFF102030, 0)) << "nothing before the first tick";
    glow.tick(0.0, 0.02);
    auto shown = draw(glow);
    keepScreenshot("glow.tga", &glow);
    // Yellow modulated by orange; the rim reaches 1.375 x 32 along +x at phase 0.
    EXPECT_TRUE(colorNear(pixelAt(shown, 400, 300), 0xFFFF8000, 2)) << colorText(pixelAt(shown, 400, 300));
    EXPECT_TRUE(colorNear(pixelAt(shown, 400 + 40, 300), 0xFFFF8000, 2)) << colorText(pixelAt(shown, 440, 300));
    EXPECT_TRUE(colorNear(pixelAt(shown, 400 + 48, 300), 0xFF102030, 0)) << "beyond the rim";
    EXPECT_TRUE(colorNear(pixelAt(shown, 400, 300 - 38), 0xFF102030, 0))
        << "a quarter turn round, the rim lies at 1.125 x 32";
}
