#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "platform/GlGraphicsDevice.h"
#include "platform/GlTexture.h"
#include "platform/GlTextureArray.h"
#include "render/Camera.h"
#include "render/QelGraphics.h"
#include "render/VertexBuffer.h"
#include "support/GlEngineFixture.h"
#include <gtest/gtest.h>

// Pixel tests of the OpenGL device on the offscreen driver, drawn the way the
// engine draws: camera view, global render state, vertex buffers.
class GlDeviceTest : public GlEngineFixture {
protected:
    // Engine objects go before the engine.
    void TearDown() override
    {
        buffers.clear();
        camera.reset();
        GlEngineFixture::TearDown();
    }

    void begin(uint32_t background = 0xFF000000)
    {
        camera = std::make_unique<Camera>();
        camera->render();
        qel->pQelGraphics->beginScene();
        qel->pQelGraphics->clear(background);
    }

    std::unique_ptr<DeviceTexture> texture(int w, int h, uint32_t argb)
    {
        int32_t result = 0;
        auto t = device->createTexture(w, h, result);
        EXPECT_EQ(result, 0);
        t->fill(nullptr, argb);
        return t;
    }

    // A w x h quad centred on (x, y) showing the whole texture, in one colour.
    void quad(DeviceTexture* t, float x, float y, float w, float h, uint32_t argb, bool bHasAlpha = true)
    {
        auto vb = std::make_unique<VertexBuffer>(4);
        Vertex* v = vb->vertexData.get();
        v[0] = {-w / 2, h / 2, 0, 0xFFFFFFFF, 0, 0};
        v[1] = {w / 2, h / 2, 0, 0xFFFFFFFF, 1, 0};
        v[2] = {-w / 2, -h / 2, 0, 0xFFFFFFFF, 0, 1};
        v[3] = {w / 2, -h / 2, 0, 0xFFFFFFFF, 1, 1};
        vb->upload();
        device->setTransform(TransformType::WORLD, Matrix::translation(x, y, 0));
        vb->setColor(argb);
        vb->draw(t, bHasAlpha, 4, 0, 4);
        buffers.push_back(std::move(vb));
    }

    std::vector<uint32_t> end()
    {
        qel->pQelGraphics->endScene();
        return readBack();
    }

    void expectPixel(const std::vector<uint32_t>& pixels, int x, int y, uint32_t want, int tolerance = 2)
    {
        uint32_t got = pixelAt(pixels, x, y);
        EXPECT_TRUE(colorNear(got, want, tolerance))
            << "pixel (" << x << "," << y << ") is " << colorText(got) << ", want " << colorText(want);
    }

    std::unique_ptr<Camera> camera;
    std::vector<std::unique_ptr<VertexBuffer>> buffers;
};

namespace {
uint32_t checkerTexel(int x, int y)
{
    return 0xFF000000u | static_cast<uint32_t>(x * 30) << 16 | static_cast<uint32_t>(y * 30) << 8 |
           (((x + y) & 1) ? 0xFFu : 0u);
}
}

TEST_F(GlDeviceTest, OffscreenDriverGivesACoreContextAndTheRequestedBackBuffer)
{
    startEngine("screenWidth=640\r\nscreenHeight=480\r\n");
    EXPECT_STREQ(device->backendName(), "OpenGL");
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    begin(0xFF336699);
    auto pixels = end();
    for (int y : {0, 239, 479})
        for (int x : {0, 320, 639})
            expectPixel(pixels, x, y, 0xFF336699, 0);
    EXPECT_NE(logText().find("QelGraphics::QelGraphics(): Started."), std::string::npos);
}

// With the default alignment (0.5, -0.5) a texture drawn at whole coordinates
// maps texel for pixel, with point and with linear filtering.
class GlTexelMappingTest : public GlDeviceTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GlTexelMappingTest, TexturedQuadMapsTexelToPixel)
{
    startEngine(GetParam());
    ASSERT_FLOAT_EQ(qel->pQelGraphics->texelAlignment.x, 0.5f);
    ASSERT_FLOAT_EQ(qel->pQelGraphics->texelAlignment.y, -0.5f);
    auto t = texture(8, 8, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            DeviceRect r{x, y, x + 1, y + 1};
            t->fill(&r, checkerTexel(x, y));
        }
    begin();
    quad(t.get(), 0, 0, 8, 8, 0xFFFFFFFF);
    auto pixels = end();
    // Corners at x -4..4 and y 4..-4 land on pixels 396..403 and rows 296..303.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            expectPixel(pixels, 396 + x, 296 + y, checkerTexel(x, y));
    expectPixel(pixels, 395, 296, 0xFF000000, 0);
    expectPixel(pixels, 404, 296, 0xFF000000, 0);
    expectPixel(pixels, 396, 295, 0xFF000000, 0);
    expectPixel(pixels, 396, 304, 0xFF000000, 0);
}

