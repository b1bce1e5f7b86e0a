/*
 * Draws skins and text from the generated archive through the engine onto the offscreen OpenGL
 * device, reads the frame back and checks colours at chosen scene points. SetUp mounts the archive
 * and registers its catalogue so that sprite() and font() can look art up by name. beginOnStars
 * opens a scene and each test draws over it, calls endScene, then readBack. at() turns scene
 * coordinates into indices of the read-back pixels.
 */
#include "engine/FileManager.h"
#include "engine/Qel.h"
#include "engine/Renderable.h"
#include "engine/ResourceManager.h"
#include "render/Camera.h"
#include "render/FontQuad.h"
#include "render/QelGraphics.h"
#include "render/Skin.h"
#include "support/GeneratedArchive.h"
#include "support/GlEngineFixture.h"
#include "text/Language.h"
#include <cmath>
#include <gtest/gtest.h>

// The generated art drawn by the engine on the OpenGL device of the offscreen
// driver, the way the game lays out a wave and its HUD. Set
// KRT_KEEP_SCREENSHOTS to a folder to keep the pictures.
class GeneratedArtGlTest : public GlEngineFixture {
protected:
    void SetUp() override
    {
        // The archive is mounted and language 0 is chosen before registerCatalogue runs, in the
        // same order the archive test uses before it looks up fonts.
        startEngine();
        camera = std::make_unique<Camera>();
        resources = std::make_unique<QelBase>();
        qel->pFileManager = std::make_unique<FileManager>();
        qel->pFileManager->useWad(GeneratedArchive::path());
        qel->pLanguage->setCurrentLanguage(0);
        GeneratedArchive::registerCatalogue(*resources);
    }

    void TearDown() override
    {
        // Resources and camera are released while the engine started in SetUp still exists, before
        // the fixture's own teardown.
        resources.reset();
        camera.reset();
        GlEngineFixture::TearDown();
    }

    // Names take the form texture:skin index, as in "vorlenFace:112". The result is cast as it
    // comes, so a name must be one that the catalogue registers.
    Skin* skin(const std::string& name) { return static_cast<Skin*>(qel->pResourceManager->find(name, true)); }
    FontQuad* font(const std::string& name) { return static_cast<FontQuad*>(qel->pResourceManager->find(name, true)); }

    // Builds a throwaway Renderable and draws it at once. The angle turns about z in radians, so
    // PI / 2 stands the ship nose up. The scale applies to x and y only.
    void sprite(const std::string& name, float x, float y, UColor color = 0xFFFFFFFF, float angle = 0, float scale = 1)
    {
        Renderable r;
        r.color = color;
        r.pSkin = skin(name);
        r.rotation.z = angle;
        r.setScaleXYZ(scale, scale, 1);
        r.setPosition(x, y, 0);
        r.render();
    }

    // The scene begins on the starfield, tiled from its bottom-left corner.
    void beginOnStars()
    {
        // Camera first, then beginScene and an opaque black clear; each test closes the scene with
        // endScene before readBack.
        camera->render();
        qel->pQelGraphics->beginScene();
        qel->pQelGraphics->clear(0xFF000000);
        // y takes -300 and 212 and x takes -400 and 112, so four starfield tiles 512 apart cover
        // the scene.
        for (float y = -300; y < 300; y += 512)
            for (float x = -400; x < 400; x += 512)
                sprite("starfield:0", x, y);
    }

    // The scene has its origin at pixel (400, 300) with y pointing up, so scene (-40, -235) reads
    // pixel (360, 535).
    uint32_t at(const std::vector<uint32_t>& pixels, int x, int y) const { return pixelAt(pixels, 400 + x, 300 - y); }

    std::unique_ptr<Camera> camera;
    std::unique_ptr<QelBase> resources;
};

