/*
 * Sets up and runs the graphics device and its presentation. The constructor reads settings from
 * the user config, adding defaults, opens the device, and logs the adapter and its capabilities.
 * It then reads the desktop mode, fits the requested mode with calcClosestMatchParameters and
 * creates the device. restorePresentation applies render state and window placement, after a reset
 * when asked. changePresentationParameters either reapplies render state at once or sets
 * qel->bPresentationChanged so a restart applies the new mode. Screenshots grab the back buffer;
 * for TGA a second alpha pass is merged into the colour image. The destructor saves some keys and
 * releases the device, leaving fullscreen first.
 */
#include "render/QelGraphics.h"
#include "render/MemoryImageFile.h"
#include "engine/Context.h"
#include "engine/ErrorManager.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "engine/Utilities.h"
#include "platform/GraphicsDevice.h"
#include <algorithm>

const RuntimeClassRecord QelGraphics::classRecord = {"QelGraphics", &QelGraphics::classRecord, nullptr};

const RuntimeClassRecord* QelGraphics::getClass() const { return &classRecord; }

namespace {
// The config section of every key read or written here.
const char* const SECTION = "QelGraphics";

struct FormatInfo {
    int format;
    const char* name;
    int bits;        // 0: unhandled
    uint32_t mask;   // 0: unhandled
};

// Every format the report can name, with the bits and colour mask of those
// the program handles.
const FormatInfo FORMATS[] = {
    {DeviceFormat::UNKNOWN, "D3DFMT_UNKNOWN", 0, 0},
    {DeviceFormat::R8G8B8, "D3DFMT_R8G8B8", 0, 0},
    {DeviceFormat::A8R8G8B8, "D3DFMT_A8R8G8B8", 32, 0xFFFFFF},
    {DeviceFormat::X8R8G8B8, "D3DFMT_X8R8G8B8", 32, 0xFFFFFF},
    {DeviceFormat::R5G6B5, "D3DFMT_R5G6B5", 16, 0xFFFF},
    {DeviceFormat::X1R5G5B5, "D3DFMT_X1R5G5B5", 16, 0x7FFF},
    {DeviceFormat::A1R5G5B5, "D3DFMT_A1R5G5B5", 16, 0x7FFF},
    {DeviceFormat::A4R4G4B4, "D3DFMT_A4R4G4B4", 16, 0xFFF},
    {DeviceFormat::R3G3B2, "D3DFMT_R3G3B2", 0, 0},
    {DeviceFormat::A8, "D3DFMT_A8", 0, 0},
    {DeviceFormat::A8R3G3B2, "D3DFMT_A8R3G3B2", 16, 0xFF},
    {DeviceFormat::X4R4G4B4, "D3DFMT_X4R4G4B4", 16, 0xFFF},
    {DeviceFormat::A2B10G10R10, "D3DFMT_A2B10G10R10", 32, 0},
    {DeviceFormat::G16R16, "D3DFMT_G16R16", 0, 0},
    {DeviceFormat::A8P8, "D3DFMT_A8P8", 0, 0},
    {DeviceFormat::P8, "D3DFMT_P8", 0, 0},
    {DeviceFormat::L8, "D3DFMT_L8", 0, 0},
    {DeviceFormat::A8L8, "D3DFMT_A8L8", 0, 0},
    {DeviceFormat::A4L4, "D3DFMT_A4L4", 0, 0},
    {DeviceFormat::V8U8, "D3DFMT_V8U8", 0, 0},
    {DeviceFormat::L6V5U5, "D3DFMT_L6V5U5", 0, 0},
    {DeviceFormat::X8L8V8U8, "D3DFMT_X8L8V8U8", 0, 0},
    {DeviceFormat::Q8W8V8U8, "D3DFMT_Q8W8V8U8", 0, 0},
    {DeviceFormat::V16U16, "D3DFMT_V16U16", 0, 0},
    {DeviceFormat::W11V11U10, "D3DFMT_W11V11U10", 0, 0},
    {DeviceFormat::A2W10V10U10, "D3DFMT_A2W10V10U10", 0, 0},
    {DeviceFormat::UYVY, "D3DFMT_UYVY", 0, 0},
    {DeviceFormat::YUY2, "D3DFMT_YUY2", 0, 0},
    {DeviceFormat::DXT1, "D3DFMT_DXT1", 0, 0},
    {DeviceFormat::DXT2, "D3DFMT_DXT2", 0, 0},
    {DeviceFormat::DXT3, "D3DFMT_DXT3", 0, 0},
    {DeviceFormat::DXT4, "D3DFMT_DXT4", 0, 0},
    {DeviceFormat::DXT5, "D3DFMT_DXT5", 0, 0},
    {DeviceFormat::D16_LOCKABLE, "D3DFMT_D16_LOCKABLE", 0, 0},
    {DeviceFormat::D32, "D3DFMT_D32", 0, 0},
    {DeviceFormat::D15S1, "D3DFMT_D15S1", 0, 0},
    {DeviceFormat::D24S8, "D3DFMT_D24S8", 0, 0},
    {DeviceFormat::D16, "D3DFMT_D16", 0, 0},
    {DeviceFormat::D24X8, "D3DFMT_D24X8", 0, 0},
    {DeviceFormat::D24X4S4, "D3DFMT_D24X4S4", 0, 0},
    {DeviceFormat::VERTEXDATA, "D3DFMT_VERTEXDATA", 0, 0},
    {DeviceFormat::INDEX16, "D3DFMT_INDEX16", 0, 0},
    {DeviceFormat::INDEX32, "D3DFMT_INDEX32", 0, 0},
};

// Linear search that returns the first match; an unlisted format gives null, which the three
// format helpers turn into a fallback name or a logged zero.
const FormatInfo* findFormat(int format)
{
    for (const FormatInfo& f : FORMATS)
        if (f.format == format)
            return &f;
    return nullptr;
}

// The window sizes of windowed presentation, by index; the last is the desktop.
struct WindowSize {
    int width;
    int height;
};

// Writes the default when the key is absent and then reads back, so a stored value always wins and
// the config ends up holding every key read. readInt and readFloat work the same way; readFloat
// stores a double and narrows it on return.
bool readBool(MemoryIniFile& cfg, const char* key, bool def)
{
    if (!cfg.hasKey(SECTION, key))
        cfg.setBool(SECTION, key, def);
    return cfg.getBool(SECTION, key);
}

int readInt(MemoryIniFile& cfg, const char* key, int def)
{
    if (!cfg.hasKey(SECTION, key))
        cfg.setInt(SECTION, key, def);
    return cfg.getInt(SECTION, key);
}

float readFloat(MemoryIniFile& cfg, const char* key, double def)
{
    if (!cfg.hasKey(SECTION, key))
        cfg.setDouble(SECTION, key, def);
    return static_cast<float>(cfg.getDouble(SECTION, key));
}
}

