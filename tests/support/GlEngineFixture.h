#pragma once
#include "platform/PlatformWindow.h"
#include "support/TempFolder.h"
#include <gtest/gtest.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GlGraphicsDevice;
class QelBase;

// An engine on the OpenGL device of SDL's offscreen driver (a real OpenGL
// context on Mesa, no display needed), windowed at 800 x 600 unless a test
// asks otherwise, in a temporary folder.
class GlEngineFixture : public ::testing::Test {
protected:
    void TearDown() override;
    // Builds the engine; graphicsKeys are extra lines of the "QelGraphics"
    // section of the user configuration file.
    void startEngine(const std::string& graphicsKeys = "");
    // Builds the engine as a first start does: no user folder yet, so every
    // setting takes its default (full screen at the desktop's size).
    void startFreshEngine(const std::string& staticConfig);
    void stopEngine();
    std::string logText() const;

    // The back buffer as ARGB pixels, top row first.
    std::vector<uint32_t> readBack();
    uint32_t pixelAt(const std::vector<uint32_t>& pixels, int x, int y) const;
    // The pixel at a point in logical units of the 800 x 600 screen (origin at
    // the centre, y up).
    uint32_t pixelAtUnits(const std::vector<uint32_t>& pixels, int x, int y) const
    {
        return pixelAt(pixels, 400 + x, 300 - y);
    }
    // Whether a pixel of the box of logical units differs from the background.
    bool anyLit(const std::vector<uint32_t>& pixels, uint32_t background, int left, int bottom, int right,
                int top) const;
    // The object drawn alone over the background and read back; the picture is
    // saved as keepScreenshot saves it.
    std::vector<uint32_t> drawAlone(QelBase& scene, uint32_t background, const std::string& file);
    // Saves the back buffer under the name in the temporary folder and in the
    // folder that KRT_KEEP_SCREENSHOTS names, when set, as the screenshot key
    // does; a .tga name draws the scene again for the alpha picture. The back
    // buffer stays as it was.
    void keepScreenshot(const std::string& file, QelBase* scene = nullptr);

    TempFolder temp;
    std::unique_ptr<PlatformWindow> window;
    GlGraphicsDevice* device = nullptr;
    int width = 0;
    int height = 0;

private:
    void buildEngine();
};

// True when two ARGB colours differ by at most tolerance in every channel.
bool colorNear(uint32_t a, uint32_t b, int tolerance);
// A readable form of a colour for test messages.
std::string colorText(uint32_t argb);
