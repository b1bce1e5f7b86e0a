#pragma once
#include "platform/GraphicsDevice.h"

// A device that draws nothing. Tests can make it answer "lost" or "not reset"
// and make its reset fail, to drive the engine modes.
class NullGraphicsDevice : public GraphicsDevice {
public:
    NullGraphicsDevice(int width = 800, int height = 600) : width(width), height(height) {}
    const char* backendName() const override { return "null"; }
    int32_t testCooperativeLevel() override { return cooperativeLevel; }
    int32_t reset() override;
    void clear(uint32_t argb) override { lastClear = argb; }
    int32_t beginScene() override { ++scenes; return DeviceResult::OK; }
    int32_t endScene() override { return DeviceResult::OK; }
    int32_t present() override { ++presents; return DeviceResult::OK; }
    int backBufferWidth() const override { return width; }
    int backBufferHeight() const override { return height; }
    bool readBackBuffer(std::vector<uint32_t>& pixels, int& w, int& h) override;

    int32_t cooperativeLevel = DeviceResult::OK;
    bool bResetFails = false;
    int resets = 0;
    int scenes = 0;
    int presents = 0;
    uint32_t lastClear = 0;

private:
    int width;
    int height;
};