QelGraphics::QelGraphics(GraphicsDevice& device)
{
    const char* F = "QelGraphics::QelGraphics";
    qelLog(F, "Starting...");
    readKeys();
    // Height over width of the logical screen, used by setGlobalRenderState for the projection's
    // height; a logical size of 640x480 gives 0.75.
    aspectRatio = static_cast<float>(logicalHeight) / static_cast<float>(logicalWidth);

    std::string reason;
    // A failed open logs the reason it reported before the fatal error.
    if (!device.open(reason)) {
        qelLog(F, "%s", reason.c_str());
        fatalError(F, "Could not create DirectX object. Make sure you have DirectX 8.0 (or later) installed.");
    }
    // The one GraphicsDevice serves as dxD3D here and as dxDevice once createDevice succeeds.
    dxD3D = &device;
    DeviceType type = bUseReferenceDevice ? DeviceType::REF : DeviceType::HAL;
    // A negative result means no device of the chosen type: the reference device when
    // bUseReferenceDevice is set, otherwise hardware.
    if (dxD3D->deviceCaps(type, caps) < 0)
        fatalError(F, "Cannot find Direct3D hardware acceleration on your primary display device.");
    dumpAdapterInfo();
    dumpCaps();
    // Only logged here; it needs both the config flag and the capability flag in caps.
    bool bAllowTL = bUseHardwareTL && caps.hasFlag("DevCaps", "D3DDEVCAPS_HWTRANSFORMANDLIGHT");
    qelLog(F, bAllowTL ? "Using hardware T&L." : "Hardware T&L is not available (or disabled).");

    DisplayMode desktopMode;
    qelCheckResult(dxD3D->adapterDisplayMode(desktopMode),
                   "dxD3D->GetAdapterDisplayMode( D3DADAPTER_DEFAULT, &desktopMode )", F);
    qelLog(F, "Desktop resolution is %dx%d %s @ %d Hz.", desktopMode.width, desktopMode.height,
           D3DFORMAT2string(desktopMode.format).c_str(), desktopMode.refreshRate);
    desktopWidth = desktopMode.width;
    desktopHeight = desktopMode.height;
    desktopFormat = desktopMode.format;
    // -1, the default from readKeys, means the desktop size.
    if (screenWidth < 0)
        screenWidth = desktopWidth;
    if (screenHeight < 0)
        screenHeight = desktopHeight;
    // When the device gives no work area, the whole desktop counts as one.
    if (!dxD3D->workArea(workArea))
        workArea = {0, 0, desktopWidth, desktopHeight};

    // May rewrite bFullScreen, screenWidth and screenHeight to what the adapter offers before the
    // device is created with them.
    PresentParameters params = buildPresentationParameters();
    qelCheckResult(dxD3D->createDevice(type, params),
                   "dxD3D->CreateDevice( D3DADAPTER_DEFAULT, bUseReferenceDevice?D3DDEVTYPE_REF:D3DDEVTYPE_HAL, "
                   "qel->hWindowHandle, bAllowTL?D3DCREATE_HARDWARE_VERTEXPROCESSING:"
                   "D3DCREATE_SOFTWARE_VERTEXPROCESSING, &d3dpp, &dxDevice )",
                   F);
    dxDevice = &device;
    qelLog(F, "Available texture memory: %lu", static_cast<unsigned long>(dxDevice->availableTextureMemory()));
    // Only fullscreen sets the gamma ramp.
    if (bFullScreen)
        dxDevice->setLinearGammaRamp();
    // No reset on this first call, because the device was just created with these parameters.
    restorePresentation(false);
    qelLog(F, "Started.");
}

