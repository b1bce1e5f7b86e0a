#pragma once
#include "platform/GraphicsDevice.h"

// A device that draws nothing. Its adapter is configurable (modes, desktop mode,
// work area), it records what was drawn last, and tests can make it answer
// "lost" or "not reset" and make its reset fail, to drive the engine modes.
class NullGraphicsDevice : public GraphicsDevice {
public:
    NullGraphicsDevice(int width = 800, int height = 600);
    const char* backendName() const override { return "null"; }

    AdapterIdentifier adapterIdentifier() override;
    int32_t deviceCaps(DeviceType type, DeviceCaps& caps) override;
    std::vector<DisplayMode> adapterModes() override { return modes; }
    int32_t adapterDisplayMode(DisplayMode& mode) override;
    bool workArea(DeviceRect& area) override;

    int32_t createDevice(DeviceType type, const PresentParameters& params) override;
    uint32_t availableTextureMemory() override { return 64u << 20; }
    void placeWindow(bool bFullScreen, const DeviceRect& clientArea) override;
    int32_t beginScene() override;
    int32_t present() override;
    void clear(uint32_t argb) override { lastClear = argb; }
    bool readBackBuffer(std::vector<uint32_t>& pixels, int& w, int& h) override;

    // The adapter as tests set it up.
    std::vector<DisplayMode> modes;
    DisplayMode desktop;
    DeviceRect work;
    bool bHasWorkArea = true;
    bool bBackBufferReadable = true;

    // What happened.
    struct Draw {
        PrimitiveType type = PrimitiveType::POINTLIST;
        int vertexCount = 0;
        int primitiveCount = 0;
        Vertex firstVertex{};
        DeviceState state;
    };
    Draw lastDraw;
    int draws = 0;
    int scenes = 0;
    int presents = 0;
    uint32_t lastClear = 0;
    bool bFullScreenPlaced = false;
    DeviceRect placedArea;

protected:
    int32_t applyPresentation(const PresentParameters& params) override;
    void draw(PrimitiveType type, const Vertex* vertices, int vertexCount, int primitiveCount) override;
};
