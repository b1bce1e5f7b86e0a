#include "engine/Qel.h"
#include "engine/Renderable.h"
#include "game/QuadGrid.h"
#include "render/Camera.h"
#include "render/MemoryImageFile.h"
#include "render/QelGraphics.h"
#include "render/Texture.h"
#include "support/GlEngineFixture.h"
#include <gtest/gtest.h>
#include <memory>

// A tapered grid drawn on the OpenGL device of the offscreen driver.
class QuadGridGlTest : public GlEngineFixture {
protected:
    void SetUp() override { startEngine("bBilinearFilter=No\r\n"); }
    void TearDown() override
    {
        resources.reset();
        GlEngineFixture::TearDown();
    }
    // Logical (x, y), y up and the origin in the middle, to a back-buffer pixel.
    uint32_t at(const std::vector<uint32_t>& pixels, int x, int y) const { return pixelAt(pixels, 400 + x, 300 - y); }

    std::unique_ptr<QelBase> resources = std::make_unique<QelBase>();
};

TEST_F(QuadGridGlTest, TaperedGridScreenshot)
{
    constexpr uint32_t RED = 0xFFE02010, BLUE = 0xFF1030E0, BACKGROUND = 0xFF204020;
    // The left half of the picture red, the right half blue.
    MemoryImageFile image(64, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            image.row(y)[x] = x < 32 ? RED : BLUE;
    auto* texture = new Texture(64, 32);
    resources->addChild(texture);
    texture->copyImageData(image);

    QuadGrid grid(8, 2);
    grid.buildFrom(static_cast<Quad*>(texture->skins[0].get()));
    // 400 long, 200 wide at x = -200 narrowing to 40 at x = +200.
    grid.shapeTaper(400, 200, 40);

    Camera camera;
    camera.render();
    qel->pQelGraphics->beginScene();
    qel->pQelGraphics->clear(BACKGROUND);
    Renderable owner;
    owner.pSkin = &grid;
    owner.setPosition(0, 0, 0);
    owner.render();
    owner.pSkin = nullptr;
    qel->pQelGraphics->endScene();
    std::vector<uint32_t> pixels = readBack();

    struct Probe {
        int x, y;
        uint32_t colour;
    } const probes[] = {
        {-150, 80, RED},         {-150, -80, RED},       {-50, 0, RED},
        {150, 0, BLUE},          {100, 30, BLUE},        {100, -30, BLUE},
        {150, 80, BACKGROUND},   {100, 50, BACKGROUND},  {-250, 0, BACKGROUND},
        {250, 0, BACKGROUND},    {-150, 100, BACKGROUND}, {0, -110, BACKGROUND},
    };
    for (const Probe& p : probes) {
        uint32_t got = at(pixels, p.x, p.y);
        EXPECT_TRUE(colorNear(got | 0xFF000000, p.colour, 2))
            << p.x << ", " << p.y << ": " << colorText(got) << ", want " << colorText(p.colour);
    }
}