void QelGraphics::readKeys()
{
    MemoryIniFile& cfg = *qel->pUserConfig;
    screenWidth = readInt(cfg, "screenWidth", -1);
    screenHeight = readInt(cfg, "screenHeight", -1);
    texelAlignment.x = readFloat(cfg, "texelAlignment.x", 0.5);
    texelAlignment.y = readFloat(cfg, "texelAlignment.y", -0.5);
    texelAlignment.z = readFloat(cfg, "texelAlignment.z", 0.0);
    bFullScreen = readBool(cfg, "bFullScreen", true);
    bBilinearFilter = readBool(cfg, "bBilinearFilter", true);
    bUseReferenceDevice = readBool(cfg, "bUseReferenceDevice", false);
    bUseHardwareTL = readBool(cfg, "bUseHardwareTL", true);
    bUseVSync = readBool(cfg, "bUseVSync", false);
    bEnableFontCache = readBool(cfg, "bEnableFontCache", true);
    bBrokenAlphaOp = readBool(cfg, "bBrokenAlphaOp", false);
    bTFACTORSupport = readBool(cfg, "bTFACTORSupport", false);
    bSimulate256x256TextureHW = readBool(cfg, "bSimulate256x256TextureHW", true);
}

// Only these keys are written back; the others keep what readKeys stored. The destructor runs this
// before releaseDevice, which clears bFullScreen.
void QelGraphics::saveKeys()
{
    MemoryIniFile& cfg = *qel->pUserConfig;
    cfg.setInt(SECTION, "screenWidth", screenWidth);
    cfg.setInt(SECTION, "screenHeight", screenHeight);
    cfg.setBool(SECTION, "bFullScreen", bFullScreen);
    cfg.setBool(SECTION, "bBilinearFilter", bBilinearFilter);
    cfg.setBool(SECTION, "bUseVSync", bUseVSync);
    cfg.setDouble(SECTION, "texelAlignment.x", texelAlignment.x);
    cfg.setDouble(SECTION, "texelAlignment.y", texelAlignment.y);
    cfg.setDouble(SECTION, "texelAlignment.z", texelAlignment.z);
}

