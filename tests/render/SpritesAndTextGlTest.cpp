/*
 * Draws sprites and text through the engine's normal scene path on the OpenGL device, then checks
 * the read-back frame pixel by pixel. The fixture owns a camera and a resource parent that holds
 * every texture and font a test adds. addTexture registers a texture under its name and each of
 * its sub-images as "name:i", and skin() looks them up again. begin and end bracket one scene, and
 * end returns the back buffer as 800 by 600 pixels. The tests cover screenshots in three file
 * formats, cached and uncached text giving identical pictures, and a whole scene loaded from a
 * packed archive.
 */
#include "engine/FileManager.h"
#include "engine/Qel.h"
#include "engine/Renderable.h"
#include "engine/ResourceManager.h"
#include "platform/GlGraphicsDevice.h"
#include "render/Camera.h"
#include "render/FontQuad.h"
#include "render/MemoryImageFile.h"
#include "render/QelGraphics.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "support/GlEngineFixture.h"
#include "support/TestFontPage.h"
#include "support/TestImages.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

// Sprites and text drawn the way the game draws them, on the OpenGL device of
// the offscreen driver.
class SpritesAndTextGlTest : public GlEngineFixture {
protected:
    void SetUp() override
    {
        // The settings text turns bilinear filtering off before the engine starts.
        startEngine("bBilinearFilter=No\r\n");
        qel->bDebugLocked = false;
        camera = std::make_unique<Camera>();
        resources = std::make_unique<QelBase>();
    }

    void TearDown() override
    {
        // Resources and camera are released before the base TearDown, so textures and fonts go
        // away while the engine still exists.
        resources.reset();
        camera.reset();
        GlEngineFixture::TearDown();
    }

    void begin(uint32_t background)
    {
        // The camera is applied before the scene begins, and clear then fills the whole back
        // buffer with the background colour.
        camera->render();
        qel->pQelGraphics->beginScene();
        qel->pQelGraphics->clear(background);
    }

    std::vector<uint32_t> end()
    {
        qel->pQelGraphics->endScene();
        // The frame is read back only after endScene, so it holds everything drawn since begin.
        return readBack();
    }

    // A texture owned by the test, registered with its sub-images as the
    // catalogue registers them ("name", "name:0", ...).
    Texture* addTexture(const std::string& name, const std::string& file, int flags = 0)
    {
        // The texture is parented under resources, which TearDown resets, while the resource
        // manager only gets it by name.
        auto* t = new Texture(file, flags);
        resources->addChild(t);
        qel->pResourceManager->addResource(name, t);
        // For example, a ship texture with two sub-images is registered as "ship", "ship:0" and
        // "ship:1".
        for (size_t i = 0; i < t->skins.size(); ++i)
            qel->pResourceManager->addResource(name + ":" + std::to_string(i), t->skins[i].get());
        return t;
    }

    // The cast assumes the name was registered as a sub-image, such as "red:0", and not as a whole
    // texture.
    Skin* skin(const std::string& name) { return static_cast<Skin*>(qel->pResourceManager->find(name, true)); }

    // Draws one sprite at once, tinted by color and turned about z by angle in radians, for
    // example 3.14159265f / 4 for an eighth of a turn.
    void sprite(Skin* s, float x, float y, UColor color = 0xFFFFFFFF, float angle = 0)
    {
        Renderable r;
        r.color = color;
        r.pSkin = s;
        r.rotation.z = angle;
        r.setPosition(x, y, 0);
        r.render();
    }

    FontQuad* addFont(const std::string& name)
    {
        auto* font = new FontQuad;
        resources->addChild(font);
        font->addSourceTextures(name);
        return font;
    }

    // Logical (x, y) with y up and the origin in the middle to a back-buffer pixel.
    uint32_t at(const std::vector<uint32_t>& pixels, int x, int y) const { return pixelAt(pixels, 400 + x, 300 - y); }

    void expectNear(uint32_t got, uint32_t want, const std::string& what, int tolerance = 2)
    {
        // Both sides get full alpha, so only the colour channels are compared.
        EXPECT_TRUE(colorNear(got | 0xFF000000, want | 0xFF000000, tolerance))
            << what << ": " << colorText(got) << ", want " << colorText(want);
    }

    std::unique_ptr<Camera> camera;
    std::unique_ptr<QelBase> resources;
};