INSTANTIATE_TEST_SUITE_P(Filters, GlTexelMappingTest,
                         ::testing::Values("bBilinearFilter=Yes\r\n", "bBilinearFilter=No\r\n"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Linear" : "Point"); });

TEST_F(GlDeviceTest, AlphaZeroIsRejectedEvenUnblended)
{
    startEngine();
    auto clearTexels = texture(4, 4, 0x00FF0000);
    auto faint = texture(4, 4, 0x01FF0000);
    begin(0xFF0000FF);
    quad(clearTexels.get(), -20, 0, 8, 8, 0xFFFFFFFF, false);
    quad(faint.get(), 20, 0, 8, 8, 0xFFFFFFFF, false);
    auto pixels = end();
    expectPixel(pixels, 380, 300, 0xFF0000FF, 0);
    expectPixel(pixels, 420, 300, 0xFFFF0000, 0);
    EXPECT_TRUE(device->state().bAlphaBlendEnable) << "blending is on again after an unblended draw";
}

TEST_F(GlDeviceTest, BlendingIsSourceAlphaOverInverseSourceAlpha)
{
    startEngine();
    auto half = texture(4, 4, 0x80FFFFFF);
    begin(0xFF0000FF);
    quad(half.get(), 0, 0, 8, 8, 0xFFFFFFFF);
    auto pixels = end();
    expectPixel(pixels, 400, 300, 0xFF8080FF, 2);
}

TEST_F(GlDeviceTest, ModulateSelectTextureAndSelectDiffuseDiffer)
{
    startEngine();
    auto t = texture(4, 4, 0xFFC86432);
    begin();
    const struct {
        TextureOp op;
        float x;
        uint32_t want;
    } cases[] = {
        {TextureOp::MODULATE, -40, 0xFF643219},
        {TextureOp::SELECTARG1, 0, 0xFFC86432},
        {TextureOp::SELECTARG2, 40, 0xFF808080},
    };
    for (const auto& c : cases) {
        device->setColorOp(c.op);
        quad(t.get(), c.x, 0, 8, 8, 0xFF808080);
    }
    auto pixels = end();
    for (const auto& c : cases)
        expectPixel(pixels, 400 + static_cast<int>(c.x), 300, c.want, 2);
}

// A stage without a texture reads opaque black, as on the classic device: a
// draw that takes its colour from the texture is black, whichever operation,
// and only the vertex colour selected alone shows.
TEST_F(GlDeviceTest, DrawsWithoutATextureSampleOpaqueBlack)
{
    startEngine();
    begin(0xFFFFFFFF);
    const struct {
        TextureOp colorOp, alphaOp;
        float x;
        uint32_t want;
    } cases[] = {
        {TextureOp::SELECTARG1, TextureOp::SELECTARG1, -60, 0xFF000000},
        {TextureOp::MODULATE, TextureOp::SELECTARG1, -20, 0xFF000000},
        {TextureOp::MODULATE, TextureOp::MODULATE, 20, 0xFF808080},
        {TextureOp::SELECTARG2, TextureOp::SELECTARG1, 60, 0xFFC86432},
    };
    for (const auto& c : cases) {
        device->setColorOp(c.colorOp);
        device->setAlphaOp(c.alphaOp);
        // Half-transparent vertices: the texture's alpha of 1 makes the draws
        // that select it opaque; the modulated one blends black half over white.
        quad(nullptr, c.x, 0, 8, 8, 0x80C86432);
    }
    auto pixels = end();
    for (const auto& c : cases)
        expectPixel(pixels, 400 + static_cast<int>(c.x), 300, c.want, 2);
}

TEST_F(GlDeviceTest, TextureFactorColoursEachDrawAndDrawsShareOneCall)
{
    startEngine();
    QelGraphics& g = *qel->pQelGraphics;
    g.bTFACTORSupport = true;
    g.setGlobalRenderState();
    auto t = texture(4, 4, 0xFFC86432);
    begin();
    int calls = device->drawCalls;
    quad(t.get(), -20, 0, 8, 8, 0xFF808080);
    quad(t.get(), 20, 0, 8, 8, 0xFF4080FF);
    auto pixels = end();
    EXPECT_EQ(device->drawCalls, calls + 1) << "same texture and state: one draw call";
    // Only the first vertex carries the colour; the factor must colour the whole quad.
    for (int dx : {-3, 0, 3}) {
        expectPixel(pixels, 380 + dx, 300 + dx, 0xFF643219, 2);
        expectPixel(pixels, 420 + dx, 300 + dx, 0xFF323232, 2);
    }
}

TEST_F(GlDeviceTest, ATextureChangedAfterADrawKeepsThatDrawsPicture)
{
    startEngine();
    auto t = texture(4, 4, 0xFFFF0000);
    begin();
    quad(t.get(), -20, 0, 8, 8, 0xFFFFFFFF);
    t->fill(nullptr, 0xFF00FF00);
    quad(t.get(), 20, 0, 8, 8, 0xFFFFFFFF);
    auto pixels = end();
    expectPixel(pixels, 380, 300, 0xFFFF0000, 0);
    expectPixel(pixels, 420, 300, 0xFF00FF00, 0);
}

// A texture changed while frames still in flight drew with it takes the new
// texels in another OpenGL copy (never more than three); every frame shows the
// texels as they were at each draw, and a texture left alone for a few frames
// takes its change in place.
TEST_F(GlDeviceTest, ATextureChangedEveryFrameShowsEachFramesTexels)
{
    startEngine();
    auto t = texture(4, 4, 0xFF000000);
    auto* gl = static_cast<GlTexture*>(t.get());
    const uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};
    for (size_t frame = 0; frame + 1 < std::size(colours); ++frame) {
        t->fill(nullptr, colours[frame]);
        begin();
        quad(t.get(), -20, 0, 8, 8, 0xFFFFFFFF);
        t->fill(nullptr, colours[frame + 1]);
        quad(t.get(), 20, 0, 8, 8, 0xFFFFFFFF);
        auto pixels = end();
        expectPixel(pixels, 380, 300, colours[frame], 0);
        expectPixel(pixels, 420, 300, colours[frame + 1], 0);
        EXPECT_EQ(device->present(), DeviceResult::OK);
    }
    EXPECT_GE(gl->glCopies(), 2);
    EXPECT_LE(gl->glCopies(), 3);
    int copies = gl->glCopies();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(device->present(), DeviceResult::OK);
    t->fill(nullptr, 0xFF808080);
    begin();
    quad(t.get(), 0, 0, 8, 8, 0xFFFFFFFF);
    expectPixel(end(), 400, 300, 0xFF808080, 0);
    EXPECT_EQ(gl->glCopies(), copies);
}

TEST_F(GlDeviceTest, PointsLinesAndFansLandOnPixelCentres)
{
    startEngine();
    begin();
    // World (x + 0.5, y - 0.5) is the centre of pixel (400 + x, 300 - y).
    VertexBuffer points(1);
    points.vertexData[0] = {10.5f, 9.5f, 0, 0xFFFF0000, 0, 0};
    points.upload();
    VertexBuffer line(2);
    line.vertexData[0] = {-19.5f, -20.5f, 0, 0xFF00FF00, 0, 0};
    line.vertexData[1] = {20.5f, -20.5f, 0, 0xFF00FF00, 0, 0};
    line.upload();
    VertexBuffer fan(4);
    fan.vertexData[0] = {30, 30, 0, 0xFF0000FF, 0, 0};
    fan.vertexData[1] = {50, 30, 0, 0xFF0000FF, 0, 0};
    fan.vertexData[2] = {50, 10, 0, 0xFF0000FF, 0, 0};
    fan.vertexData[3] = {30, 10, 0, 0xFF0000FF, 0, 0};
    fan.upload();
    qel->pQelGraphics->resetWorldTransform();
    // Untextured: the vertex colour comes through the stage's second argument.
    device->setColorOp(TextureOp::SELECTARG2);
    device->setAlphaOp(TextureOp::SELECTARG2);
    points.draw(nullptr, true, 0, 0, -1);
    line.draw(nullptr, true, 2, 0, -1);
    fan.draw(nullptr, true, 5, 0, -1);
    auto pixels = end();
    expectPixel(pixels, 410, 290, 0xFFFF0000, 0);
    expectPixel(pixels, 411, 290, 0xFF000000, 0);
    expectPixel(pixels, 410, 291, 0xFF000000, 0);
    for (int x : {381, 400, 419})
        expectPixel(pixels, x, 320, 0xFF00FF00, 0);
    expectPixel(pixels, 400, 319, 0xFF000000, 0);
    expectPixel(pixels, 400, 321, 0xFF000000, 0);
    expectPixel(pixels, 440, 280, 0xFF0000FF, 0);
    expectPixel(pixels, 428, 280, 0xFF000000, 0);
}

TEST_F(GlDeviceTest, SimulatedLossFreezesAndTheResetRestoresDrawing)
{
    startEngine();
    ContextManager root;
    root.addContext(new Context);
    device->cooperativeLevel = DeviceResult::DEVICELOST;
    EXPECT_EQ(device->present(), DeviceResult::DEVICELOST);
    qel->frame(&root);
    EXPECT_EQ(qel->qelMode, Qel::MODE_FROZEN);
    device->cooperativeLevel = DeviceResult::DEVICENOTRESET;
    qel->frame(&root);
    EXPECT_EQ(qel->qelMode, Qel::MODE_PAUSED);
    EXPECT_EQ(device->resets, 1);
    EXPECT_EQ(device->testCooperativeLevel(), DeviceResult::OK);
    // The reset applied the global render state again.
    EXPECT_TRUE(device->state().bAlphaBlendEnable);
    EXPECT_TRUE(device->state().bAlphaTestEnable);
    auto t = texture(4, 4, 0xFFFF8000);
    begin();
    quad(t.get(), 0, 0, 8, 8, 0xFFFFFFFF);
    expectPixel(end(), 400, 300, 0xFFFF8000, 0);
}

TEST_F(GlDeviceTest, TexturesOutliveTheDeviceAsMemoryCopies)
{
    startEngine();
    auto t = texture(3, 5, 0xFF123456);
    EXPECT_EQ(t->width(), 4);
    EXPECT_EQ(t->height(), 8);
    begin();
    quad(t.get(), 0, 0, 8, 8, 0xFFFFFFFF);
    end();
    buffers.clear();
    camera.reset();
    stopEngine();
    EXPECT_EQ(t->owner(), nullptr);
    EXPECT_EQ(t->pixel(2, 4), 0xFF123456u);
    EXPECT_EQ(t->fill(nullptr, 0), DeviceResult::OK);
}

TEST_F(GlDeviceTest, TextureCoordinatesWrap)
{
    startEngine("bBilinearFilter=No\r\n");
    auto t = texture(2, 1, 0xFFFF0000);
    DeviceRect right{1, 0, 2, 1};
    t->fill(&right, 0xFF00FF00);
    begin();
    // Eight pixels wide showing the two texels twice over: u runs 0..2.
    VertexBuffer vb(4);
    vb.vertexData[0] = {-4, 2, 0, 0xFFFFFFFF, 0, 0};
    vb.vertexData[1] = {4, 2, 0, 0xFFFFFFFF, 2, 0};
    vb.vertexData[2] = {-4, -2, 0, 0xFFFFFFFF, 0, 1};
    vb.vertexData[3] = {4, -2, 0, 0xFFFFFFFF, 2, 1};
    vb.upload();
    qel->pQelGraphics->resetWorldTransform();
    vb.draw(t.get(), true, 4, 0, 4);
    auto pixels = end();
    const uint32_t want[8] = {0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF00FF00,
                              0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF00FF00};
    for (int x = 0; x < 8; ++x)
        expectPixel(pixels, 396 + x, 299, want[x], 0);
}

namespace {
// A texture of the size with a pattern of colour and alpha that tells its
// texels apart, seeded so that textures of one size differ.
std::unique_ptr<DeviceTexture> patterned(GraphicsDevice& d, int w, int h, uint32_t seed)
{
    int32_t result = 0;
    auto t = d.createTexture(w, h, result);
    DeviceTexture::LockedRect locked;
    t->lockRect(nullptr, locked);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t v = (static_cast<uint32_t>(x * 37 + y * 91) + seed * 53) & 0xFF;
            uint32_t alpha = ((x + y + seed) % 3 == 0) ? 0x80u : 0xFFu;
            locked.bits[y * w + x] = alpha << 24 | v << 16 | ((v * 7 + seed) & 0xFF) << 8 | ((x * 29) & 0xFF);
        }
    t->unlockRect();
    return t;
}
}