QelGraphics::~QelGraphics()
{
    if (qel && qel->pUserConfig)
        saveKeys();
    releaseDevice();
}

void QelGraphics::releaseDevice()
{
    // Leaving fullscreen through a reset returns the display to the desktop mode before the device
    // is released.
    if (bFullScreen && dxDevice) {
        // Back to the desktop mode before the device goes.
        bFullScreen = false;
        restorePresentation(true);
    }
    if (dxDevice)
        dxDevice->release();
    dxDevice = nullptr;
    dxD3D = nullptr;
}

// Adjusts format, bFull, width and height in place to what the adapter can offer, logging both the
// request and the result.
void QelGraphics::calcClosestMatchParameters(int& format, bool& bFull, int& width, int& height)
{
    const char* F = "QelGraphics::calcClosestMatchParameters";
    qelLog(F, "Requested mode %dx%d, %s %s (%dbpp).", width, height, bFull ? "fullscreen" : "windowed",
           D3DFORMAT2string(format).c_str(), D3DFORMAT2bits(format));
    std::vector<DisplayMode> modes = dxD3D->adapterModes();
    // Tried in this order, the requested format first; the first one that appears in any adapter
    // mode is taken.
    const int candidates[] = {format, DeviceFormat::X8R8G8B8, DeviceFormat::A8R8G8B8, DeviceFormat::R5G6B5,
                              DeviceFormat::X1R5G5B5};
    int found = DeviceFormat::UNKNOWN;
    for (int candidate : candidates) {
        qelLog(F, "Checking for video mode %s.", D3DFORMAT2string(candidate).c_str());
        bool bHas = std::any_of(modes.begin(), modes.end(), [&](const DisplayMode& m) { return m.format == candidate; });
        if (bHas) {
            qelLog(F, "Found.");
            found = candidate;
            break;
        }
    }
    // When no candidate appears in any mode, the code switches to windowed, which uses the desktop
    // format in any case.
    if (found == DeviceFormat::UNKNOWN) {
        qelLog(F, "No suitable format found, trying windowed.");
        bFull = false;
    } else {
        format = found;
    }
    // fallback ends as the narrowest mode. best ends as a mode no wider and no taller than the
    // request, and at least as large in both sizes as the best found before it. Format is not
    // matched here. Example: a request of 1024x768 with modes 640x480, 800x600 and 1280x1024 gives
    // 800x600.
    if (bFull) {
        DisplayMode fallback;
        DisplayMode best;
        bool bHaveFallback = false;
        for (const DisplayMode& m : modes) {
            if (!bHaveFallback || m.width < fallback.width) {
                fallback = m;
                bHaveFallback = true;
            }
            if (m.width <= width && m.height <= height && m.width >= best.width && m.height >= best.height)
                best = m;
        }
        // When best.width is 0, the narrowest mode is used instead.
        const DisplayMode& chosen = best.width == 0 ? fallback : best;
        width = chosen.width;
        height = chosen.height;
    } else {
        format = desktopFormat;
        qelLog(F, "Running windowed, forcing desktop video mode %s.", D3DFORMAT2string(format).c_str());
        // The sizes ascend up to index 4; the desktop size comes last, whatever its size.
        const WindowSize sizes[6] = {{320, 240}, {512, 384}, {640, 480}, {800, 600}, {1024, 768},
                                     {desktopWidth, desktopHeight}};
        // start becomes the highest index whose width is within the request: a request of 800
        // gives 3, or 5 if the desktop is no wider than 800.
        int start = 0;
        for (int i = 0; i < 6; ++i)
            if (sizes[i].width <= width)
                start = i;
        int areaWidth = workArea.width();
        int areaHeight = workArea.height();
        qelLog(F, "Limiting resolution to %dx%d, (%d,%d)-(%d,%d).", areaWidth, areaHeight, workArea.left,
               workArea.top, workArea.right, workArea.bottom);
        int chosen = 0;
        // Walks down from start to index 1 and takes the first size that is strictly narrower than
        // the work area and more than 10 rows shorter; when none fits, index 0, 320x240, is used.
        // Example: start 4 with a 1024x738 work area skips 1024x768 and takes 800x600.
        for (int i = start; i >= 1; --i) {
            if (sizes[i].width < areaWidth && sizes[i].height < areaHeight - 10) {
                chosen = i;
                break;
            }
        }
        width = sizes[chosen].width;
        height = sizes[chosen].height;
    }
    qelLog(F, "Best mode found %dx%d, %s %s (%dbpp).", width, height, bFull ? "fullscreen" : "windowed",
           D3DFORMAT2string(format).c_str(), D3DFORMAT2bits(format));
}

