#pragma once
#include "engine/RuntimeClassRecord.h"
#include "engine/Vector3.h"
#include "platform/DeviceCaps.h"
#include "platform/GraphicsTypes.h"
#include "render/GrabbedImage.h"
#include <cstdint>
#include <memory>
#include <string>

class Context;
class GraphicsDevice;

// The graphics service: owns the use of the display device, chooses the display
// mode, keeps the window in step with full-screen or windowed presentation,
// sets the one global render state, resets the device, presents each frame and
// writes screenshots. The logical screen is 800 x 600 world units whatever the
// resolution, seen through one perspective projection with a 90 degree
// horizontal field of view. Its configuration keys are in the section
// "QelGraphics" of the user configuration file.
class QelGraphics {
public:
    explicit QelGraphics(GraphicsDevice& device);
    virtual const RuntimeClassRecord* getClass() const;
    virtual ~QelGraphics();
    virtual void onQELmodeChange(int oldMode, int newMode) {}

    void setGlobalRenderState();
    // With bReset the device is reset with freshly matched parameters; then the
    // render state and the window placement are applied. False when the reset
    // fails.
    bool restorePresentation(bool bReset = true);
    void changePresentationParameters(int width, int height, bool bFullScreen, bool bBilinearFilter, bool bUseVSync);
    // Replaces the four values by the mode that will be used.
    void calcClosestMatchParameters(int& format, bool& bFullScreen, int& width, int& height);
    void flip();
    void clear(uint32_t argb);
    void beginScene();
    void endScene();
    int32_t testCooperativeLevel();
    void resetWorldTransform();
    // The back buffer as a new image of the screen size; pbOk tells whether
    // the copy succeeded.
    std::unique_ptr<GrabbedImage> grabBackBuffer(bool* pbOk);
    // Writes the back buffer in the format the name asks for (".tga", ".bmp"
    // or ".jpg"); pRoot is drawn again for the alpha picture of a TGA file.
    void saveScreenshot(const std::string& fileName, Context* pRoot);
    // Best effort on the fatal path: crash screenshot, back to a window, device
    // let go.
    void onFatalError(const std::string& screenshotPath);

    void dumpAdapterInfo();
    void dumpCaps();
    static std::string D3DFORMAT2string(int format);
    static int D3DFORMAT2bits(int format);
    static uint32_t D3DFORMAT2colormask(int format);

    enum class ImageKind { NONE, TGA, BMP, JPG };
    static ImageKind screenshotKindOf(const std::string& fileName);
    // The alpha picture's red channel becomes the colour picture's alpha, and
    // colours are divided by it (single precision), as a TGA screenshot keeps
    // them.
    static void mergeAlphaPicture(GrabbedImage& colour, const GrabbedImage& alpha);

    static const RuntimeClassRecord classRecord;

    Vector3 texelAlignment;
    bool bFullScreen = false;
    bool bBilinearFilter = false;
    bool bUseVSync = false;
    bool bEnableFontCache = false;
    bool bUseReferenceDevice = false;
    bool bUseHardwareTL = false;
    bool bSimulate256x256TextureHW = false;
    int logicalWidth = 800;
    int logicalHeight = 600;
    int screenWidth = 0;
    int screenHeight = 0;
    int desktopWidth = 0;
    int desktopHeight = 0;
    int backBufferBits = 0;
    float aspectRatio = 0.75f;
    bool bBrokenAlphaOp = false;
    bool bTFACTORSupport = false;
    bool bAlphaPass = false;
    bool bAllowShadows = false;
    GraphicsDevice* dxDevice = nullptr;
    GraphicsDevice* dxD3D = nullptr;
    DeviceCaps caps;
    int desktopFormat = DeviceFormat::UNKNOWN;
    DeviceRect workArea;

private:
    void readKeys();
    void saveKeys();
    PresentParameters buildPresentationParameters();
    void updateWindowPlacement();
    // Leaves full screen (so the desktop comes back) and lets the device go.
    void releaseDevice();
    bool writeScreenshot(const GrabbedImage& image, ImageKind kind, const std::string& fileName);
};