TEST_F(SpritesAndTextGlTest, ScreenshotsInAllThreeFormats)
{
    qel->pFileManager->bForceDisk = true;
    writePatternTga(temp.file("red.tga"), 16, 16, 0xFFE02010);
    writePatternTga(temp.file("blue.tga"), 16, 16, 0xFF1030E0);
    addTexture("red", "red.tga");
    addTexture("blue", "blue.tga");
    begin(0xFF204020);
    sprite(skin("red:0"), -100, 50);
    sprite(skin("blue:0"), 100, -50);
    // The read-back is not needed here, because the screenshots are taken from the finished frame.
    end();
    struct {
        const char* name;
        int tolerance;
    } const formats[] = {{"shot.jpg", 12}, {"shot.bmp", 0}, {"shot.tga", 0}}; // the alpha pass of TGA draws anew
    for (const auto& f : formats) {
        qel->pQelGraphics->saveScreenshot(temp.file(f.name), nullptr);
        MemoryImageFile image(temp.file(f.name));
        ASSERT_EQ(image.width, 800) << f.name;
        ASSERT_EQ(image.height, 600) << f.name;
        // Image rows run top-down, so row 250, column 300 is logical (-100, 50), the centre of the
        // red sprite.
        expectNear(image.row(300 - 50)[400 - 100], 0xFFE02010, f.name, f.tolerance);
        expectNear(image.row(300 + 50)[400 + 100], 0xFF1030E0, f.name, f.tolerance);
        expectNear(image.row(10)[10], 0xFF204020, f.name, f.tolerance);
    }
    // BMP has a 54-byte header and 3 bytes per pixel; TGA has an 18-byte header and 4 bytes per
    // pixel, with no compression.
    EXPECT_EQ(std::filesystem::file_size(temp.file("shot.bmp")), 54u + 800 * 600 * 3);
    EXPECT_EQ(std::filesystem::file_size(temp.file("shot.tga")), 18u + 800 * 600 * 4);
}