TEST_F(GeneratedArtGlTest, AWaveInPlay)
{
    const float PI = 3.14159265f;
    beginOnStars();
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 7; ++col) {
            // Odd rows shift 20 to the right; row 1, col 2 gives x = -65, y = 128 and frame (14 +
            // 16) % 48 = 30.
            float x = -255 + col * 85.0f + (row % 2) * 20, y = 190 - row * 62.0f;
            int frame = (col * 7 + row * 16) % 48;
            sprite("vorlenWings:" + std::to_string((col + row) % 7), x, y);
            sprite(std::string(row == 2 ? "vorlenBodyMetal:" : "vorlenBodyStripes:") + std::to_string(frame), x, y);
            // For col 0, 1 and 2 the index is 107, 112 and 117.
            sprite("vorlenFace:" + std::to_string(7 * 15 + 7 + ((col % 3) - 1) * 5), x, y);
        }
    for (int i = 0; i < 6; ++i)
        sprite("chick:" + std::to_string(i % 5), -230 + i * 92.0f, 20);
    sprite("egg:0", -170, -20);
    sprite("egg:0", 85, -60);
    sprite("bulletBolt1:1", 210, -40, 0xFF00FFFF);
    sprite("bulletBolt2:2", -60, -100, 0xFFFF00FF);
    sprite("coin:2", -120, -150, 0xFFFAD156);
    sprite("giftbox:2", 170, -140, 0xFFC00000);
    // The bow uses the box's place and frame index, so it lies over the box.
    sprite("giftbow:2", 170, -140, 0xFFFF4000);
    sprite("atom:3", 40, -170);
    sprite("food:0", -20, -70, 0xFFFFFFFF, 0.6f);
    sprite("godcorona2:0", 280, -110, 0xFFFFFFA0, 0, 0.4f);
    sprite("key:1", 280, -110);
    sprite("explosion:2", 95, 128, 0xFFFFFFFF, 0, 1.4f);
    // The ship flies nose up with its flame behind it and its shots ahead.
    sprite("exhaustSpaceship:1", -40, -249, 0xFFFFFFFF, PI / 2);
    sprite("spaceshipClassic:4", -40, -235, 0xFFFFFFFF, PI / 2);
    for (int i = 0; i < 5; ++i)
        sprite("bulletIon:1", -40 + (i % 2 ? -6.0f : 6.0f), -190 + i * 55.0f, 0xFFFFFFFF, PI / 2);
    // HUD: top panel with the score, bottom panel with the counters, a bonus plate.
    sprite("hud:0", -400, 300);
    font("fontMedium")->print(-400 + 92, 299, 0, 0xFFFFFFFF, "1,234,560", FONT_RIGHT);
    sprite("hud:1", -466, -300);
    const char* counts[4] = {"3", "2", "12", "48"};
    for (int k = 0; k < 4; ++k)
        font("fontSmall")->print(-374 + 40.0f * k, -286, 0, 0xC0FFFFFF, counts[k], FONT_CENTRE_Y);
    sprite("hud:3", -400, 250, 0xFFFF8000);
    font("fontSmall")->print(-398, 250, 0, 0x80FFFFFF, "Firepower", FONT_CENTRE_Y);
    font("fontLarge")->print(0, 130, 0, 0xFFFFFFFF, "Wave 12", FONT_CENTRE_X);
    font("fontMedium")->print(0, 80, 0, 0xFFFFC040, "Get ready!", FONT_CENTRE_X);
    font("fontSmallOutline")->print(0, -200, 0, 0xFFFF8000, "OVERHEAT!", 0);
    qel->pQelGraphics->endScene();
    std::vector<uint32_t> pixels = readBack();
    keepScreenshot("generated-wave.jpg");

    // Sums the three low bytes, from 0 to 765; above 600 means close to white.
    auto brightness = [](uint32_t c) { return ((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255); };
    EXPECT_GT(brightness(at(pixels, -40, -235)), 300u) << "the ship's hull is bright: " << colorText(at(pixels, -40, -235));
    EXPECT_GT(brightness(at(pixels, 170, -140)), 100u) << "the gift shows";
    // Sampled two units below the first chick's centre; bytes 16 and 8 must both be high.
    uint32_t chick = at(pixels, -230, 18);
    EXPECT_GT((chick >> 16) & 255, 150u) << "the chick is yellow: " << colorText(chick);
    EXPECT_GT((chick >> 8) & 255, 120u) << colorText(chick);
    int litText = 0;
    // Scans 120 by 40 scene points, 4800 in all, under the wave title; more than 100 must be near
    // white.
    for (int y = 130; y > 90; --y)
        for (int x = -60; x < 60; ++x)
            litText += brightness(at(pixels, x, y)) > 600;
    EXPECT_GT(litText, 100) << "the wave title is readable";
}

TEST_F(GeneratedArtGlTest, TheMainMenu)
{
    beginOnStars();
    const float PI = 3.14159265f;
    sprite("godcorona1:0", 0, 170, 0xFFFF0000, PI, 1.2f);
    sprite("godcorona2:0", 0, 170, 0xFFFF8000, PI);
    sprite("logo:0", 0, 170, 0xFFFFFFFF, 0, 0.75f);
    sprite("logo:1", 0, 170, 0xFFFFFFFF, 0, 0.75f);
    const char* items[4] = {"Save the World", "Hall of Fame", "Options...", "Credits"};
    for (int i = 0; i < 4; ++i) {
        // Buttons at y = -50, -100, -150 and -200; only item 1 gets button skin 1 and white text.
        float y = -50.0f - 50 * i;
        sprite(i == 1 ? "gui-game-button:1" : "gui-game-button:0", 0, y);
        font("fontMedium")->print(0, y, 0, i == 1 ? 0xFFFFFFFF : 0xFFBF80FF, items[i], FONT_CENTRE_X | FONT_CENTRE_Y);
    }
    font("fontMedium")->print(0, 50, 0, 0xFFBF80FF, "Welcome back, Captain!", FONT_CENTRE_X);
    // Bytes below 32 draw the font's icon glyphs, which the archive test checks for codes 1 to 15.
    font("fontMedium")->print(-300, -250, 0, 0xFFBF80FF, "\x02  Quit  \x01  \x09  Back  Next  \x0A", FONT_CENTRE_Y);
    // The literal is split after \xE7 because a hex escape would otherwise swallow the following
    // 'a'.
    font("fontMedium")->print(-300, -220, 0, 0xFFFFFFFF, "Caf\xE9 na\xEFve \xC0 la fran\xE7" "aise", FONT_CENTRE_Y);
    sprite("mousePointer:0", 90, -98);
    qel->pQelGraphics->endScene();
    std::vector<uint32_t> pixels = readBack();
    keepScreenshot("generated-menu.jpg");
    // 100 to the left of the first button's centre; the blue byte must exceed the green one.
    uint32_t button = at(pixels, -100, -50);
    EXPECT_GT(button & 255, (button >> 8) & 255) << "the button is violet: " << colorText(button);
}
