/*
 * Builds a FontQuad from glyph pages written to a temporary folder and checks, on the null
 * graphics device, how it fills its symbol table, measures text and places accents. It also checks
 * drawing through its cache of pre-rendered text rows. Drawing is counted with the device's draw
 * counter: one draw per glyph, or one per cache row.
 */
#include "engine/FileManager.h"
#include "engine/Qel.h"
#include "engine/Renderable.h"
#include "engine/ResourceManager.h"
#include "platform/NullGraphicsDevice.h"
#include "render/FontQuad.h"
#include "render/FontQuadCacheEntry.h"
#include "render/QelGraphics.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "support/EngineFixture.h"
#include "support/RegexText.h"
#include "support/TestFontPage.h"
#include "text/Language.h"
#include <gtest/gtest.h>

// A font on the null device: page 1 has 70 glyphs for codes 0-69 (code 32,
// the space, is passed over): 6 x 8, but 'A' 10 x 14, 'B' 12 x 16, 'C' 8 x 20
// and an accent 5 x 5 at 35; the extra page gives codes 256-258.
class FontQuadTest : public EngineFixture {
protected:
    // Reads files directly rather than from a wad, turns off the 256 x 256 texture simulation and
    // turns on the font cache. pages owns every texture and font made here, so TearDown deletes
    // them together; a font made inside a test is added to it too.
    void SetUp() override
    {
        startEngine();
        qel->pFileManager = std::make_unique<FileManager>(FileManagerSwitches{.bUseWad = false});
        qel->pQelGraphics->bSimulate256x256TextureHW = false;
        qel->pQelGraphics->bEnableFontCache = true;
        std::vector<TestGlyph> first(70, TestGlyph{6, 8});
        first[35] = {5, 5};
        first['A'] = {10, 14};
        first['B'] = {12, 16};
        first['C'] = {8, 20};
        writeFontPage(temp.file("fonts/test1.tga"), first);
        writeFontPage(temp.file("fonts/testExtra1.tga"), {{7, 7}, {7, 7}, {7, 7}});
        for (const char* page : {"test1", "testExtra1"}) {
            auto* t = new Texture(std::string("fonts/") + page + ".tga", 8);
            pages.addChild(t);
            qel->pResourceManager->addResource(page, t);
        }
        font = new FontQuad;
        pages.addChild(font);
    }

    void TearDown() override
    {
        pages.deleteChildren();
        EngineFixture::TearDown();
    }

    QelBase pages;
    FontQuad* font = nullptr;
};

TEST_F(FontQuadTest, PagesFillTheSymbolTable)
{
    font->addSourceTexture(static_cast<Texture*>(qel->pResourceManager->find("test1", true)), 0);
    EXPECT_EQ(font->nextSymbolToLoad, 70);
    font = new FontQuad;
    pages.addChild(font);
    font->addSourceTextures("test");
    EXPECT_NE(font->symbolData[31].pQuad, nullptr);
    EXPECT_EQ(font->symbolData[32].pQuad, nullptr) << "the space never gets a glyph";
    EXPECT_NE(font->symbolData[69].pQuad, nullptr);
    EXPECT_EQ(font->symbolData[70].pQuad, nullptr);
    EXPECT_EQ(font->symbolData[256].pQuad->width, 7.0f);
    EXPECT_EQ(font->symbolData[259].pQuad, nullptr);
    // maxHeight is that of 'C', the tallest glyph at 20; capHeight equals the 14 of 'A', not the
    // taller 'B'.
    EXPECT_EQ(font->maxHeight, 20);
    EXPECT_EQ(font->capHeight, 14);
    EXPECT_EQ(font->symbolData['A'].pQuad->hotspot, (Vector3{-5, 7, 0})) << "glyphs hang from their top-left corner";
    int w = 0, h = 0;
    font->getSymbolSize(' ', w, h);
    // The space has no glyph and measures 4 wide and 0 high; code 5000 measures the same width.
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 0);
    font->getSymbolSize(5000, w, h);
    EXPECT_EQ(w, 4) << "codes beyond the table have no glyph";
}

TEST_F(FontQuadTest, MeasuringAndComposites)
{
    font->addSourceTextures("test");
    FontText::Size s = font->measureText("AB");
    EXPECT_EQ(s.width, 24);
    EXPECT_EQ(s.height, 16);
    // With a limit of 15, 'A' takes 11 (10 plus 1 spacing) and 'B' would need 13 more. Measuring
    // therefore stops at 11 and leaves 1 in limit.
    int limit = 15;
    EXPECT_EQ(font->measureText("AB", &limit).width, 11);
    EXPECT_EQ(limit, 1);
    EXPECT_EQ(font->measureText("A\x1f").width, 11 + 4) << "a trailing escape measures as a space";
    EXPECT_EQ(font->measureMarkedText("A\x1e{ff0000}B").width, 24);

    font->accentGapLower = 4;
    font->symbolData['e'] = font->symbolData['A'];
    // A dy of -999 leads to automatic placement: the accent at 35 is 5 high and accentGapLower is
    // 4, so accentDy is autoAccentDy(5, 4) = 2. A 10-wide base under a 5-wide accent gives
    // accentDx 3, and the composite reuses the base's quad.
    font->setCompositeChar(233, 'e', 35, -999);
    EXPECT_EQ(font->symbolData[233].accentDy, 2);
    EXPECT_EQ(font->symbolData[233].accentDx, 3);
    EXPECT_EQ(font->symbolData[233].pQuad, font->symbolData['A'].pQuad);
    // 'Z' is 90, beyond the 70 loaded codes, so the base has no glyph; 'z' used as an accent has
    // none either.
    EXPECT_EXIT(font->setCompositeChar(200, 'Z', 35, 0), ::testing::ExitedWithCode(255),
                literalRegex("The base symbol 90 of the accented symbol 200 has no glyph."));
    EXPECT_EXIT(font->setCompositeChar(200, 'A', 'z', 0), ::testing::ExitedWithCode(255),
                literalRegex("symbolData[c].pAccentQuad!=NULL"));
}