// Textures of one size share an array texture and their draws one draw call,
// and the picture is the one drawn with a texture of its own per draw: turned,
// scaled and wrapping quads, point and linear filters, modulated colours,
// unblended textures, draws without a texture and lines between them.
TEST_F(GlDeviceTest, SharedTexturesDrawTheSamePictureInFewerCalls)
{
    startEngine();
    QelGraphics& g = *qel->pQelGraphics;
    g.bTFACTORSupport = true;
    g.setGlobalRenderState();
    std::vector<std::unique_ptr<DeviceTexture>> textures;
    const int sizes[][2] = {{16, 16}, {32, 16}, {8, 8}};
    for (uint32_t i = 0; i < 12; ++i)
        textures.push_back(patterned(*device, sizes[i / 4][0], sizes[i / 4][1], i));
    VertexBuffer wrapped(4);
    Vertex* w = wrapped.vertexData.get();
    w[0] = {-12, 10, 0, 0xFFFFFFFF, -0.75f, -0.5f};
    w[1] = {12, 10, 0, 0xFFFFFFFF, 2.25f, -0.5f};
    w[2] = {-12, -10, 0, 0xFFFFFFFF, -0.75f, 1.5f};
    w[3] = {12, -10, 0, 0xFFFFFFFF, 2.25f, 1.5f};
    wrapped.upload();
    VertexBuffer line(2);
    line.vertexData[0] = {-300, -250, 0, 0xFF40C0FF, 0, 0};
    line.vertexData[1] = {300, -200, 0, 0xFF40C0FF, 0, 0};
    line.upload();
    auto frame = [&] {
        begin(0xFF203040);
        for (size_t i = 0; i < textures.size(); ++i) {
            auto k = static_cast<float>(i);
            bool bLinear = i < 4 || i > 9;
            device->setFilters(bLinear ? TextureFilter::LINEAR : TextureFilter::POINT,
                               bLinear ? TextureFilter::LINEAR : TextureFilter::POINT, TextureFilter::POINT);
            quad(textures[i].get(), -330 + 55 * k, 200, 20, 20, i % 2 ? 0xC0FF8040 : 0xFFFFFFFF, i % 5 != 0);
            Matrix turned = Matrix::scaling(1.7f, 1.3f, 1) * Matrix::rotationYawPitchRoll(0, 0, 0.3f + 0.41f * k) *
                            Matrix::translation(-330 + 55 * k + 0.37f, 60 - 0.21f * k, 0);
            device->setTransform(TransformType::WORLD, turned);
            wrapped.setColor(i % 3 ? 0xFFFFFFFF : 0xA080FF80);
            wrapped.draw(textures[i].get(), true, 4, 0, 4);
            if (i % 4 == 3) {
                device->setTransform(TransformType::WORLD, Matrix::identity());
                line.draw(nullptr, true, 2, 0, 2);
                quad(nullptr, -330 + 55 * k, -80, 14, 14, 0xFF00FF00);
            }
        }
        return end();
    };
    device->bShareTextures = false;
    int calls = device->drawCalls;
    std::vector<uint32_t> ownPicture = frame();
    int ownCalls = device->drawCalls - calls;
    EXPECT_EQ(device->present(), DeviceResult::OK);
    for (auto& t : textures)
        EXPECT_FALSE(static_cast<GlTexture*>(t.get())->isShared());

    device->bShareTextures = true;
    for (int i = 0; i < 3; ++i) {
        frame();
        EXPECT_EQ(device->present(), DeviceResult::OK);
    }
    for (auto& t : textures)
        EXPECT_TRUE(static_cast<GlTexture*>(t.get())->isShared());
    calls = device->drawCalls;
    std::vector<uint32_t> sharedPicture = frame();
    EXPECT_LT(device->drawCalls - calls, ownCalls);
    ASSERT_EQ(sharedPicture.size(), ownPicture.size());
    int differing = 0;
    for (size_t i = 0; i < ownPicture.size(); ++i)
        differing += sharedPicture[i] != ownPicture[i];
    EXPECT_EQ(differing, 0) << "pixels that differ between the shared and the own textures";
}

