#include "engine/FileManager.h"
#include "engine/Qel.h"
#include "engine/QelRandom.h"
#include "engine/Renderable.h"
#include "engine/ResourceManager.h"
#include "render/BendQuad.h"
#include "render/Camera.h"
#include "render/ClipQuad.h"
#include "render/ExplosionParticleBurst.h"
#include "render/FontQuad.h"
#include "render/FrameSkin.h"
#include "render/MemoryImageFile.h"
#include "render/QelGraphics.h"
#include "render/RingQuad.h"
#include "render/TaperQuad.h"
#include "render/TextLabel.h"
#include "render/TextLabelBlock.h"
#include "render/Texture.h"
#include "render/WobbleSkin.h"
#include "support/GlEngineFixture.h"
#include "support/RegisteredTexture.h"
#include "support/TestFontPage.h"
#include "support/TestImages.h"
#include <cstdlib>
#include <gtest/gtest.h>

// Text boxes, quad shapes and a particle burst drawn together on the OpenGL
// device of the offscreen driver, checked pixel by pixel and saved as a
// screenshot (also into $KRT_KEEP_SCREENSHOTS when that is set).
class AnimationGlTest : public GlEngineFixture {
protected:
    static constexpr UColor BACKGROUND = 0xFF101828;

    void SetUp() override
    {
        startEngine("bBilinearFilter=No\r\n");
        qel->pFileManager->bForceDisk = true;
        camera = std::make_unique<Camera>();
        resources = std::make_unique<QelBase>();
        scene = std::make_unique<QelBase>();
    }
    void TearDown() override
    {
        scene.reset();
        resources.reset();
        camera.reset();
        GlEngineFixture::TearDown();
    }

    // A texture of one colour, registered with its sub-image ("name", "name:0").
    Quad* solid(const std::string& name, int w, int h, UColor colour)
    {
        writePatternTga(temp.file(name + ".tga"), w, h, colour);
        return static_cast<Quad*>(addTexture(name, name + ".tga")->skins[0].get());
    }
    Texture* addTexture(const std::string& name, const std::string& file, int flags = 0)
    {
        return addRegisteredTexture(*resources, name, file, flags);
    }
    // A renderable of the scene showing a skin at a point.
    Renderable* place(Skin* skin, float x, float y, UColor colour = 0xFFFFFFFF)
    {
        auto* r = new Renderable;
        r->pSkin = skin;
        r->color = colour;
        r->setPosition(x, y, 0);
        scene->addChild(r);
        return r;
    }
    template <class T> T* own(T* skin)
    {
        resources->addChild(skin);
        return skin;
    }
    // Logical (x, y), y up and the origin in the middle, to a back-buffer pixel.
    uint32_t at(const std::vector<uint32_t>& pixels, int x, int y) const { return pixelAt(pixels, 400 + x, 300 - y); }
    bool isBackground(uint32_t pixel) const { return colorNear(pixel | 0xFF000000, BACKGROUND, 2); }
    int litIn(const std::vector<uint32_t>& pixels, int x0, int y0, int x1, int y1) const
    {
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                lit += !isBackground(at(pixels, x, y));
        return lit;
    }

    std::unique_ptr<Camera> camera;
    std::unique_ptr<QelBase> resources;
    std::unique_ptr<QelBase> scene;
};