TEST_F(FontQuadTest, CacheRowsAreReusedAfterTheirFrames)
{
    font->addSourceTextures("test");
    FontQuadCacheEntry* first = font->createCacheTexture();
    EXPECT_EQ(font->cacheEntries->countChildren(), 12) << "rows of 21 texels";
    EXPECT_NE(logText().find("Creating new cache texture (12 cache entries)."), std::string::npos);
    ASSERT_NE(first, nullptr);

    Renderable r;
    qel->frameCount = 10;
    FontQuadCacheEntry* e = font->getCacheEntry("ABAB");
    EXPECT_EQ(e, first);
    EXPECT_FLOAT_EQ(e->pQuad->width, 10 + 1 + 12 + 1 + 10 + 1 + 12) << "without the last extra advance";
    EXPECT_FLOAT_EQ(e->pQuad->height, 16);
    e->draw(&r);
    EXPECT_EQ(font->getCacheEntry("ABAB"), e) << "found again, not refilled";
    // An entry used at frame 10 is still held at frames 11 and 12 and becomes free again at 13.
    for (int frame : {11, 12}) {
        qel->frameCount = frame;
        EXPECT_NE(font->getFreeCacheEntry(), e) << frame;
    }
    qel->frameCount = 13;
    EXPECT_EQ(font->getFreeCacheEntry(), e);

    // With every row used in the current frame, no entry is free, so a second cache page is made
    // and its first row is handed out.
    for (BasicLink* b = font->cacheEntries->firstChild; b; b = b->nextSibling)
        static_cast<FontQuadCacheEntry*>(b)->lastUsedFrame = 13;
    FontQuadCacheEntry* fresh = font->getFreeCacheEntry();
    EXPECT_EQ(font->cachePages->countChildren(), 2);
    EXPECT_EQ(fresh->pQuad->pTexture, font->cachePages->lastChild) << "the first row of a new page";
    EXPECT_EQ(fresh->pQuad->sourceRect.top, 0);

    FontQuadCacheEntry* spaced = font->getCacheEntry("AB  ");
    EXPECT_FLOAT_EQ(spaced->pQuad->width, 10 + 1 + 12 + 1 + 4 + 4) << "a trailing space ends at its own width";
}

TEST_F(FontQuadTest, ShortTextsDrawGlyphByGlyphAndLongerOnesFromTheCache)
{
    font->addSourceTextures("test");
    Renderable owner;
    owner.setPosition(0, 0, 0);
    int before = device->draws;
    // Three symbols are drawn glyph by glyph, four come from one cache row, and FONT_NOCACHE draws
    // the four glyph by glyph.
    font->drawText(&owner, 0, "ABA");
    EXPECT_EQ(device->draws - before, 3);
    before = device->draws;
    font->drawText(&owner, 0, "ABAB");
    EXPECT_EQ(device->draws - before, 1);
    before = device->draws;
    font->drawText(&owner, FONT_NOCACHE, "ABAB");
    EXPECT_EQ(device->draws - before, 4);

    qel->pQelGraphics->bAllowShadows = false;
    before = device->draws;
    // With shadows off only the text is drawn; with them on the text is drawn twice, and the owner
    // ends where it started.
    font->printShadowed(&owner, "ABA", 0, 2, -2, 0, 0xFF000000);
    EXPECT_EQ(device->draws - before, 3);
    qel->pQelGraphics->bAllowShadows = true;
    before = device->draws;
    font->printShadowed(&owner, "ABA", 0, 2, -2, 0, 0xFF000000);
    EXPECT_EQ(device->draws - before, 6);
    EXPECT_EQ(owner.position, Vector3{}) << "the owner is put back";

    // Wider than a cache row: split into pieces that fit.
    std::string wide(24, 'B');
    before = device->draws;
    // Twenty-four 'B's are too wide for one cache row, so the text is drawn as two pieces.
    font->drawText(&owner, 0, wide);
    EXPECT_EQ(device->draws - before, 2);
}

TEST_F(FontQuadTest, WesternCodePageComposesAccentedLetters)
{
    writeFontPage(temp.file("fonts/full1.tga"), std::vector<TestGlyph>(256, TestGlyph{6, 8}));
    auto* page = new Texture("fonts/full1.tga", 8);
    pages.addChild(page);
    font->addSourceTexture(page, 0);
    // Language 0 gives the western composites: accented codes reuse the plain letter's quad plus
    // an accent quad, while 185 gets no accent.
    qel->pLanguage->setCurrentLanguage(0);
    font->setupCodePage1250();
    EXPECT_EQ(font->symbolData[233].pQuad, font->symbolData['e'].pQuad);
    EXPECT_EQ(font->symbolData[233].pAccentQuad, font->symbolData[180].pQuad);
    EXPECT_EQ(font->symbolData[199].pAccentQuad, font->symbolData[184].pQuad);
    EXPECT_EQ(font->symbolData[199].accentDy, 0);
    EXPECT_EQ(font->symbolData[185].pAccentQuad, nullptr) << "no Central European composites";
}
