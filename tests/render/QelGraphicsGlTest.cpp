#include "engine/Qel.h"
#include "render/Camera.h"
#include "render/FloatRect.h"
#include "render/QelGraphics.h"
#include "support/GlEngineFixture.h"
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {
// A filled white square, opaque in the picture and in the alpha pass.
class Square : public QelBase {
public:
    void render() override { FloatRect{-50.0f, 50.0f, 50.0f, -50.0f}.drawFilled(0xFFFFFFFF); }
};

// The alpha bytes of a 32-bit TGA written by the screenshot, bottom row first.
std::vector<uint8_t> tgaAlpha(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<uint8_t> alpha;
    for (size_t i = 18 + 3; i < bytes.size(); i += 4)
        alpha.push_back(bytes[i]);
    return alpha;
}
}

// A .tga screenshot kept by a test carries the alpha picture, drawn again
// from the scene, and leaves the frame the test reads next as it was.
class QelGraphicsGlTest : public GlEngineFixture {};

TEST_F(QelGraphicsGlTest, KeptTgaScreenshotsCarryTheAlphaPictureAndKeepTheFrame)
{
    startEngine();
    Camera camera;
    camera.render();
    Square square;
    QelGraphics& g = *qel->pQelGraphics;
    g.beginScene();
    g.clear(0xFF102030);
    // Untextured: the vertex colour alone.
    g.dxDevice->setColorOp(TextureOp::SELECTARG2);
    square.render();
    g.endScene();
    auto before = readBack();
    ASSERT_EQ(pixelAtUnits(before, 0, 0), 0xFFFFFFFFu);
    keepScreenshot("shot.tga", &square);
    EXPECT_EQ(readBack(), before) << "the frame is back in the back buffer";
    auto alpha = tgaAlpha(temp.file("shot.tga"));
    ASSERT_EQ(alpha.size(), static_cast<size_t>(width) * height);
    EXPECT_EQ(alpha[static_cast<size_t>(300) * width + 400], 255) << "the square is opaque";
    EXPECT_EQ(alpha[static_cast<size_t>(10) * width + 10], 0) << "the background is clear";
}