TEST_F(AnimationGlTest, TextBoxesShapesAndABurst)
{
    writeLetterFontPage(temp.file("fonts/small1.tga"));
    addTexture("small1", "fonts/small1.tga", GLYPH_PAGE_FLAGS);
    auto* font = new FontQuad;
    resources->addChild(font);
    font->addSourceTextures("small");

    // A wrapped text with a yellow word, laid out as labels.
    TextLabel model(-380, 280, 0, "Planet 3, wave 7: \x1e{ffff00}Vorlen\x1e{000001} attack in waves.|Hold the line!",
                    font, 0xFFFFFFFF);
    model.alignment = 0;
    model.bShadow = false;
    scene->addChild(new TextLabelBlock(&model, 200, -1));

    Quad* green = solid("green", 64, 16, 0xFF30E040);
    Quad* orange = solid("orange", 32, 32, 0xFFFF8020);
    // A ring runs its image round in whole-texture units: the image fills its
    // texture, also on the 256 x 256 texture simulation.
    Quad* blue = solid("blue", 256, 256, 0xFF4080FF);

    auto* bend = own(new BendQuad);
    bend->segments = 16;
    bend->rebuildStrip();
    bend->copyImage(green);
    bend->setBend(3.1415927f);
    place(bend, -250, -150);

    auto* clip = own(new ClipQuad);
    clip->setReference(solid("bar", 200, 12, 0xFFE0E0E0));
    clip->setSpan(0, 80);
    place(clip, 250, 200);

    auto* taper = own(new TaperQuad(8));
    taper->copyImage(orange);
    taper->setShape(200, 40, 0);
    place(taper, 150, 60);

    auto* ring = own(new RingQuad(32));
    ring->setImage(blue, 1.0f);
    ring->setRadii(30, 50);
    place(ring, 250, -150);

    auto* frame = own(new FrameSkin(solid("panel", 32, 32, 0xFFC0A060)));
    frame->setBorders(4, 4, 4, 4);
    frame->setSize(240, 60);
    place(frame, 0, -220, 0xFFFFFFFF);

    auto* wobble = own(new WobbleSkin(orange, 4, 4));
    wobble->wobble(0.5, 3.0f, 2.0f, 3.0f);
    place(wobble, -100, 60);

    // A burst of four-frame explosion sprites, a quarter of its way.
    writeFontPage(temp.file("explosion.tga"), std::vector<TestGlyph>(4, {12, 12}));
    addTexture("explosion", "explosion.tga");
    qelSrand(7);
    auto* burst = new ExplosionParticleBurst(24, -20, -60, 0, 30, 70, 0, 6.2831855f, 1, 2, 1, 1.5f, 0xFFFFE080);
    scene->addChild(burst);
    scene->tick(0.0, 0.25);

    camera->render();
    qel->pQelGraphics->beginScene();
    qel->pQelGraphics->clear(BACKGROUND);
    scene->render();
    qel->pQelGraphics->endScene();
    std::vector<uint32_t> pixels = readBack();
    qel->pQelGraphics->saveScreenshot(temp.file("animation.bmp"), nullptr);
    if (const char* keep = std::getenv("KRT_KEEP_SCREENSHOTS"))
        qel->pQelGraphics->saveScreenshot(std::string(keep) + "/animation.bmp", nullptr);

    // The text: white letters and one yellow word at the top left.
    int yellow = 0, white = 0;
    for (int y = 180; y < 290; ++y)
        for (int x = -390; x < -170; ++x) {
            uint32_t p = at(pixels, x, y);
            yellow += colorNear(p | 0xFF000000, 0xFFFFFF00, 8);
            white += colorNear(p | 0xFF000000, 0xFFFFFFFF, 8);
        }
    EXPECT_GT(yellow, 40);
    EXPECT_GT(white, 200);
    // The bend: a half circle whose right end comes round above its left end.
    const float r = 64 / 3.1415927f;
    EXPECT_TRUE(colorNear(at(pixels, -282, -150), 0xFF30E040, 4)) << colorText(at(pixels, -282, -150));
    EXPECT_TRUE(colorNear(at(pixels, -282, -150 + int(2 * r)), 0xFF30E040, 4));
    EXPECT_TRUE(isBackground(at(pixels, -250, -150 + int(r))));
    // The bar: the right 80 of its 200 pixels are clipped off.
    EXPECT_TRUE(colorNear(at(pixels, 150, 200), 0xFFE0E0E0, 4));
    EXPECT_TRUE(isBackground(at(pixels, 220, 200)));
    // The wedge: 40 thick at its left end, a point at the right.
    EXPECT_FALSE(isBackground(at(pixels, 55, 60 + 15)));
    EXPECT_TRUE(isBackground(at(pixels, 240, 60 + 10)));
    // The ring: filled between the radii, open in the middle.
    EXPECT_TRUE(colorNear(at(pixels, 290, -150), 0xFF4080FF, 4));
    EXPECT_TRUE(colorNear(at(pixels, 250, -110), 0xFF4080FF, 4));
    EXPECT_TRUE(isBackground(at(pixels, 250, -150)));
    // The frame panel and the rippled image.
    EXPECT_TRUE(colorNear(at(pixels, 0, -220), 0xFFC0A060, 4));
    EXPECT_TRUE(colorNear(at(pixels, -115, -220), 0xFFC0A060, 4));
    EXPECT_TRUE(colorNear(at(pixels, -100, 60), 0xFFFF8020, 4));
    // The burst: particles scattered round its centre, tinted.
    EXPECT_GT(litIn(pixels, -100, -140, 60, 20), 300);

    MemoryImageFile saved(temp.file("animation.bmp"));
    EXPECT_EQ(saved.row(300 + 150)[400 + 290] | 0xFF000000, at(pixels, 290, -150) | 0xFF000000);
}
