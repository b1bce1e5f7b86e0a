#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The display device as the engine sees it. Result codes keep the device
// interface's numbering (negative values are failures) so logs read the same on
// every back end; deviceResultName gives their names.
namespace DeviceResult {
constexpr int32_t OK = 0;
constexpr int32_t DEVICELOST = static_cast<int32_t>(0x88760868u);
constexpr int32_t DEVICENOTRESET = static_cast<int32_t>(0x88760869u);
constexpr int32_t INVALIDCALL = static_cast<int32_t>(0x8876086Cu);
constexpr int32_t NOTAVAILABLE = static_cast<int32_t>(0x8876086Au);
constexpr int32_t OUTOFVIDEOMEMORY = static_cast<int32_t>(0x8876017Cu);
constexpr int32_t E_FAIL = static_cast<int32_t>(0x80004005u);
constexpr int32_t E_OUTOFMEMORY = static_cast<int32_t>(0x8007000Eu);
}
const char* deviceResultName(int32_t code);

class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;
    virtual const char* backendName() const = 0;
    // OK, DEVICELOST or DEVICENOTRESET.
    virtual int32_t testCooperativeLevel() = 0;
    virtual int32_t reset() = 0;
    virtual void clear(uint32_t argb) = 0;
    virtual int32_t beginScene() = 0;
    virtual int32_t endScene() = 0;
    virtual int32_t present() = 0;
    virtual int backBufferWidth() const = 0;
    virtual int backBufferHeight() const = 0;
    // Reads the back buffer as ARGB pixels, top row first.
    virtual bool readBackBuffer(std::vector<uint32_t>& pixels, int& width, int& height) = 0;
};
