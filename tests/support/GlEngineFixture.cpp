/*
 * Runs the engine on an OpenGL device in an SDL window under the offscreen video driver, for tests
 * that read real pixels back. startEngine and startFreshEngine write the configuration files into
 * the temporary folder, then build the engine with a virtual clock, null audio and a fixed frame
 * time; width and height come from the device's back buffer. readBack, pixelAt and anyLit inspect
 * a frame. drawAlone clears the frame, renders one object and reads it back, and keepScreenshot
 * saves the frame while leaving the back buffer as it was.
 */
#include "support/GlEngineFixture.h"
#include "engine/Qel.h"
#include "engine/QelBase.h"
#include "platform/GlGraphicsDevice.h"
#include "platform/NullAudioBackend.h"
#include "platform/PlatformWindow.h"
#include "platform/VirtualClock.h"
#include "render/QelGraphics.h"
#include "support/EngineFixture.h"
#include "support/SceneLayer.h"
#include <cstdio>
#include <cstdlib>

void GlEngineFixture::startEngine(const std::string& graphicsKeys)
{
    // The driver is chosen before any window is made, and the final 1 overwrites any value already
    // in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    temp.write("KRT.cfg.static", STANDARD_STATIC_CONFIG);
    // Windowed at 800 x 600 unless the test's keys say otherwise.
    std::string keys = graphicsKeys;
    for (const char* line : {"screenWidth=800", "screenHeight=600", "bFullScreen=No"}) {
        // Each default's key, '=' included, is searched for in the test's keys; a test passing
        // "bFullScreen=Yes\r\n" gets the two size lines added but keeps its own bFullScreen.
        std::string key = std::string(line).substr(0, std::string(line).find('=') + 1);
        if (graphicsKeys.find(key) == std::string::npos)
            keys += std::string(line) + "\r\n";
    }
    temp.write("Halvorn studios/KRT/4.00at/KRT.cfg", "[QelGraphics]\r\n" + keys);
    buildEngine();
}

void GlEngineFixture::startFreshEngine(const std::string& staticConfig)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    temp.write("KRT.cfg.static", staticConfig);
    buildEngine();
}

void GlEngineFixture::buildEngine()
{
    window = std::make_unique<PlatformWindow>();
    std::string error;
    // ASSERT_TRUE returns from buildEngine on failure, so no engine is built.
    ASSERT_TRUE(window->create("test", 800, 600, true, error)) << error;
    QelPlatform p;
    auto d = std::make_unique<GlGraphicsDevice>(window.get());
    // The raw pointer is kept before the device is moved into the platform, which owns it from
    // then on.
    device = d.get();
    p.window = window.get();
    p.clock = std::make_unique<VirtualClock>();
    p.graphicsDevice = std::move(d);
    p.audioBackend = std::make_unique<NullAudioBackend>();
    p.bHeadless = true;
    p.fixedFrameTime = 0.02;
    // The result is not kept; stopEngine deletes the engine through the global qel.
    new Qel(std::move(p));
    width = device->backBufferWidth();
    height = device->backBufferHeight();
}

void GlEngineFixture::stopEngine()
{
    delete qel;
    // device points into the deleted engine, so it is cleared with it, and the window is released
    // only after the engine that draws into it is gone.
    qel = nullptr;
    device = nullptr;
    window.reset();
}

void GlEngineFixture::TearDown() { stopEngine(); }

std::string GlEngineFixture::logText() const { return temp.read(temp.userDataFolder() + "KRT.log"); }

std::vector<uint32_t> GlEngineFixture::readBack()
{
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    EXPECT_TRUE(device->readBackBuffer(pixels, w, h));
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    return pixels;
}

uint32_t GlEngineFixture::pixelAt(const std::vector<uint32_t>& pixels, int x, int y) const
{
    // Rows are width pixels long, so (x 10, y 2) on an 800-wide buffer is index 1610; at() throws
    // when the index is past the end.
    return pixels.at(static_cast<size_t>(y) * width + x);
}

bool GlEngineFixture::anyLit(const std::vector<uint32_t>& pixels, uint32_t background, int left, int bottom,
                             int right, int top) const
{
    // Left and bottom are inclusive and right and top exclusive, in units with y up; only the low
    // 24 bits are compared, so a pixel differing only in alpha does not count as lit.
    for (int y = bottom; y < top; ++y)
        for (int x = left; x < right; ++x)
            if ((pixelAtUnits(pixels, x, y) & 0xFFFFFF) != (background & 0xFFFFFF))
                return true;
    return false;
}

std::vector<uint32_t> GlEngineFixture::drawAlone(QelBase& scene, uint32_t background, const std::string& file)
{
    qel->pQelGraphics->beginScene();
    qel->pQelGraphics->clear(background);
    scene.render();
    qel->pQelGraphics->endScene();
    std::vector<uint32_t> pixels = readBack();
    // The screenshot is taken before flip, while the back buffer still holds the frame just read.
    keepScreenshot(file, &scene);
    qel->pQelGraphics->flip();
    return pixels;
}

// A .tga screenshot draws its alpha picture in the back buffer: the frame is
// put back afterwards.
void GlEngineFixture::keepScreenshot(const std::string& file, QelBase* scene)
{
    std::vector<uint32_t> frame = readBack();
    // A SceneLayer is made only when a scene is given; otherwise a null layer is passed to both
    // saves.
    std::unique_ptr<SceneLayer> layer = scene ? std::make_unique<SceneLayer>(*scene) : nullptr;
    qel->pQelGraphics->saveScreenshot(temp.file(file), layer.get());
    if (const char* dir = std::getenv("KRT_KEEP_SCREENSHOTS"))
        qel->pQelGraphics->saveScreenshot(std::string(dir) + "/" + file, layer.get());
    // EXPECT_TRUE records a failed write without stopping the test.
    EXPECT_TRUE(device->writeBackBuffer(frame, width, height));
}

bool colorNear(uint32_t a, uint32_t b, int tolerance)
{
    // All four bytes, alpha included, are compared: 0xFF102030 and 0xFF121F30 are near at
    // tolerance 2 but not at 1.
    for (int shift = 0; shift < 32; shift += 8) {
        int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > tolerance)
            return false;
    }
    return true;
}

std::string colorText(uint32_t argb)
{
    char text[16];
    // The 0x prefix and eight upper-case hex digits take 10 of the 16 characters.
    std::snprintf(text, sizeof text, "0x%08X", argb);
    return text;
}