PresentParameters QelGraphics::buildPresentationParameters()
{
    // Each build starts from X8R8G8B8, not from the format chosen before.
    int format = DeviceFormat::X8R8G8B8;
    // These members are passed by reference, so the matched mode becomes the current screen size
    // and mode.
    calcClosestMatchParameters(format, bFullScreen, screenWidth, screenHeight);
    PresentParameters p;
    p.backBufferWidth = screenWidth;
    p.backBufferHeight = screenHeight;
    p.backBufferFormat = format;
    p.bWindowed = !bFullScreen;
    // The interval is set only in fullscreen; windowed keeps the value PresentParameters starts
    // with.
    if (bFullScreen)
        p.interval = bUseVSync ? PresentInterval::ONE : PresentInterval::IMMEDIATE;
    // Zero when the chosen format is unhandled, which D3DFORMAT2bits logs.
    backBufferBits = D3DFORMAT2bits(format);
    return p;
}

void QelGraphics::setGlobalRenderState()
{
    GraphicsDevice& d = *dxDevice;
    // A left-handed projection 2 wide and 2*aspectRatio high, with near plane 1 and far plane
    // 1048576.
    d.setTransform(TransformType::PROJECTION, Matrix::perspectiveLH(2.0f, 2.0f * aspectRatio, 1.0f, 1048576.0f));
    d.setLighting(false);
    d.setDither(false);
    d.setAlphaBlendEnable(true);
    d.setAlphaTest(true, 0);
    d.setCullNone(true);
    // In the alpha pass the colour is the second argument alone. With bTFACTORSupport that
    // argument is the texture factor, set here to 0xFFFFFFFF, and alpha is still the texture times
    // that argument.
    if (bAlphaPass) {
        d.setColorOp(TextureOp::SELECTARG2);
        d.setTextureFactor(0xFFFFFFFF);
    } else {
        d.setColorOp(TextureOp::MODULATE);
    }
    TextureArg second = bTFACTORSupport ? TextureArg::TFACTOR : TextureArg::DIFFUSE;
    d.setColorArgs(TextureArg::TEXTURE, second);
    d.setAlphaArgs(TextureArg::TEXTURE, second);
    d.setAlphaOp(TextureOp::MODULATE);
    TextureFilter filter = bBilinearFilter ? TextureFilter::LINEAR : TextureFilter::POINT;
    d.setFilters(filter, filter, filter);
    uint32_t passes = 0;
    // Validation is only logged; a failure stops nothing.
    int32_t r = d.validateDevice(passes);
    qelLog("QelGraphics::setGlobalRenderState", "Device validation: %s (%s, %d passes required).",
           r >= 0 ? "PASSED" : "FAILED", hresult2string(r).c_str(), static_cast<int>(passes));
}

bool QelGraphics::restorePresentation(bool bReset)
{
    // With bReset the parameters are rebuilt and the device is reset; a failed reset returns false
    // and leaves render state and window placement as they were.
    if (bReset) {
        PresentParameters params = buildPresentationParameters();
        int32_t r = dxDevice->reset(params);
        qelLog("QelGraphics::restorePresentation", "dxDevice->Reset() returned %s.", hresult2string(r).c_str());
        if (r < 0)
            return false;
    }
    // Render state and placement are applied after any reset, so they follow the new parameters.
    setGlobalRenderState();
    updateWindowPlacement();
    return true;
}

