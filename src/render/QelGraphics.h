#pragma once
#include <cstdint>
#include <string>

class Context;
class GraphicsDevice;

// The graphics service over the display device.
class QelGraphics {
public:
    explicit QelGraphics(GraphicsDevice& device);
    virtual ~QelGraphics();

    int32_t testCooperativeLevel();
    bool restorePresentation();
    void clear(uint32_t argb);
    void beginScene();
    void endScene();
    void flip();
    bool saveScreenshot(const std::string& name, Context* root);
    void onQELmodeChange(int oldMode, int newMode);
    // Best effort on the fatal path: crash screenshot, back to a window.
    void onFatalError(const std::string& screenshotPath);

    GraphicsDevice& device;
    // The logical screen in world units and the display in pixels.
    int logicalWidth = 800;
    int logicalHeight = 600;
    int screenWidth = 800;
    int screenHeight = 600;
    bool bFullScreen = false;
    bool bEnableFontCache = true;
};