TEST_F(SpritesAndTextGlTest, CachedTextDrawsLikeDirectText)
{
    qel->pFileManager->bForceDisk = true;
    writeLetterFontPage(temp.file("fonts/small1.tga"));
    addTexture("small1", "fonts/small1.tga", GLYPH_PAGE_FLAGS);
    FontQuad* font = addFont("small");
    const std::string text = "Wave 12: A Wild Ride.";
    std::vector<uint32_t> pictures[2];
    // The first pass draws with FONT_NOCACHE into pictures[0], and the second pass goes through
    // the cache into pictures[1].
    for (int flags : {int(FONT_NOCACHE), 0}) {
        begin(0xFF101828);
        font->print(-200, 20, 0, 0xFFFFC040, text, flags | FONT_CENTRE_X);
        pictures[flags ? 0 : 1] = end();
        qel->pQelGraphics->flip();
    }
    // 256 / 13 is 19 in integer arithmetic.
    EXPECT_EQ(font->cacheEntries->countChildren(), 256 / 13);
    int differing = 0, lit = 0;
    for (size_t i = 0; i < pictures[0].size(); ++i) {
        differing += pictures[0][i] != pictures[1][i];
        // lit counts pixels of the uncached picture that differ from the background, to prove the
        // comparison is not between two empty frames.
        lit += pictures[0][i] != 0xFF101828;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(lit, 200) << "the text was drawn at all";
}

// The whole road: an archive packed through the creation mode, textures and a
// font registered from it, sprites and text drawn and saved as a screenshot.
TEST_F(SpritesAndTextGlTest, SpritesAndTextFromAnArchive)
{
    // Loose files, then the archive of them.
    MemoryImageFile ship(48, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x) {
            // Each 24-wide half holds a diamond: the centre x 12, y 16 gives 0 < 14 and is hull,
            // while the corner x 0, y 0 gives 28 and stays transparent.
            bool bHull = std::abs(x % 24 - 12) + std::abs(y - 16) < 14;
            ship.row(y)[x] = !bHull ? 0 : x < 24 ? 0xFF40C0FF : 0xFFFF6020;
        }
    std::filesystem::create_directories(temp.file("gfx"));
    ship.saveTGA(temp.file("gfx/ship.tga"));
    // The description splits the 48 by 32 image into two 24 by 32 sub-images, one per colour.
    temp.write("gfx/ship.tga.ini", "[Skin 0]\r\nleft=0\r\ntop=0\r\nwidth=24\r\nheight=32\r\n"
                                   "[Skin 1]\r\nleft=24\r\ntop=0\r\nwidth=24\r\nheight=32\r\n");
    MemoryImageFile sky(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            sky.row(y)[x] = 0xFF000000 | UColor(20 + y) << 8 | UColor(40 + y * 2);
    sky.saveJPG(temp.file("gfx/sky.jpg"), 90);
    writeLetterFontPage(temp.file("fonts/small1.tga"));
    const char* files[] = {"gfx/ship.tga", "gfx/ship.tga.ini", "gfx/sky.jpg", "fonts/small1.tga",
                           "fonts/small1.tga.ini"};
    {
        // The creator lives in its own scope, so it is destroyed before the loose files are
        // removed and the archive is opened again.
        FileManager creator({.bCreateWad = true, .bUseWad = false, .bCompressWad = true});
        creator.useWad("KRT.dat");
        for (const char* f : files)
            creator.openDisk(f);
    }
    // With the loose files gone, every load below can only come from the archive.
    for (const char* f : files)
        std::filesystem::remove(temp.file(f));

    qel->pFileManager = std::make_unique<FileManager>();
    qel->pFileManager->useWad("KRT.dat");
    addTexture("sky", "gfx/sky.jpg");
    addTexture("ship", "gfx/ship.tga");
    addTexture("small1", "fonts/small1.tga", GLYPH_PAGE_FLAGS);
    FontQuad* font = addFont("small");
    EXPECT_FALSE(qel->pResourceManager->find("sky", true)->getClass() == nullptr);

    begin(0xFF000000);
    Renderable backdrop;
    backdrop.pSkin = skin("sky:0");
    // The 64 by 64 sky scaled by 12.5 and 9.375 becomes 800 by 600 and covers the whole screen.
    backdrop.setScaleXYZ(12.5f, 9.375f, 1);
    backdrop.render();
    sprite(skin("ship:0"), -120, -100);
    sprite(skin("ship:1"), 120, -100);
    sprite(skin("ship:0"), 0, 40, 0xFFFFFFFF, 3.14159265f / 4);
    // Half alpha, so this sprite blends with the sky behind it.
    sprite(skin("ship:1"), 200, 100, 0x80FFFFFF);
    font->print(0, 200, 0, 0xFFFFFFFF, "WAVE 1", FONT_CENTRE_X);
    font->print(-380, -260, 0, 0xFFFFD040, "Score: 1200", 0);
    std::vector<uint32_t> pixels = end();
    qel->pQelGraphics->saveScreenshot(temp.file("scene.bmp"), nullptr);
    // Setting KRT_KEEP_SCREENSHOTS to a folder keeps a copy of the scene for inspection.
    if (const char* keep = std::getenv("KRT_KEEP_SCREENSHOTS"))
        qel->pQelGraphics->saveScreenshot(std::string(keep) + "/sprites-and-text.bmp", nullptr);

    expectNear(at(pixels, -120, -100), 0xFF40C0FF, "left ship half");
    expectNear(at(pixels, 120, -100), 0xFFFF6020, "right ship half");
    expectNear(at(pixels, 0, 40), 0xFF40C0FF, "turned ship");
    UColor backdropPixel = at(pixels, -300, 0);
    EXPECT_GT(backdropPixel & 0xFF, (backdropPixel >> 16) & 0xFF)
        << "the backdrop is blue: " << colorText(backdropPixel);
    UColor faded = at(pixels, 200, 100);
    // The ship half is fully red (0xFF) and the sky has no red, so any blending pulls red below
    // 0xF0.
    EXPECT_LT((faded >> 16) & 0xFF, 0xF0u) << "half alpha lets the sky through: " << colorText(faded);
    // "WAVE 1" is centred at the top: its glyphs hang below y 200.
    FontText::Size title = font->measureText("WAVE 1");
    int lit = 0;
    // This scans the box of the measured title from y 200 downward, centred on x 0.
    for (int y = 200; y > 200 - title.height; --y)
        for (int x = -title.width / 2; x < title.width / 2; ++x)
            lit += colorNear(at(pixels, x, y), 0xFFFFFFFF, 2);
    // At least one eighth of the box must be white.
    EXPECT_GT(lit, title.width * title.height / 8);
    qel->pFileManager->bForceDisk = true;
    MemoryImageFile saved(temp.file("scene.bmp"));
    // Screenshot row 400, column 280 is the same pixel as logical (-120, -100).
    EXPECT_EQ(saved.row(300 + 100)[400 - 120] | 0xFF000000, at(pixels, -120, -100) | 0xFF000000);
}
