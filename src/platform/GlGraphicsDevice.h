#pragma once
#include "platform/GlBatch.h"
#include "platform/GlTexture.h"
#include "platform/GraphicsDevice.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PlatformWindow;
class GlTextureArray;
struct GlFunctions;

// The display device on OpenGL 3.3 core through SDL2. The back buffer is a
// framebuffer object of the presentation size, copied to the window at
// present; it has no depth buffer. Pixel centres sit at whole coordinates as
// on the classic device (a half-pixel shift after the projection), so textures
// drawn at whole positions with the default texel alignment map texel for
// pixel. Textures share array textures of their size (see GlTexture), and
// consecutive draws that share the OpenGL texture they read, blending, alpha
// test, filters, projection and kind of primitive go out in one draw call.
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
    // Whether textures may share array textures (they may by default); a
    // texture already shared keeps its layer.
    bool bShareTextures = true;
    // A texture asks to join the array of its size; it joins at the start of
    // the next frame, when no queued drawing reads the array. False when it
    // may not (sharing is off, or it is too large).
    bool askToShare(GlTexture* t);
    void forgetShareRequest(GlTexture* t);
    // Moves the textures that asked into their arrays (done after present).
    void shareAskedTextures();

    const GlFunctions& functions() const { return gl; }

protected:
    int maxTextureSize() const override { return maxTexture; }
    std::unique_ptr<DeviceTexture> makeTexture(int width, int height) override;
    int32_t applyPresentation(const PresentParameters& params) override;
    void draw(PrimitiveType type, const Vertex* vertices, int vertexCount, int primitiveCount) override;
    // Queued draws go out when a draw comes under another pipeline (see
    // draw): state set and set back between two draws costs no draw call.
    void beforePipelineChange() override { bPipelineChanged = true; }
    // A draw with another texture flushes only when it reads another OpenGL
    // texture (see draw).
    void beforeTextureChange() override {}

private:
    bool buildProgram(std::string& error);
    bool buildBackBuffer(int width, int height);
    void applyPipeline();
    void dropGlObjects();
    // Whether draws under the two states can share a draw call: blending is
    // the vertices' own, the texture the batch's source.
    static bool sharesPipeline(const DeviceState& a, const DeviceState& b);
    GlTextureArray* arrayFor(int width, int height);
    // The textures of that size the device holds (each may join the array of
    // its size).
    int texturesOfSize(int width, int height) const;
    void refreshWorldView()
    {
        // The view mostly stays for a whole frame while the world changes every draw.
        if (planarViewSerial != viewSerial) {
            bViewPlanar = GlBatch::isPlanar(current.view);
            planarViewSerial = viewSerial;
        }
        bWorldViewPlanar = bViewPlanar && GlBatch::isPlanar(current.world);
        if (bWorldViewPlanar)
            GlBatch::planarProduct(current.world, current.view, worldView);
        else
            worldView = current.world * current.view;
        worldViewSerial = transformSerial;
    }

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
    uint32_t indexBuffer = 0;
    uint32_t sampler = 0;
    uint32_t noTexture = 0; // what a stage without a texture samples
    uint32_t frameBuffer = 0;
    uint32_t colorTexture = 0;
    int uniformProjection = -1;
    int uniformPixelShift = -1;
    int uniformAlphaRef = -1;
    int maxArrayLayers = 256;
    std::vector<std::unique_ptr<GlTextureArray>> arrays;
    std::vector<GlTexture*> shareRequests;
    GlBatch batch;
    DeviceState batchState; // the state the queued draws were made under
    GlTexture::Source batchSource; // the texture they read (none yet when empty)
    Matrix worldView; // only the entries the planar transform reads when it is planar
    bool bWorldViewPlanar = false;
    bool bViewPlanar = false;
    uint32_t planarViewSerial = ~0u;
    bool bPipelineChanged = false;
    uint32_t worldViewSerial = ~0u;
    int64_t presents = 0;
};