void QelGraphics::updateWindowPlacement()
{
    if (bFullScreen) {
        dxDevice->placeWindow(true, {0, 0, screenWidth, screenHeight});
        return;
    }
    // The drawing area centred in the work area.
    int x = (workArea.width() - screenWidth) / 2;
    int y = (workArea.height() - screenHeight) / 2;
    DeviceRect r{workArea.left + x, workArea.top + y, workArea.left + x + screenWidth, workArea.top + y + screenHeight};
    dxDevice->placeWindow(false, r);
}

void QelGraphics::changePresentationParameters(int width, int height, bool bFull, bool bBilinear, bool bVSync)
{
    // A VSync change always needs a restart; a filter change alone is applied through
    // setGlobalRenderState.
    bool bRestart = bVSync != bUseVSync;
    bBilinearFilter = bBilinear;
    bUseVSync = bVSync;
    int format = DeviceFormat::X8R8G8B8;
    // bFull is a copy here, so matching the request changes nothing in the object until the
    // comparison below finds a different mode.
    calcClosestMatchParameters(format, bFull, width, height);
    if (bFull != bFullScreen || width != screenWidth || height != screenHeight) {
        bRestart = true;
        bFullScreen = bFull;
        screenWidth = width;
        screenHeight = height;
    }
    // The restart is not done here; setting bPresentationChanged leaves it to the engine.
    if (bRestart) {
        qelLog("QelGraphics::changePresentationParameters", "Restarting to apply configuration.");
        qel->bPresentationChanged = true;
    } else {
        setGlobalRenderState();
    }
}

// With no device, the level reads as a lost device.
int32_t QelGraphics::testCooperativeLevel() { return dxDevice ? dxDevice->testCooperativeLevel() : DeviceResult::DEVICELOST; }

void QelGraphics::clear(uint32_t argb) { dxDevice->clear(argb); }

void QelGraphics::beginScene() { dxDevice->beginScene(); }

void QelGraphics::endScene() { dxDevice->endScene(); }

void QelGraphics::flip()
{
    // A failed present is only logged.
    int32_t r = dxDevice->present();
    if (r < 0)
        qelLog("QelGraphics::flip", "Present failed with code %s.", hresult2string(r).c_str());
}

void QelGraphics::resetWorldTransform() { dxDevice->setTransform(TransformType::WORLD, Matrix::identity()); }

std::unique_ptr<GrabbedImage> QelGraphics::grabBackBuffer(bool* pbOk)
{
    // The image is sized to the screen and zero-filled first, so a failed or mismatched read still
    // returns a full-sized all-zero image; negative sizes count as 0.
    auto image = std::make_unique<GrabbedImage>();
    image->width = screenWidth;
    image->height = screenHeight;
    image->pixels.assign(static_cast<size_t>(std::max(screenWidth, 0)) * std::max(screenHeight, 0), 0);
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    // The read counts only when a device exists and returns exactly the screen size.
    bool bOk = dxDevice && dxDevice->readBackBuffer(pixels, w, h) && w == screenWidth && h == screenHeight;
    if (bOk)
        image->pixels = std::move(pixels);
    if (pbOk)
        *pbOk = bOk;
    return image;
}

QelGraphics::ImageKind QelGraphics::screenshotKindOf(const std::string& name)
{
    // Substring tests, case-sensitive, in this order: "a.tga.bmp" gives TGA and "A.TGA" gives
    // NONE.
    if (name.find(".tga") != std::string::npos)
        return ImageKind::TGA;
    if (name.find(".bmp") != std::string::npos)
        return ImageKind::BMP;
    if (name.find(".jpg") != std::string::npos)
        return ImageKind::JPG;
    return ImageKind::NONE;
}

