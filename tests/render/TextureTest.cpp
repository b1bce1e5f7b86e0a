/*
 * Checks how a texture is built from an image file and an optional ".ini" description on the null
 * device. With no description the whole image is one sub-image; with one, each [Skin N] section
 * gives a sub-image with a hotspot. With simulated 256-texel hardware, large images are split into
 * tiles held in subTextures, or are halved when TEXFLAG_SHRINK is set, unless TEXFLAG_ALLOW512
 * keeps them whole. Blank textures, clearing, bind statistics and fatal description errors are
 * covered last. SetUp reads straight from disk without an archive and turns the size simulation
 * off, so each test that needs it sets it again.
 */
#include "engine/FileManager.h"
#include "engine/Qel.h"
#include "platform/DeviceTexture.h"
#include "render/MemoryImageFile.h"
#include "render/MosaicSkin.h"
#include "render/QelGraphics.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "support/EngineFixture.h"
#include "support/RegexText.h"
#include "support/TestImages.h"
#include <gtest/gtest.h>

class TextureTest : public EngineFixture {
protected:
    void SetUp() override
    {
        startEngine();
        qel->pFileManager = std::make_unique<FileManager>(FileManagerSwitches{.bUseWad = false});
        qel->pQelGraphics->bSimulate256x256TextureHW = false;
        qel->bDebugLocked = false;
    }

    bool logHas(const std::string& line) const { return logText().find(line) != std::string::npos; }
};

TEST_F(TextureTest, WithoutDescriptionTheWholeImageIsOneSkin)
{
    writePatternTga(temp.file("plain.tga"), 40, 30);
    Texture t("plain.tga", 0);
    ASSERT_EQ(t.skins.size(), 1u);
    auto& quad = static_cast<Quad&>(*t.skins[0]);
    // The expected rectangles read as left, top, bottom, right: a 40 by 30 image gives {0, 0, 30,
    // 40}.
    EXPECT_EQ(quad.sourceRect, (PixelRect{0, 0, 30, 40}));
    EXPECT_FLOAT_EQ(quad.width, 40.0f);
    EXPECT_FLOAT_EQ(quad.height, 30.0f);
    EXPECT_EQ(quad.hotspot, Vector3{});
    EXPECT_EQ(t.imageWidth, 40);
    // 40 rounds up to 64 and 30 rounds up to 32.
    EXPECT_EQ(t.realWidth, 64) << "the device rounds up to powers of two";
    EXPECT_EQ(t.width, 64);
    EXPECT_EQ(t.dxTexture->pixel(39, 29), patternPixel(39, 29));
    EXPECT_TRUE(t.bHasAlpha);
    EXPECT_TRUE(logHas("Texture::Texture(): Loading texture 'plain.tga'..."));
    EXPECT_TRUE(logHas("Texture::createEmptyTexture():  Requesting texture: 40x30, format D3DFMT_A8R8G8B8."));
    EXPECT_TRUE(logHas(" Note! Texture has been resized to 64x32."));
}

