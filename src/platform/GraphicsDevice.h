#pragma once
#include "platform/DeviceCaps.h"
#include "platform/DeviceTexture.h"
#include "platform/DeviceVertexBuffer.h"
#include "platform/GraphicsTypes.h"
#include "platform/Matrix.h"
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

// Result codes keep the classic device numbering (negative values are
// failures) so logs read the same on every back end; deviceResultName gives
// their names.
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

// Texture stage 0: what the colour and alpha of a drawn pixel are made of.
struct TextureStage {
    TextureOp colorOp = TextureOp::MODULATE;
    TextureArg colorArg1 = TextureArg::TEXTURE;
    TextureArg colorArg2 = TextureArg::DIFFUSE;
    TextureOp alphaOp = TextureOp::SELECTARG1;
    TextureArg alphaArg1 = TextureArg::TEXTURE;
    TextureArg alphaArg2 = TextureArg::DIFFUSE;
    TextureFilter magFilter = TextureFilter::POINT;
    TextureFilter minFilter = TextureFilter::POINT;
    TextureFilter mipFilter = TextureFilter::POINT;
    bool operator==(const TextureStage&) const = default;
};

// The state every draw is made under. Blending is always source alpha over
// inverse source alpha, the alpha test always "greater than the reference",
// texture addressing always wraps, and there is no depth buffer.
struct DeviceState {
    Matrix world;
    Matrix view;
    Matrix projection;
    bool bLighting = true;
    bool bDither = false;
    bool bCullNone = false;
    bool bAlphaBlendEnable = false;
    bool bAlphaTestEnable = false;
    uint8_t alphaRef = 0;
    uint32_t textureFactor = 0xFFFFFFFF;
    TextureStage stage;
    DeviceTexture* texture = nullptr;
};

// The display adapter and its one device, in place of the classic device
// interface: display modes and capabilities, presentation, device state,
// textures, vertex buffers and the six primitive kinds. Only the main thread
// calls it. Device loss never happens by itself here; tests simulate it with
// cooperativeLevel and bResetFails.
class GraphicsDevice {
public:
    GraphicsDevice() = default;
    virtual ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    virtual const char* backendName() const = 0;

    // The adapter.
    // Connects to the display system; false with a reason when it cannot.
    virtual bool open(std::string& error) { return true; }
    virtual AdapterIdentifier adapterIdentifier() = 0;
    virtual int32_t deviceCaps(DeviceType type, DeviceCaps& caps) = 0;
    // Every display mode of the default adapter, in enumeration order.
    virtual std::vector<DisplayMode> adapterModes() = 0;
    // The current (desktop) mode.
    virtual int32_t adapterDisplayMode(DisplayMode& mode) = 0;
    // The desktop area not covered by panels; false when unknown.
    virtual bool workArea(DeviceRect& area) = 0;

    // The device.
    virtual int32_t createDevice(DeviceType type, const PresentParameters& params) = 0;
    // Lets go of the device; its textures stay usable as memory copies.
    virtual void release();
    virtual uint32_t availableTextureMemory() = 0;
    virtual void setLinearGammaRamp() {}
    // Full screen, or a window whose drawing area is clientArea on the desktop.
    virtual void placeWindow(bool bFullScreen, const DeviceRect& clientArea) {}
    virtual int32_t testCooperativeLevel() { return cooperativeLevel; }
    // Presents with new parameters; all device state returns to its defaults.
    int32_t reset(const PresentParameters& params);
    virtual int32_t beginScene() { return DeviceResult::OK; }
    virtual int32_t endScene() { return DeviceResult::OK; }
    virtual int32_t present() = 0;
    // Clears the whole back buffer (colour only) to an ARGB colour.
    virtual void clear(uint32_t argb) = 0;
    virtual int32_t validateDevice(uint32_t& passes);
    // The back buffer as ARGB pixels (alpha 255), top row first.
    virtual bool readBackBuffer(std::vector<uint32_t>& pixels, int& width, int& height) = 0;
    virtual int backBufferWidth() const { return presentation.backBufferWidth; }
    virtual int backBufferHeight() const { return presentation.backBufferHeight; }

