#pragma once
#include "platform/GlBatch.h"
#include "platform/GraphicsDevice.h"
#include <cstdint>
#include <memory>
#include <string>

class PlatformWindow;
class GlTexture;
struct GlFunctions;

// The display device on OpenGL 3.3 core through SDL2. The back buffer is a
// framebuffer object of the presentation size, copied to the window at
// present; it has no depth buffer. Pixel centres sit at whole coordinates as
// on the classic device (a half-pixel shift after the projection), so textures
// drawn at whole positions with the default texel alignment map texel for
// pixel. Consecutive draws that share texture, blending, alpha test, filters,
// projection and kind of primitive go out in one draw call.
class GlGraphicsDevice : public GraphicsDevice {
public:
    explicit GlGraphicsDevice(PlatformWindow* window);
    ~GlGraphicsDevice() override;
    const char* backendName() const override { return "OpenGL"; }

    bool open(std::string& error) override;
    AdapterIdentifier adapterIdentifier() override;
    int32_t deviceCaps(DeviceType type, DeviceCaps& caps) override;
    std::vector<DisplayMode> adapterModes() override;
    int32_t adapterDisplayMode(DisplayMode& mode) override;
    bool workArea(DeviceRect& area) override;

    int32_t createDevice(DeviceType type, const PresentParameters& params) override;
    void release() override;
    uint32_t availableTextureMemory() override;
    void setLinearGammaRamp() override;
    void placeWindow(bool bFullScreen, const DeviceRect& clientArea) override;
    int32_t beginScene() override;
    int32_t endScene() override;
    int32_t present() override;
    void clear(uint32_t argb) override;
    bool readBackBuffer(std::vector<uint32_t>& pixels, int& width, int& height) override;
    void onTextureChanging(DeviceTexture* t) override;

    // Puts pixels read with readBackBuffer back into the back buffer.
    bool writeBackBuffer(const std::vector<uint32_t>& pixels, int width, int height);
    // Draw calls sent to OpenGL since the device was created.
    int drawCalls = 0;
    // Frames presented since the device was created.
    int64_t presentCount() const { return presents; }
    // Sends queued drawing to OpenGL (which may still be busy with it).
    void flush();
    // Sends queued drawing and waits until OpenGL has drawn all of it.
    void finish();

    const GlFunctions& functions() const { return gl; }

protected:
    int maxTextureSize() const override { return maxTexture; }
    std::unique_ptr<DeviceTexture> makeTexture(int width, int height) override;
    int32_t applyPresentation(const PresentParameters& params) override;
    void draw(PrimitiveType type, const Vertex* vertices, int vertexCount, int primitiveCount) override;
    void beforePipelineChange() override { flush(); }

private:
    bool buildProgram(std::string& error);
    bool buildBackBuffer(int width, int height);
    void applyPipeline();
    void dropGlObjects();

    PlatformWindow* window;
    void* context = nullptr; // the SDL OpenGL context
    std::unique_ptr<GlFunctions> glTable;
    GlFunctions& gl;
    int maxTexture = 2048;
    bool bSoftwareRenderer = false;
    bool bCreated = false;
    uint32_t program = 0;
    uint32_t vertexArray = 0;
    uint32_t vertexBuffer = 0;
    uint32_t sampler = 0;
    uint32_t noTexture = 0; // what a stage without a texture samples
    uint32_t frameBuffer = 0;
    uint32_t colorTexture = 0;
    int uniformProjection = -1;
    int uniformPixelShift = -1;
    int uniformAlphaRef = -1;
    GlBatch batch;
    DeviceState batchState; // the state the queued draws were made under
    Matrix worldView;
    uint32_t worldViewSerial = ~0u;
    int64_t presents = 0;
};
