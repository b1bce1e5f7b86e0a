/*
 * Tests the progress bar against a texture that SetUp registers with the loader as
 * gui-game-progressBar. The texture's sub-images are found as name:index, with sub-image 0 used as
 * the bar's frame and 1 as the bar's picture in the tests below. barQuad reads the inner bar's
 * skin as a Quad, so its size, texture coordinates and hotspot can be checked after each setValue.
 */
#include "app/Loader.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "menus/ProgressBar.h"
#include "platform/NullGraphicsDevice.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "support/StartupFixture.h"
#include <gtest/gtest.h>

class ProgressBarTest : public StartupFixture {
protected:
    void SetUp() override
    {
        startGlobal();
        makeResourceRoot();
        writeStartupImages();
        texture = new Texture("gfx/gui/game/progressbar.tga", 0);
        Loader::addTexture("gui-game-progressBar", texture);
    }
    const Quad& barQuad(const ProgressBar& b) { return static_cast<const Quad&>(*b.bar.pSkin); }
    Texture* texture = nullptr;
};

TEST_F(ProgressBarTest, SubImagesResolveUnderTheTextureName)
{
    ResourceManager& r = *qel->pResourceManager;
    // The bare name finds the texture itself, and a colon suffix finds its sub-image. Index 2
    // finds nothing.
    EXPECT_EQ(r.find("gui-game-progressBar", false), texture);
    EXPECT_EQ(r.find("gui-game-progressBar:0", false), texture->skins[0].get());
    EXPECT_EQ(r.find("gui-game-progressBar:1", false), texture->skins[1].get());
    EXPECT_EQ(r.find("gui-game-progressBar:2", false), nullptr);
    EXPECT_EQ(texture->getParentObject(), global->resourceRoot);
}

TEST_F(ProgressBarTest, HorizontalBarGrowsFromTheLeftEnd)
{
    // The arguments read here as frame sub-image, bar sub-image and vertical flag, as the checks
    // below bear out.
    ProgressBar bar(texture, 0, 1, false);
    const auto& image = static_cast<const Quad&>(*texture->skins[1]);
    EXPECT_EQ(bar.pSkin, texture->skins[0].get());
    EXPECT_EQ(bar.bar.position, (Vector3{-30.0f, 0.0f, 0.0f}));
    struct Case { float set; float value; float width; };
    // Values are clamped to 0..1 and the width is the value times 60. The hotspot at minus half
    // the width keeps the left edge on the bar's position at -30; for example, 0.5 gives a width
    // of 30 and a hotspot of -15.
    for (Case c : {Case{-0.5f, 0.0f, 0.0f}, Case{0.5f, 0.5f, 30.0f}, Case{2.0f, 1.0f, 60.0f}}) {
        bar.setValue(c.set);
        EXPECT_EQ(bar.value, c.value);
        EXPECT_FLOAT_EQ(barQuad(bar).width, c.width) << c.set;
        EXPECT_FLOAT_EQ(barQuad(bar).height, 8.0f);
        EXPECT_FLOAT_EQ(barQuad(bar).uLeft, image.uLeft);
        EXPECT_EQ(barQuad(bar).hotspot, (Vector3{-c.width / 2, 0.0f, 0.0f}));
    }
    bar.setPosition(100.0f, 50.0f, 0.0f);
    bar.setValue(0.5f);
    Vector3 leftEnd;
    // At 0.5 the bar's local -15 is its left edge. With the bar moved to x 100, that edge must
    // land at 100 - 30 = 70.
    bar.bar.local2world(leftEnd, Vector3{-15.0f, 0.0f, 0.0f});
    EXPECT_NEAR(leftEnd.x, 100.0f - 30.0f, 1e-4) << "the bar's left edge stays at the frame's left end";
    EXPECT_NEAR(leftEnd.y, 50.0f, 1e-4);
}

TEST_F(ProgressBarTest, VerticalBarShowsItsBottomShare)
{
    ProgressBar bar(texture, -1, 1, true);
    EXPECT_EQ(bar.pSkin, nullptr) << "no frame";
    const auto& image = static_cast<const Quad&>(*texture->skins[1]);
    // The vertical bar shows the bottom quarter: a height of 0.25 × 8 = 2, a hotspot at -1 (half
    // the height), a position of -4 at the bottom end, and v coordinates covering the lowest
    // quarter of the picture.
    bar.setValue(0.25f);
    EXPECT_EQ(bar.bar.position, (Vector3{0.0f, -4.0f, 0.0f}));
    EXPECT_FLOAT_EQ(barQuad(bar).vBottom, image.vBottom);
    EXPECT_FLOAT_EQ(barQuad(bar).vTop, image.vBottom + (image.vTop - image.vBottom) * 0.25f);
    EXPECT_FLOAT_EQ(barQuad(bar).height, 2.0f);
    EXPECT_EQ(barQuad(bar).hotspot, (Vector3{0.0f, -1.0f, 0.0f}));
}

TEST_F(ProgressBarTest, DrawsFrameThenBarInItsColourUnlessHidden)
{
    ProgressBar bar(texture, 0, 1, false);
    bar.setValue(0.5f);
    bar.color = 0x80FF0000u;
    // One render draws the frame and then the bar, hence two draws, and it passes the bar's colour
    // on to the inner bar. When hidden, it draws nothing.
    int before = device->draws;
    bar.render();
    EXPECT_EQ(device->draws - before, 2);
    EXPECT_EQ(bar.bar.color, 0x80FF0000u);
    bar.bHidden = true;
    before = device->draws;
    bar.render();
    EXPECT_EQ(device->draws, before);
}