    // A texture of at least the asked size: each side rounds up to a power of
    // two and is capped at the largest texture the device takes.
    std::unique_ptr<DeviceTexture> createTexture(int width, int height, int32_t& result);
    std::unique_ptr<DeviceVertexBuffer> createVertexBuffer(int count, int32_t& result);
    int32_t drawPrimitive(PrimitiveType type, const DeviceVertexBuffer& buffer, int startVertex, int primitiveCount)
    {
        int count = primitiveCount > 0 ? verticesFor(type, primitiveCount) : 0;
        if (count <= 0 || startVertex < 0 || startVertex + count > buffer.count())
            return primitiveCount == 0 ? DeviceResult::OK : DeviceResult::INVALIDCALL;
        draw(type, buffer.data() + startVertex, count, primitiveCount);
        return DeviceResult::OK;
    }
    static int verticesFor(PrimitiveType type, int primitiveCount);

    // Device state.
    void setTransform(TransformType type, const Matrix& m)
    {
        // The world transform changes for nearly every draw.
        if (type == TransformType::WORLD) {
            current.world = m;
            ++transformSerial;
        } else {
            setViewOrProjection(type, m);
        }
    }
    const Matrix& getTransform(TransformType type) const;
    void setLighting(bool b) { current.bLighting = b; }
    void setDither(bool b) { current.bDither = b; }
    void setCullNone(bool b) { current.bCullNone = b; }
    void setAlphaBlendEnable(bool b);
    void setAlphaTest(bool bEnable, uint8_t ref);
    void setTextureFactor(uint32_t argb) { current.textureFactor = argb; }
    void setColorOp(TextureOp op) { current.stage.colorOp = op; }
    void setAlphaOp(TextureOp op) { current.stage.alphaOp = op; }
    void setColorArgs(TextureArg arg1, TextureArg arg2);
    void setAlphaArgs(TextureArg arg1, TextureArg arg2);
    void setFilters(TextureFilter mag, TextureFilter min, TextureFilter mip);
    void setTexture(DeviceTexture* texture);
    const DeviceState& state() const { return current; }

    // Simulated device loss, for tests.
    int32_t cooperativeLevel = DeviceResult::OK;
    bool bResetFails = false;
    int resets = 0;

    // Texture bookkeeping (called by DeviceTexture).
    void onTextureCreated(DeviceTexture* t) { textures.insert(t); }
    void onTextureDestroyed(DeviceTexture* t);
    virtual void onTextureChanging(DeviceTexture* t) {}
    int liveTextureCount() const { return static_cast<int>(textures.size()); }

protected:
    void setViewOrProjection(TransformType type, const Matrix& m);
    virtual int maxTextureSize() const { return 4096; }
    virtual std::unique_ptr<DeviceTexture> makeTexture(int width, int height);
    // Applies new presentation parameters (after the checks of reset).
    virtual int32_t applyPresentation(const PresentParameters& params) = 0;
    // Draws vertexCount vertices from start, the primitive count already checked.
    virtual void draw(PrimitiveType type, const Vertex* vertices, int vertexCount, int primitiveCount) = 0;
    // Called before a state change that drawing already queued depends on.
    virtual void beforePipelineChange() {}
    // Called before another texture is set.
    virtual void beforeTextureChange() { beforePipelineChange(); }

    DeviceState current;
    // Grow whenever the world or view transform is set, and the view one.
    uint32_t transformSerial = 0;
    uint32_t viewSerial = 0;
    PresentParameters presentation;
    std::unordered_set<DeviceTexture*> textures;
};

inline int GraphicsDevice::verticesFor(PrimitiveType type, int primitiveCount)
{
    switch (type) {
    case PrimitiveType::POINTLIST: return primitiveCount;
    case PrimitiveType::LINELIST: return primitiveCount * 2;
    case PrimitiveType::LINESTRIP: return primitiveCount + 1;
    case PrimitiveType::TRIANGLELIST: return primitiveCount * 3;
    case PrimitiveType::TRIANGLESTRIP:
    case PrimitiveType::TRIANGLEFAN: return primitiveCount + 2;
    }
    return 0;
}