// A shared texture written again leaves its array: a draw queued before the
// change shows the old texels, one after it the new, in this frame and later.
TEST_F(GlDeviceTest, ASharedTextureWrittenAgainDrawsItsNewTexels)
{
    startEngine();
    auto t = texture(4, 4, 0xFFFF0000);
    auto other = texture(4, 4, 0xFF0000FF);
    for (int i = 0; i < 3; ++i) {
        begin();
        quad(t.get(), -20, 0, 8, 8, 0xFFFFFFFF);
        quad(other.get(), 0, 0, 8, 8, 0xFFFFFFFF);
        end();
        EXPECT_EQ(device->present(), DeviceResult::OK);
    }
    ASSERT_TRUE(static_cast<GlTexture*>(t.get())->isShared());
    begin();
    quad(t.get(), -20, 0, 8, 8, 0xFFFFFFFF);
    t->fill(nullptr, 0xFF00FF00);
    quad(t.get(), 20, 0, 8, 8, 0xFFFFFFFF);
    quad(other.get(), 0, 0, 8, 8, 0xFFFFFFFF);
    auto pixels = end();
    expectPixel(pixels, 380, 300, 0xFFFF0000, 0);
    expectPixel(pixels, 420, 300, 0xFF00FF00, 0);
    expectPixel(pixels, 400, 300, 0xFF0000FF, 0);
    EXPECT_FALSE(static_cast<GlTexture*>(t.get())->isShared());
    // Another texture takes the freed layer; the written one keeps its own.
    auto third = texture(4, 4, 0xFFFFFF00);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(device->present(), DeviceResult::OK);
        begin();
        quad(t.get(), -20, 0, 8, 8, 0xFFFFFFFF);
        quad(third.get(), 20, 0, 8, 8, 0xFFFFFFFF);
        quad(other.get(), 0, 0, 8, 8, 0xFFFFFFFF);
        pixels = end();
    }
    EXPECT_TRUE(static_cast<GlTexture*>(third.get())->isShared());
    EXPECT_FALSE(static_cast<GlTexture*>(t.get())->isShared());
    expectPixel(pixels, 380, 300, 0xFF00FF00, 0);
    expectPixel(pixels, 420, 300, 0xFFFFFF00, 0);
    expectPixel(pixels, 400, 300, 0xFF0000FF, 0);
}