void QelGraphics::mergeAlphaPicture(GrabbedImage& colour, const GrabbedImage& alpha)
{
    // Pairs up only as many pixels as the shorter image holds.
    size_t n = std::min(colour.pixels.size(), alpha.pixels.size());
    for (size_t i = 0; i < n; ++i) {
        // Alpha comes from bits 16 to 23 of the alpha-pass image.
        uint32_t a = (alpha.pixels[i] >> 16) & 0xFF;
        uint32_t c = colour.pixels[i];
        // Partial alpha undoes premultiplication: each of the low three bytes is divided by a/255
        // and clamped at 255. Example: a of 128 and a channel of 64 give 64*255/128 = 127.5,
        // truncated to 127.
        if (a > 0 && a < 255) {
            float scale = 1.0f / (static_cast<float>(a) / 255.0f);
            uint32_t out = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                float v = std::min(255.0f, static_cast<float>((c >> shift) & 0xFF) * scale);
                out |= static_cast<uint32_t>(v) << shift;
            }
            c = out;
        }
        // Alpha 0 or 255 leaves the colour as it was; the top byte is replaced by a in every case.
        colour.pixels[i] = (c & 0x00FFFFFFu) | a << 24;
    }
}

void QelGraphics::saveScreenshot(const std::string& fileName, Context* pRoot)
{
    if (!dxD3D || !dxDevice)
        return;
    // The colour is grabbed before any alpha pass overwrites the back buffer.
    auto image = grabBackBuffer(nullptr);
    ImageKind kind = screenshotKindOf(fileName);
    if (kind == ImageKind::TGA) {
        // Only TGA keeps alpha: the scene under pRoot is drawn again on black with bAlphaPass set,
        // and normal render state is restored before the second grab.
        bAlphaPass = true;
        setGlobalRenderState();
        clear(0xFF000000);
        beginScene();
        if (pRoot)
            pRoot->renderAsLayer();
        endScene();
        bAlphaPass = false;
        setGlobalRenderState();
        auto alpha = grabBackBuffer(nullptr);
        mergeAlphaPicture(*image, *alpha);
    }
    // The result is ignored; a name of no known kind writes nothing.
    writeScreenshot(*image, kind, fileName);
}

bool QelGraphics::writeScreenshot(const GrabbedImage& grabbed, ImageKind kind, const std::string& fileName)
{
    // Returns false without writing for NONE or an empty size.
    if (kind == ImageKind::NONE || grabbed.width <= 0 || grabbed.height <= 0)
        return false;
    MemoryImageFile image(grabbed.width, grabbed.height);
    // Copies whichever is shorter, the grabbed pixels or the image's width times height.
    size_t count = std::min(grabbed.pixels.size(), static_cast<size_t>(grabbed.width) * grabbed.height);
    std::copy_n(grabbed.pixels.begin(), count, image.pImageData.get());
    if (kind == ImageKind::TGA)
        image.saveTGA(fileName);
    else if (kind == ImageKind::BMP)
        image.saveBMP(fileName);
    else
        image.saveJPG(fileName, 60);
    return true;
}

void QelGraphics::onFatalError(const std::string& screenshotPath)
{
    // The screenshot is taken first, while the device still exists; saveScreenshot does nothing
    // without one.
    saveScreenshot(screenshotPath, nullptr);
    releaseDevice();
}

std::string QelGraphics::D3DFORMAT2string(int format)
{
    // An unlisted format gets a generated name, such as "unknown(99)".
    if (const FormatInfo* f = findFormat(format))
        return f->name;
    return formatString("unknown(%d)", format);
}

int QelGraphics::D3DFORMAT2bits(int format)
{
    // A listed format with bits 0 is also logged and gives 0.
    const FormatInfo* f = findFormat(format);
    if (f && f->bits)
        return f->bits;
    qelLog("QelGraphics::D3DFORMAT2bits", "Unhandled pixel format: %s", D3DFORMAT2string(format).c_str());
    return 0;
}

uint32_t QelGraphics::D3DFORMAT2colormask(int format)
{
    // A2B10G10R10 has bits but no mask, so it gets 0 here.
    const FormatInfo* f = findFormat(format);
    if (f && f->mask)
        return f->mask;
    qelLog("QelGraphics::D3DFORMAT2colormask", "Unhandled pixel format: %s", D3DFORMAT2string(format).c_str());
    return 0;
}

