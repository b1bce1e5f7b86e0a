#pragma once
#include "platform/PlatformWindow.h"
#include "support/TempFolder.h"
#include <gtest/gtest.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GlGraphicsDevice;

// An engine on the OpenGL device of SDL's offscreen driver (a real OpenGL
// context on Mesa, no display needed), windowed at 800 x 600 unless a test
// asks otherwise, in a temporary folder.
class GlEngineFixture : public ::testing::Test {
protected:
    void TearDown() override;
    // Builds the engine; graphicsKeys are extra lines of the "QelGraphics"
    // section of the user configuration file.
    void startEngine(const std::string& graphicsKeys = "");
    void stopEngine();
    std::string logText() const;

    // The back buffer as ARGB pixels, top row first.
    std::vector<uint32_t> readBack();
    uint32_t pixelAt(const std::vector<uint32_t>& pixels, int x, int y) const;

    TempFolder temp;
    std::unique_ptr<PlatformWindow> window;
    GlGraphicsDevice* device = nullptr;
    int width = 0;
    int height = 0;
};

// True when two ARGB colours differ by at most tolerance in every channel.
bool colorNear(uint32_t a, uint32_t b, int tolerance);
// A readable form of a colour for test messages.
std::string colorText(uint32_t argb);
