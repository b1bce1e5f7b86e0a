#include "app/Global.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "render/Camera.h"
#include "render/FontQuad.h"
#include "render/QelGraphics.h"
#include "render/Texture.h"
#include "support/GeneratedArchive.h"
#include "support/GlEngineFixture.h"
#include <filesystem>
#include <gtest/gtest.h>

// The generated fonts' texts drawn through the glyph cache and glyph by glyph
// on the OpenGL device of the offscreen driver: the two must look the same,
// also when the glyph pages were shrunk to fit the device's textures.
class FontQuadCacheEntryGlTest : public GlEngineFixture {
protected:
    void TearDown() override
    {
        camera.reset();
        delete global;
        global = nullptr;
        GlEngineFixture::TearDown();
    }

    void start(const std::string& graphicsKeys)
    {
        if (!std::filesystem::exists(GeneratedArchive::path()))
            GTEST_SKIP() << "no generated data archive";
        startEngine(graphicsKeys);
        GeneratedArchive::startGlobal();
        camera = std::make_unique<Camera>();
    }

    std::vector<uint32_t> drawText(FontQuad& font, const std::string& text, int flags)
    {
        camera->render();
        qel->pQelGraphics->beginScene();
        qel->pQelGraphics->clear(0xFF203040);
        font.print(-300.0f, 100.0f, 0.0f, 0xFFFFE080, text, flags);
        qel->pQelGraphics->endScene();
        ++qel->frameCount;
        return readBack();
    }

    // Every medium-font text of the first screens, and the small fonts' too,
    // cached and direct; the pixels that differ by more than a rounding step.
    void expectCachedTextLooksDirect()
    {
        const char* texts[] = {"Enter your name:", "Are you sure?", "Start new game", "English",
                               "Hello, Ann! (not Ann? click here)"};
        for (FontQuad* font : {global->fontMedium, global->fontSmall, global->fontTiny})
            for (const char* text : texts) {
                auto direct = drawText(*font, text, FONT_NOCACHE);
                auto cached = drawText(*font, text, 0);
                ASSERT_GT(font->cacheEntries->countChildren(), 0) << "the cache was used";
                int differing = 0;
                for (size_t i = 0; i < direct.size(); ++i)
                    differing += colorNear(direct[i], cached[i], 4) ? 0 : 1;
                EXPECT_EQ(differing, 0) << "\"" << text << "\" in " << font->maxHeight << "-pixel font";
                EXPECT_TRUE(anyLit(cached, 0xFF203040, -300, 80, -200, 100)) << text;
            }
    }

    std::unique_ptr<Camera> camera;
};

// What a first start writes: the 256 x 256 texture simulation, bilinear
// filtering. The medium font's page is larger than 256 x 256 and is halved.
TEST_F(FontQuadCacheEntryGlTest, CachedTextLooksLikeDirectTextOnTheDefaultConfiguration)
{
    start("");
    ASSERT_TRUE(qel->pQelGraphics->bSimulate256x256TextureHW);
    auto* page = static_cast<Texture*>(qel->pResourceManager->find("fontMediumTex1", true));
    EXPECT_GT(page->scaleFactor, 1) << "the medium font's page is shrunk on the simulated device";
    expectCachedTextLooksDirect();
}

TEST_F(FontQuadCacheEntryGlTest, CachedTextLooksLikeDirectTextWithPointFilteringOnTheSimulatedDevice)
{
    start("bBilinearFilter=No\r\n");
    expectCachedTextLooksDirect();
}

TEST_F(FontQuadCacheEntryGlTest, CachedTextLooksLikeDirectTextWithoutTheTextureSizeSimulation)
{
    start("bSimulate256x256TextureHW=No\r\n");
    auto* page = static_cast<Texture*>(qel->pResourceManager->find("fontMediumTex1", true));
    EXPECT_EQ(page->scaleFactor, 1);
    expectCachedTextLooksDirect();
}

// A cached row is filled for the filter it was drawn with: a change of the
// filter setting refills it rather than showing the old enlargement.
TEST_F(FontQuadCacheEntryGlTest, AFilterChangeRefillsCachedTexts)
{
    start("");
    FontQuad& font = *global->fontMedium;
    drawText(font, "Options", 0);
    qel->pQelGraphics->bBilinearFilter = false;
    qel->pQelGraphics->setGlobalRenderState();
    auto direct = drawText(font, "Options", FONT_NOCACHE);
    auto cached = drawText(font, "Options", 0);
    for (size_t i = 0; i < direct.size(); ++i)
        ASSERT_TRUE(colorNear(direct[i], cached[i], 4)) << "pixel " << i;
}