// An array that fills makes room for every texture of its size the device
// holds. The loading screen's pictures join first; after the catalogue has
// made the rest, the array grows once, the next time it fills, and a picture
// first drawn later (in the middle of a wave) joins without it growing again.
TEST_F(GlDeviceTest, AFullArrayMakesRoomForEveryTextureOfItsSize)
{
    startEngine();
    constexpr int LOADING = 2, MENUS = 10, ALL = 100;
    std::vector<std::unique_ptr<DeviceTexture>> textures;
    auto colourOf = [](int i) { return 0xFF000000u | static_cast<uint32_t>(i * 2 + 40) << 16 | 0x80u; };
    auto makeUpTo = [&](int count) {
        for (int i = static_cast<int>(textures.size()); i < count; ++i)
            textures.push_back(texture(8, 8, colourOf(i)));
    };
    std::vector<uint32_t> pixels;
    auto drawFirst = [&](int count) {
        for (int frame = 0; frame < 3; ++frame) {
            begin();
            for (int i = 0; i < count; ++i)
                quad(textures[size_t(i)].get(), -380 + 12 * (i % 60), 250 - 12 * (i / 60), 8, 8, 0xFFFFFFFF);
            pixels = end();
            EXPECT_EQ(device->present(), DeviceResult::OK);
        }
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(static_cast<GlTexture*>(textures[size_t(i)].get())->isShared()) << i;
    };
    auto arrayOf = [&](int i) {
        return static_cast<GlTexture*>(textures[size_t(i)].get())->sourceForDrawing(device->presentCount()).array;
    };

    makeUpTo(LOADING);
    drawFirst(LOADING);
    GlTextureArray* array = arrayOf(0);
    ASSERT_NE(array, nullptr);
    makeUpTo(ALL);
    drawFirst(MENUS);
    EXPECT_GE(array->layers(), ALL) << "room for every texture made so far";
    int layers = array->layers();
    drawFirst(ALL);
    EXPECT_EQ(array->layers(), layers) << "no growth once every texture has room";
    for (int i = 0; i < ALL; ++i) {
        EXPECT_EQ(arrayOf(i), array);
        expectPixel(pixels, 400 - 380 + 12 * (i % 60), 300 - 250 + 12 * (i / 60), colourOf(i), 0);
    }
}
