/*
 * Checks SkinDescription, which turns an image's ini sections into source rectangles and hotspots.
 * hotspotFor shifts an odd size by half a pixel and adds the origin adjustments. readAll reads
 * sections "Skin 0", "Skin 1" and so on in number order, and exits with code 255 on a missing key
 * or a bad rectangle.
 */
#include "engine/MemoryIniFile.h"
#include "render/SkinDescription.h"
#include "support/RegexText.h"
#include <gtest/gtest.h>

TEST(SkinDescription, HotspotKeepsOddSizesOnWholePixels)
{
    struct {
        int width, height, adjustX, adjustY;
        float x, y;
    } const cases[] = {
        {33, 20, 0, 0, -0.5f, 0.0f}, {33, 20, 4, 2, -4.5f, 2.0f}, {32, 21, 0, 0, 0.0f, 0.5f},
        {32, 20, 0, 0, 0.0f, 0.0f},  {31, 31, -1, -1, 0.5f, -0.5f},
    };
    // The cases give x = -adjustX, less 0.5 for an odd width, and y = adjustY, plus 0.5 for an odd
    // height: 31 x 31 with -1, -1 gives 0.5, -0.5.
    for (const auto& c : cases) {
        Vector3 h = SkinDescription::hotspotFor(c.width, c.height, c.adjustX, c.adjustY);
        EXPECT_FLOAT_EQ(h.x, c.x) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(h.y, c.y) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(h.z, 0.0f);
    }
}

TEST(SkinDescription, SectionsGiveTheSubImagesInOrder)
{
    // Sections written out of order come back by number; CRLF line ends are read.
    MemoryIniFile ini("ship.tga.ini", "[Skin 1]\r\nleft=40\r\ntop=0\r\nwidth=33\r\nheight=20\r\n"
                                      "origin_adjust_x=4\r\norigin_adjust_y=2\r\n"
                                      "[Skin 0]\r\nleft=0\r\ntop=8\r\nwidth=40\r\nheight=30\r\n");
    std::vector<SkinDescription> skins = SkinDescription::readAll(ini);
    ASSERT_EQ(skins.size(), 2u);
    // PixelRect holds left, top, bottom, right: left 0, top 8, width 40 and height 30 give {0, 8,
    // 38, 40}.
    EXPECT_EQ(skins[0].sourceRect, (PixelRect{0, 8, 38, 40}));
    EXPECT_FLOAT_EQ(skins[0].hotspot.x, 0.0f);
    EXPECT_EQ(skins[1].sourceRect, (PixelRect{40, 0, 20, 73}));
    EXPECT_FLOAT_EQ(skins[1].hotspot.x, -4.5f);
    EXPECT_FLOAT_EQ(skins[1].hotspot.y, 2.0f);

    // Built from the sizes alone, with a centred hotspot.
    SkinDescription whole = SkinDescription::wholeImage(64, 32);
    EXPECT_EQ(whole.sourceRect, (PixelRect{0, 0, 32, 64}));
    EXPECT_FLOAT_EQ(whole.hotspot.x, 0.0f);
    EXPECT_FLOAT_EQ(whole.hotspot.y, 0.0f);
}

TEST(SkinDescription, EverySectionCountsAndMissingOnesAreFatal)
{
    // Two sections, numbered 0 and 2: the second sub-image is looked for in "Skin 1".
    MemoryIniFile gap("gap.tga.ini", "[Skin 0]\nleft=0\ntop=0\nwidth=1\nheight=1\n"
                                     "[Skin 2]\nleft=0\ntop=0\nwidth=1\nheight=1\n");
    EXPECT_EXIT(SkinDescription::readAll(gap), ::testing::ExitedWithCode(255),
                literalRegex("Key 'left' could not be found in section 'Skin 1' of 'gap.tga.ini'."));
    // A negative width makes the rectangle invalid.
    MemoryIniFile negative("neg.tga.ini", "[Skin 0]\nleft=0\ntop=0\nwidth=-4\nheight=1\n");
    EXPECT_EXIT(SkinDescription::readAll(negative), ::testing::ExitedWithCode(255),
                literalRegex("Skin 0 of 'neg.tga.ini' has an invalid rectangle."));
}
