/*
 * Prints with FontGDI on the offscreen OpenGL device and compares the read-back pixels, cell by
 * cell, with the DebugFontGlyphs bitmaps: white text on a black clear colour, one cell per
 * character. It also checks that printing leaves the device's view and texture stage as they were.
 * A last case checks that a mode change frees the font's texture and then makes it again.
 */
#include "engine/Qel.h"
#include "platform/GlGraphicsDevice.h"
#include "render/DebugFontGlyphs.h"
#include "render/FontGDI.h"
#include "render/QelGraphics.h"
#include "support/GlEngineFixture.h"
#include <gtest/gtest.h>

class FontGDITest : public GlEngineFixture {
protected:
    std::vector<uint32_t> printed(int x, int y, const std::string& text)
    {
        qel->pQelGraphics->beginScene();
        qel->pQelGraphics->clear(0xFF000000);
        qel->pFontGDI->print(x, y, text);
        qel->pQelGraphics->endScene();
        return readBack();
    }

    // Every pixel of a glyph cell is white where the glyph is set, else black.
    void expectGlyph(const std::vector<uint32_t>& pixels, int x, int y, unsigned char c)
    {
        int index = DebugFontGlyphs::indexOf(c);
        ASSERT_GE(index, 0);
        for (int r = 0; r < DebugFontGlyphs::HEIGHT; ++r)
            for (int col = 0; col < DebugFontGlyphs::WIDTH; ++col) {
                // Column col of a glyph row is bit 0x80 >> col, so the leftmost column comes from
                // the row's highest bit.
                bool on = DebugFontGlyphs::rows[index][r] & (0x80 >> col);
                uint32_t got = pixelAt(pixels, x + col, y + r);
                EXPECT_TRUE(colorNear(got, on ? 0xFFFFFFFF : 0xFF000000, 1))
                    << "'" << c << "' at (" << col << "," << r << ") is " << colorText(got);
            }
    }
};

TEST_F(FontGDITest, PrintsWhiteTextAtThePixelWhateverTheView)
{
    startEngine();
    GraphicsDevice& d = *device;
    // A rotated and moved view: the text must still land at the given pixel, so print draws
    // independently of the view and puts the view back afterwards.
    Matrix oddView = Matrix::rotationYawPitchRoll(0.3f, 0.2f, 0.1f) * Matrix::translation(50, 60, 70);
    d.setTransform(TransformType::VIEW, oddView);
    qel->pQelGraphics->beginScene();
    qel->pQelGraphics->clear(0xFF000000);
    qel->pFontGDI->print(10, 20, "%d", 5);
    qel->pQelGraphics->endScene();
    auto pixels = readBack();
    expectGlyph(pixels, 10, 20, '5');
    EXPECT_TRUE(d.state().view == oddView) << "the view is put back";
    EXPECT_EQ(d.state().stage.colorOp, TextureOp::MODULATE);
    // Nothing outside the cell.
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(pixelAt(pixels, x, 19), 0xFF000000u);
}

TEST_F(FontGDITest, AmpersandIsDrawnAndCharactersAdvanceByACell)
{
    startEngine();
    auto pixels = printed(100, 200, "A&B");
    expectGlyph(pixels, 100, 200, 'A');
    expectGlyph(pixels, 100 + DebugFontGlyphs::WIDTH, 200, '&');
    expectGlyph(pixels, 100 + 2 * DebugFontGlyphs::WIDTH, 200, 'B');
}

TEST_F(FontGDITest, TheFontIsMadeAgainAfterAResetAndOnlyOnce)
{
    startEngine();
    int textures = device->liveTextureCount();
    // Freezing drops the font and its texture, leaving one fewer live texture. Returning to
    // MODE_OK after restorePresentation makes exactly one texture again, and glyphs still print.
    qel->changeQELmode(Qel::MODE_FROZEN);
    EXPECT_EQ(qel->pFontGDI->dxFont, nullptr);
    EXPECT_EQ(device->liveTextureCount(), textures - 1);
    ASSERT_TRUE(qel->pQelGraphics->restorePresentation(true));
    qel->changeQELmode(Qel::MODE_OK);
    EXPECT_NE(qel->pFontGDI->dxFont, nullptr);
    EXPECT_EQ(device->liveTextureCount(), textures);
    expectGlyph(printed(0, 0, "x"), 0, 0, 'x');
}