void QelGraphics::dumpAdapterInfo()
{
    const char* F = "QelGraphics::dumpAdapterInfo";
    AdapterIdentifier id = dxD3D->adapterIdentifier();
    // Each 32-bit value holds two 16-bit parts: a high value of 0x00060012 gives product 6 and
    // version 18.
    unsigned product = id.driverVersionHigh >> 16, version = id.driverVersionHigh & 0xFFFF;
    unsigned subVersion = id.driverVersionLow >> 16, build = id.driverVersionLow & 0xFFFF;
    qelLog(F, "Adapter information:");
    qelLog(F, "%s: %s", "Driver", id.driver.c_str());
    qelLog(F, "%s: %s", "Description", id.description.c_str());
    qelLog(F, "%s: Product(0x%04x), Version(0x%04x), SubVersion(0x%04x), Build(0x%04x)", "DriverVersion (hex)",
           product, version, subVersion, build);
    qelLog(F, "%s: Product(%d), Version(%d), SubVersion(%d), Build(%d)", "DriverVersion (decimal)",
           static_cast<int>(product), static_cast<int>(version), static_cast<int>(subVersion), static_cast<int>(build));
    qelLog(F, "%s: 0x%lx", "VendorId", static_cast<unsigned long>(id.vendorId));
    qelLog(F, "%s: 0x%lx", "DeviceId", static_cast<unsigned long>(id.deviceId));
    qelLog(F, "%s: 0x%lx", "SubSysId", static_cast<unsigned long>(id.subSysId));
    qelLog(F, "%s: 0x%lx", "Revision", static_cast<unsigned long>(id.revision));
    const uint8_t* d = id.identifierData4;
    qelLog(F, "%s: %08lx-%04x-%04x-%02x%02x%02x%02x%02x%02x%02x%02x", "DeviceIdentifier",
           static_cast<unsigned long>(id.identifierData1), id.identifierData2, id.identifierData3, d[0], d[1], d[2],
           d[3], d[4], d[5], d[6], d[7]);
    qelLog(F, "WHQLLevel: 0x%lx", static_cast<unsigned long>(id.whqlLevel));
}

void QelGraphics::dumpCaps()
{
    const char* F = "QelGraphics::dumpCaps";
    qelLog(F, "Supported adapter modes:");
    // Lists every mode the adapter reports, before the per-field capability lines.
    for (const DisplayMode& m : dxD3D->adapterModes())
        qelLog(F, " %dx%d %s @ %d Hz.", m.width, m.height, D3DFORMAT2string(m.format).c_str(), m.refreshRate);
    // Each field's kind decides how its member, reached through a pointer to member of caps, is
    // printed.
    for (const DeviceCaps::Field& field : DeviceCaps::fields()) {
        switch (field.kind) {
        case DeviceCaps::Kind::TYPE:
            // TYPE logs only the flag whose mask equals the device type.
            for (const DeviceCaps::Flag& flag : field.flags)
                if (flag.mask == static_cast<uint32_t>(caps.deviceType))
                    qelLog(F, "\t%s:%s", field.name, (std::string(" ") + flag.name).c_str());
            break;
        case DeviceCaps::Kind::FLAGS: {
            uint32_t value = caps.*(field.uintMember);
            std::string set, unset;
            for (const DeviceCaps::Flag& flag : field.flags)
                ((value & flag.mask) ? set : unset) += std::string(" ") + flag.name;
            qelLog(F, "\t%s:%s", field.name, set.c_str());
            if (!unset.empty())
                qelLog(F, "\t%s %s", "(unsupported)", unset.c_str());
            break;
        }
        case DeviceCaps::Kind::UINT: qelLog(F, "\t%s: %u", field.name, caps.*(field.uintMember)); break;
        // Only the low 16 bits are printed.
        case DeviceCaps::Kind::TEXCOORDCOUNT: qelLog(F, "\t%s: %u", field.name, caps.*(field.uintMember) & 0xFFFF); break;
        case DeviceCaps::Kind::HEX: qelLog(F, "\t%s: 0x%x", field.name, caps.*(field.uintMember)); break;
        case DeviceCaps::Kind::FLOAT: qelLog(F, "\t%s: %f", field.name, static_cast<double>(caps.*(field.floatMember))); break;
        }
    }
}