TEST_F(TextureTest, DescriptionGivesSubImagesWithHotSpots)
{
    writePatternTga(temp.file("gfx/ship.tga"), 64, 32);
    temp.write("gfx/ship.tga.ini", "[Skin 0]\r\nleft=0\r\ntop=0\r\nwidth=33\r\nheight=20\r\n"
                                   "[Skin 1]\r\nleft=33\r\ntop=0\r\nwidth=31\r\nheight=21\r\n"
                                   "origin_adjust_x=4\r\norigin_adjust_y=2\r\n");
    Texture t("gfx/ship.tga", 0);
    ASSERT_EQ(t.skins.size(), 2u);
    // The odd width 33 gives x -0.5 and the even height 20 gives y 0; for skin 1, 31 wide gives
    // -0.5 minus origin_adjust_x 4 = -4.5, and 21 high gives 0.5 plus 2 = 2.5.
    EXPECT_EQ(t.skins[0]->hotspot, (Vector3{-0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(t.skins[1]->hotspot, (Vector3{-4.5f, 2.5f, 0.0f}));
    // Left 33 plus width 31 gives right 64, and the height of 21 gives bottom 21.
    EXPECT_EQ(static_cast<Quad&>(*t.skins[1]).sourceRect, (PixelRect{33, 0, 21, 64}));
    EXPECT_TRUE(logHas("Texture::loadSkins(): Texture contains 2 skins."));
}

TEST_F(TextureTest, TooLargeImagesBecomeMosaicsOnTheSimulatedDevice)
{
    qel->pQelGraphics->bSimulate256x256TextureHW = true;
    writePatternTga(temp.file("wide.tga"), 600, 200);
    temp.write("wide.tga.ini", "[Skin 0]\nleft=0\ntop=0\nwidth=600\nheight=200\n"
                               "[Skin 1]\nleft=250\ntop=10\nwidth=10\nheight=20\n");
    Texture t("wide.tga", 0);
    EXPECT_TRUE(logHas("Texture::Texture(): Mosaic axis: X \r\n"));
    // 600 pixels at 254 new pixels per tile need three tiles.
    EXPECT_TRUE(logHas("Texture::Texture(): Created 3 subTextures."));
    ASSERT_EQ(t.subTextures->countChildren(), 3);
    auto* small = dynamic_cast<MosaicSkin*>(t.skins[1].get());
    ASSERT_NE(small, nullptr);
    // Skin 1 spans pixels 250 to 259, across the tile edge at 254, so it needs two columns.
    EXPECT_EQ(small->numCols, 2);
    EXPECT_EQ(small->numRows, 1);
    EXPECT_FLOAT_EQ(small->width, 10.0f);
    EXPECT_FLOAT_EQ(small->height, 20.0f);
    auto* whole = dynamic_cast<MosaicSkin*>(t.skins[0].get());
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->numPieces, 3);
    EXPECT_FLOAT_EQ(whole->width, 600.0f);

    // Texel (c, r) of tile tx holds image pixel (254 tx - 1 + c, r); the image's
    // own edges are repeated into the padding.
    int tx = 0;
    for (BasicLink* b = t.subTextures->firstChild; b; b = b->nextSibling, ++tx) {
        auto* tile = static_cast<Texture*>(b);
        EXPECT_EQ(tile->realWidth, 256);
        for (int c : {0, 1, 100, 254, 255}) {
            // Tile 2 starts at 507, so texel 100 would be pixel 607; pixels past 600 are skipped,
            // and pixel 600 is clamped to 599.
            int x = std::clamp(254 * tx - 1 + c, 0, 599);
            if (254 * tx - 1 + c > 600)
                continue;
            for (int r : {0, 199})
                EXPECT_EQ(tile->dxTexture->pixel(c, r), patternPixel(x, r)) << "tile " << tx << " texel " << c;
        }
    }
    // The second piece starts where tile 1 begins, at image pixel 254.
    EXPECT_EQ(small->pieces[1]->pTexture->dxTexture->pixel(small->pieces[1]->sourceRect.left, 10),
              patternPixel(254, 10));
}

TEST_F(TextureTest, ShrinkHalvesUntilTheImageFits)
{
    qel->pQelGraphics->bSimulate256x256TextureHW = true;
    writePatternTga(temp.file("wide.tga"), 600, 200);
    Texture t("wide.tga", Texture::TEXFLAG_SHRINK);
    EXPECT_EQ(t.scaleFactor, 4);
    EXPECT_EQ(t.width, 1024);
    EXPECT_EQ(t.height, 1024);
    EXPECT_EQ(t.subTextures->countChildren(), 0);
    auto& quad = static_cast<Quad&>(*t.skins[0]);
    EXPECT_FLOAT_EQ(quad.width, 600.0f) << "sub-images keep the size of the image before halving";
    // The right texture coordinate is the image's 600 pixels out of the reported width of 1024.
    EXPECT_FLOAT_EQ(quad.uRight, 600.0f / 1024.0f);
    EXPECT_TRUE(logHas("Halving texture size (original size: 300x100)"));

    MemoryImageFile piece(4, 4);
    PixelRect rect{0, 0, 4, 4};
    // Copying image data into a halved texture is fatal unless scaleFactor is 1.
    EXPECT_EXIT(t.copyImageData(piece, &rect), ::testing::ExitedWithCode(255), literalRegex("scaleFactor==1"));
}

TEST_F(TextureTest, Allow512KeepsLargerTexturesWhole)
{
    qel->pQelGraphics->bSimulate256x256TextureHW = true;
    writePatternTga(temp.file("mid.tga"), 300, 100);
    Texture split("mid.tga", 0);
    // 300 pixels exceed the 254 of one tile, so without the flag the image becomes two tiles.
    EXPECT_EQ(split.subTextures->countChildren(), 2);
    Texture whole("mid.tga", Texture::TEXFLAG_ALLOW512);
    EXPECT_EQ(whole.subTextures->countChildren(), 0);
    EXPECT_TRUE(logHas(" Requesting texture: 300x100"));
    EXPECT_EQ(whole.realHeight, 256);
}

TEST_F(TextureTest, BlankTexturesAreClearAndCountedWhenBound)
{
    // 100 by 50 rounds up to 128 by 64, and every texel starts at 0.
    Texture blank(100, 50);
    EXPECT_EQ(blank.imageWidth, 100);
    EXPECT_EQ(blank.realWidth, 128);
    ASSERT_EQ(blank.skins.size(), 1u);
    EXPECT_FLOAT_EQ(blank.skins[0]->width, 100.0f);
    for (int i = 0; i < 128 * 64; ++i)
        ASSERT_EQ(blank.dxTexture->pixels()[i], 0u);
    PixelRect area{2, 3, 5, 4};
    // The area covers x 2 to 3 and y 3 to 4, with the right edge excluded, so (4, 3) stays 0.
    blank.clear(&area, true);
    EXPECT_EQ(blank.dxTexture->pixel(2, 3), 0x00FFFFFFu);
    EXPECT_EQ(blank.dxTexture->pixel(4, 3), 0u);

    // Both binds fall in frame 5, so the texture and its 128 * 64 texels are counted only once.
    qel->frameCount = 5;
    int used = qel->statTexturesUsed, texels = qel->statTexturePixels;
    blank.bind();
    blank.bind();
    EXPECT_EQ(qel->statTexturesUsed, used + 1);
    EXPECT_EQ(qel->statTexturePixels, texels + 128 * 64);
}

TEST_F(TextureTest, SubImagesOutsideAMosaicAreFatal)
{
    qel->pQelGraphics->bSimulate256x256TextureHW = true;
    writePatternTga(temp.file("wide.tga"), 600, 200);
    // Left 590 plus width 20 reaches 610, past the 600-pixel image.
    temp.write("wide.tga.ini", "[Skin 0]\nleft=590\ntop=0\nwidth=20\nheight=20\n");
    EXPECT_EXIT(Texture("wide.tga", 0), ::testing::ExitedWithCode(255),
                literalRegex("Skin 0 of 'wide.tga' lies outside the image."));
}

// A description without a single sub-image is refused by name, whoever uses
// the texture (the mouse pointer shows its first sub-image at once).
TEST_F(TextureTest, DescriptionWithoutSubImagesIsRefusedByName)
{
    writePatternTga(temp.file("gfx/gui/game/mousepointer.tga"), 32, 32);
    // An empty description and one holding only a comment are both refused.
    for (const char* description : {"", "; nothing\r\n"}) {
        temp.write("gfx/gui/game/mousepointer.tga.ini", description);
        EXPECT_EXIT(Texture("gfx/gui/game/mousepointer.tga", 0), ::testing::ExitedWithCode(255),
                    literalRegex("Texture description 'gfx/gui/game/mousepointer.tga.ini' holds no [Skin N] section."));
    }
    // A section with any other name still leaves the description without Skin 0, so the first key
    // looked up there is reported missing.
    temp.write("gfx/gui/game/mousepointer.tga.ini", "[Pointer]\r\nleft=0\r\n");
    EXPECT_EXIT(Texture("gfx/gui/game/mousepointer.tga", 0), ::testing::ExitedWithCode(255),
                literalRegex("Key 'left' could not be found in section 'Skin 0' of 'gfx/gui/game/mousepointer.tga.ini'."));
}
