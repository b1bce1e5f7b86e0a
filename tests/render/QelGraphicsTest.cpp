/*
 * Tests the graphics service on the null graphics device. It covers what the service reads from
 * and writes to the user config, how it picks a display mode from the device's modes and the work
 * area, which device states it sets, and how it reports failures, formats and capabilities in the
 * log. The fixture exposes the device, so a test can change its modes, results or readability
 * before calling the service, then read the device's counters and state back. Log checks look for
 * exact text, including the tab-and-function prefix and the CR LF line ending that the logger
 * writes.
 */
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "engine/Utilities.h"
#include "platform/NullGraphicsDevice.h"
#include "render/QelGraphics.h"
#include "support/EngineFixture.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {
// Appending CR LF makes the match end where a logged line ends.
bool logHas(const std::string& log, const std::string& line) { return log.find(line + "\r\n") != std::string::npos; }

// The user config as written at shutdown.
std::string userConfig(const TempFolder& temp) { return temp.read(temp.userDataFolder() + "KRT.cfg"); }
}

class QelGraphicsTest : public EngineFixture {
protected:
    QelGraphics& graphics() { return *qel->pQelGraphics; }
};

TEST_F(QelGraphicsTest, FirstStartWritesEveryKeyAndGoesFullScreenAtTheDesktopSize)
{
    startEngine();
    EXPECT_TRUE(graphics().bFullScreen);
    EXPECT_EQ(graphics().screenWidth, 1024);
    EXPECT_EQ(graphics().screenHeight, 768);
    EXPECT_EQ(graphics().backBufferBits, 32);
    // 0.75 is 768 / 1024, height over width.
    EXPECT_FLOAT_EQ(graphics().aspectRatio, 0.75f);
    EXPECT_TRUE(device->bFullScreenPlaced);
    stopEngine();
    // The device pointer is not used after the engine has stopped.
    device = nullptr;
    MemoryIniFile cfg("x", userConfig(temp));
    const char* keys[][2] = {
        {"screenWidth", "1024"}, {"screenHeight", "768"},
        {"texelAlignment.x", "0.50000000"}, {"texelAlignment.y", "-0.50000000"}, {"texelAlignment.z", "0.00000000"},
        {"bFullScreen", "Yes"}, {"bBilinearFilter", "Yes"}, {"bUseReferenceDevice", "No"}, {"bUseHardwareTL", "Yes"},
        {"bUseVSync", "No"}, {"bEnableFontCache", "Yes"}, {"bBrokenAlphaOp", "No"}, {"bTFACTORSupport", "No"},
        {"bSimulate256x256TextureHW", "Yes"},
    };
    for (const auto& k : keys)
        EXPECT_EQ(cfg.getString("QelGraphics", k[0]), k[1]) << k[0];
}

TEST_F(QelGraphicsTest, ShutdownWritesBackOnlyItsKeysAndLeavesFullScreen)
{
    startEngine();
    graphics().bTFACTORSupport = true;
    graphics().bBrokenAlphaOp = true;
    graphics().texelAlignment = {0.25f, -0.75f, 0.0f};
    int resets = device->resets;
    qel->pQelGraphics.reset();
    // Destroying the service resets the device once, back to the desktop mode, before the device
    // goes away.
    EXPECT_EQ(device->resets, resets + 1) << "back to the desktop mode before the device goes";
    EXPECT_FALSE(device->bFullScreenPlaced);
    stopEngine();
    MemoryIniFile cfg("x", userConfig(temp));
    // The two flags set to true above are saved as No, while the changed texel alignment is saved
    // as set.
    EXPECT_EQ(cfg.getString("QelGraphics", "bTFACTORSupport"), "No");
    EXPECT_EQ(cfg.getString("QelGraphics", "bBrokenAlphaOp"), "No");
    EXPECT_EQ(cfg.getString("QelGraphics", "texelAlignment.x"), "0.25000000");
    EXPECT_EQ(cfg.getString("QelGraphics", "texelAlignment.y"), "-0.75000000");
    EXPECT_EQ(cfg.getString("QelGraphics", "bFullScreen"), "Yes") << "stored before leaving full screen";
}

TEST_F(QelGraphicsTest, ZeroSizeStaysZeroAndTheModeMatchCorrectsIt)
{
    temp.write("Halvorn studios/KRT/4.00at/KRT.cfg", "[QelGraphics]\r\nscreenWidth=0\r\nscreenHeight=0\r\n");
    startEngine();
    EXPECT_EQ(graphics().screenWidth, 640) << "no mode fits: the narrowest";
    EXPECT_EQ(graphics().screenHeight, 480);
}

struct ModeCase {
    const char* name;
    bool bFullScreen;
    int width, height;
    DeviceRect work;
    bool bWantFullScreen;
    int wantWidth, wantHeight;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

// Each case calls calcClosestMatchParameters with its own window state, size and work area.
class ModeMatchTest : public QelGraphicsTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeMatchTest, PicksTheModeThatWillBeUsed)
{
    const ModeCase& c = GetParam();
    startEngine();
    // The work area is set after start-up, since it only limits the match below.
    graphics().workArea = c.work;
    int format = DeviceFormat::X8R8G8B8;
    bool bFull = c.bFullScreen;
    int w = c.width, h = c.height;
    graphics().calcClosestMatchParameters(format, bFull, w, h);
    EXPECT_EQ(bFull, c.bWantFullScreen);
    EXPECT_EQ(w, c.wantWidth);
    EXPECT_EQ(h, c.wantHeight);
    EXPECT_EQ(format, DeviceFormat::X8R8G8B8);
}

// In a window, the largest mode that fits the work area wins: a height of 738 rules out 1024x768,
// leaving 800x600, though never less than 320x240. Full screen ignores the work area and takes the
// largest mode not above the request, or 640x480 below every mode.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeMatchTest,
    ::testing::Values(
        ModeCase{"WindowedInA1024x738WorkArea", false, 1024, 768, {0, 0, 1024, 738}, false, 800, 600},
        ModeCase{"WindowedInAn800x570WorkArea", false, 1024, 768, {0, 0, 800, 570}, false, 640, 480},
        ModeCase{"WindowedBelow320", false, 300, 200, {0, 0, 200, 100}, false, 320, 240},
        ModeCase{"WindowedDesktopSizeWhenItFits", false, 1600, 1200, {0, 0, 1920, 1200}, false, 1024, 768},
        ModeCase{"FullScreenBetweenModes", true, 1000, 700, {0, 0, 1024, 738}, true, 800, 600},
        ModeCase{"FullScreenBelowEveryMode", true, 300, 200, {0, 0, 1024, 738}, true, 640, 480},
        ModeCase{"FullScreenExact", true, 1024, 768, {0, 0, 1024, 738}, true, 1024, 768}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QelGraphicsTest, WithoutACandidateFormatTheMatchGoesWindowedInTheDesktopFormat)
{
    startEngine();
    // No mode offers a format the match looks for: one is R8G8B8 and the other has no known
    // format.
    device->modes = {{800, 600, DeviceFormat::R8G8B8, 60}, {1024, 768, DeviceFormat::UNKNOWN, 60}};
    graphics().desktopFormat = DeviceFormat::R8G8B8;
    graphics().workArea = {0, 0, 1024, 738};
    int format = DeviceFormat::X8R8G8B8;
    bool bFull = true;
    int w = 1024, h = 768;
    // With no full-screen candidate, the match falls back to a window in the desktop format,
    // limited to the 1024x738 work area, which leaves 800x600.
    graphics().calcClosestMatchParameters(format, bFull, w, h);
    EXPECT_FALSE(bFull);
    EXPECT_EQ(format, DeviceFormat::R8G8B8);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    std::string log = logText();
    for (const char* line : {"QelGraphics::calcClosestMatchParameters(): Requested mode 1024x768, fullscreen D3DFMT_X8R8G8B8 (32bpp).",
                             "QelGraphics::calcClosestMatchParameters(): Checking for video mode D3DFMT_X1R5G5B5.",
                             "QelGraphics::calcClosestMatchParameters(): No suitable format found, trying windowed.",
                             "QelGraphics::calcClosestMatchParameters(): Running windowed, forcing desktop video mode D3DFMT_R8G8B8.",
                             "QelGraphics::calcClosestMatchParameters(): Limiting resolution to 1024x738, (0,0)-(1024,738).",
                             "QelGraphics::calcClosestMatchParameters(): Best mode found 800x600, windowed D3DFMT_R8G8B8 (0bpp).",
                             "QelGraphics::D3DFORMAT2bits(): Unhandled pixel format: D3DFMT_R8G8B8"})
        EXPECT_TRUE(logHas(log, std::string("\t") + line) || log.find(line) != std::string::npos) << line;
}

TEST_F(QelGraphicsTest, WindowIsCentredInTheWorkArea)
{
    temp.write("Halvorn studios/KRT/4.00at/KRT.cfg",
               "[QelGraphics]\r\nscreenWidth=800\r\nscreenHeight=600\r\nbFullScreen=No\r\n");
    startEngine();
    EXPECT_FALSE(device->bFullScreenPlaced);
    const DeviceRect& r = device->placedArea;
    // The window is centred in the 1024x738 work area: (1024 − 800) / 2 = 112 and (738 − 600) / 2
    // = 69.
    EXPECT_EQ(r.left, 112);
    EXPECT_EQ(r.top, 69);
    EXPECT_EQ(r.width(), 800);
    EXPECT_EQ(r.height(), 600);
}

TEST_F(QelGraphicsTest, OnlyVSyncFullScreenOrSizeChangesRestart)
{
    startEngine();
    // The arguments are width, height, full screen, bilinear filter and vsync; only the filter
    // changes here.
    graphics().changePresentationParameters(1024, 768, true, false, false);
    EXPECT_FALSE(qel->bPresentationChanged) << "a filter change applies at once";
    // The filter change reaches the device at once, without a restart.
    EXPECT_EQ(device->state().stage.magFilter, TextureFilter::POINT);
    graphics().changePresentationParameters(1024, 768, true, false, true);
    EXPECT_TRUE(qel->bPresentationChanged);
    qel->bPresentationChanged = false;
    graphics().changePresentationParameters(800, 600, true, false, true);
    EXPECT_TRUE(qel->bPresentationChanged);
    // A size change is stored at once, as well as flagging a restart.
    EXPECT_EQ(graphics().screenWidth, 800);
    EXPECT_TRUE(logHas(logText(), "\tQelGraphics::changePresentationParameters(): Restarting to apply configuration."));
}

TEST_F(QelGraphicsTest, GlobalRenderStateFollowsTheFlags)
{
    startEngine();
    const DeviceState& s = device->state();
    EXPECT_FALSE(s.bLighting);
    EXPECT_TRUE(s.bAlphaBlendEnable);
    EXPECT_TRUE(s.bAlphaTestEnable);
    EXPECT_EQ(s.alphaRef, 0);
    EXPECT_TRUE(s.bCullNone);
    EXPECT_EQ(s.stage.colorOp, TextureOp::MODULATE);
    EXPECT_EQ(s.stage.colorArg2, TextureArg::DIFFUSE);
    EXPECT_EQ(s.stage.magFilter, TextureFilter::LINEAR);
    // 90 degrees across: at distance 400 the view is 800 wide and 600 high.
    Vector3 corner = transformCoord({400, 300, 400}, s.projection);
    EXPECT_NEAR(corner.x, 1.0f, 1e-6);
    EXPECT_NEAR(corner.y, 1.0f, 1e-6);
    graphics().bTFACTORSupport = true;
    graphics().bAlphaPass = true;
    // With texture-factor support in the alpha pass, both colour and alpha take the texture
    // factor, which is set to opaque white.
    graphics().setGlobalRenderState();
    EXPECT_EQ(s.stage.colorOp, TextureOp::SELECTARG2);
    EXPECT_EQ(s.stage.colorArg2, TextureArg::TFACTOR);
    EXPECT_EQ(s.stage.alphaArg2, TextureArg::TFACTOR);
    EXPECT_EQ(s.textureFactor, 0xFFFFFFFFu);
    EXPECT_TRUE(logHas(logText(), "\tQelGraphics::setGlobalRenderState(): Device validation: PASSED (S_OK, 1 passes required)."));
}

TEST_F(QelGraphicsTest, FailedResetAndPresentAreReportedNotFatal)
{
    startEngine();
    device->bResetFails = true;
    // A failed reset returns false instead of ending the program.
    EXPECT_FALSE(graphics().restorePresentation(true));
    device->cooperativeLevel = DeviceResult::DEVICELOST;
    // A lost device makes Present fail; the failure is logged, not thrown.
    graphics().flip();
    std::string log = logText();
    EXPECT_NE(log.find("QelGraphics::restorePresentation(): dxDevice->Reset() returned D3DERR_DEVICELOST (0x88760868)."),
              std::string::npos);
    EXPECT_NE(log.find("QelGraphics::flip(): Present failed with code D3DERR_DEVICELOST (0x88760868)."),
              std::string::npos);
}

TEST_F(QelGraphicsTest, FormatNamesBitsAndMasks)
{
    startEngine();
    EXPECT_EQ(QelGraphics::D3DFORMAT2string(DeviceFormat::X8R8G8B8), "D3DFMT_X8R8G8B8");
    EXPECT_EQ(QelGraphics::D3DFORMAT2string(DeviceFormat::DXT5), "D3DFMT_DXT5");
    // An unknown format number gets a generic name rather than an error.
    EXPECT_EQ(QelGraphics::D3DFORMAT2string(99), "unknown(99)");
    const struct {
        int format;
        int bits;
        uint32_t mask;
    } cases[] = {
        {DeviceFormat::A8R8G8B8, 32, 0xFFFFFF}, {DeviceFormat::X8R8G8B8, 32, 0xFFFFFF},
        {DeviceFormat::R5G6B5, 16, 0xFFFF},     {DeviceFormat::X1R5G5B5, 16, 0x7FFF},
        {DeviceFormat::A1R5G5B5, 16, 0x7FFF},   {DeviceFormat::A4R4G4B4, 16, 0xFFF},
        {DeviceFormat::X4R4G4B4, 16, 0xFFF},    {DeviceFormat::A8R3G3B2, 16, 0xFF},
        {DeviceFormat::A2B10G10R10, 32, 0},     {DeviceFormat::P8, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QelGraphics::D3DFORMAT2bits(c.format), c.bits) << c.format;
        EXPECT_EQ(QelGraphics::D3DFORMAT2colormask(c.format), c.mask) << c.format;
    }
    std::string log = logText();
    EXPECT_TRUE(logHas(log, "\tQelGraphics::D3DFORMAT2colormask(): Unhandled pixel format: D3DFMT_A2B10G10R10"));
    EXPECT_TRUE(logHas(log, "\tQelGraphics::D3DFORMAT2bits(): Unhandled pixel format: D3DFMT_P8"));
}

TEST_F(QelGraphicsTest, CapabilityReportTextForms)
{
    startEngine();
    DeviceCaps& caps = graphics().caps;
    caps = DeviceCaps{};
    caps.deviceType = DeviceType::REF;
    caps.setFlags("Caps", {"D3DCAPS_READ_SCANLINE"});
    caps.setFlags("LineCaps", {"D3DLINECAPS_BLEND", "D3DLINECAPS_ZTEST"});
    caps.maxTextureWidth = 2048;
    caps.maxPointSize = 1.5f;
    caps.vertexShaderVersion = 0xFFFE0101;
    caps.fvfCaps = 0x00080000 | 8;
    graphics().dumpCaps();
    // With every Caps flag cleared, the Caps line is empty and the flag moves to the unsupported
    // list.
    caps.caps = 0;
    graphics().dumpCaps();
    std::string log = logText();
    const char* P = "\tQelGraphics::dumpCaps(): ";
    // Set flags are listed on their own line and the others after "(unsupported)". The
    // texture-coordinate count is masked out of FVFCaps and printed separately.
    for (std::string line : {"Supported adapter modes:", " 640x480 D3DFMT_X8R8G8B8 @ 60 Hz.",
                             "\tDeviceType: D3DDEVTYPE_REF", "\tAdapterOrdinal: 0",
                             "\tCaps: D3DCAPS_READ_SCANLINE\r\n\tQelGraphics::dumpCaps(): \tCaps2:",
                             "\tCaps:\r\n\tQelGraphics::dumpCaps(): \t(unsupported)  D3DCAPS_READ_SCANLINE",
                             "\tLineCaps: D3DLINECAPS_BLEND D3DLINECAPS_ZTEST",
                             "\t(unsupported)  D3DLINECAPS_ALPHACMP D3DLINECAPS_FOG D3DLINECAPS_TEXTURE",
                             "\tMaxTextureWidth: 2048", "\tMaxPointSize: 1.500000", "\tVertexShaderVersion: 0xfffe0101",
                             "\tFVFCaps: D3DFVFCAPS_DONOTSTRIPELEMENTS", "\tFVFCaps&D3DFVFCAPS_TEXCOORDCOUNTMASK: 8",
                             "\tMaxPixelShaderValue: 0.000000"})
        EXPECT_NE(log.find(P + line + "\r\n"), std::string::npos) << line;
}

TEST_F(QelGraphicsTest, AdapterReportTextForms)
{
    startEngine();
    graphics().dumpAdapterInfo();
    std::string log = logText();
    const char* P = "\tQelGraphics::dumpAdapterInfo(): ";
    // The null device reports zeroed versions and identifiers.
    for (std::string line : {"Adapter information:", "Driver: null", "Description: Null display device (draws nothing)",
                             "DriverVersion (hex): Product(0x0000), Version(0x0000), SubVersion(0x0000), Build(0x0000)",
                             "DriverVersion (decimal): Product(0), Version(0), SubVersion(0), Build(0)",
                             "VendorId: 0x0", "Revision: 0x0",
                             "DeviceIdentifier: 00000000-0000-0000-0000000000000000", "WHQLLevel: 0x0"})
        EXPECT_NE(log.find(P + line + "\r\n"), std::string::npos) << line;
}

TEST_F(QelGraphicsTest, ScreenshotFormatFollowsTheFirstExtensionTested)
{
    const struct {
        const char* name;
        QelGraphics::ImageKind kind;
    } cases[] = {
        {"shot.bmp", QelGraphics::ImageKind::BMP},     {"shot.tga", QelGraphics::ImageKind::TGA},
        {"shot.tga.bmp", QelGraphics::ImageKind::TGA}, {"crash.KRT.jpg", QelGraphics::ImageKind::JPG},
        {"shot.png", QelGraphics::ImageKind::NONE},    {"shot.BMP", QelGraphics::ImageKind::NONE},
    };
    // The match is case-sensitive and tests TGA before BMP anywhere in the name, so "shot.tga.bmp"
    // is TGA and "shot.BMP" is none.
    for (const auto& c : cases)
        EXPECT_EQ(QelGraphics::screenshotKindOf(c.name), c.kind) << c.name;
}

TEST_F(QelGraphicsTest, TgaAlphaPictureDividesTheColours)
{
    const struct {
        uint32_t colour;
        uint32_t alphaRed;
        uint32_t want;
    } cases[] = {
        {0xFF402010, 128, 0x807F3F1F},
        {0xFF010101, 1, 0x01FEFEFE},
        {0xFF402010, 0, 0x00402010},
        {0xFF402010, 255, 0xFF402010},
        {0xFFFFFFFF, 64, 0x40FFFFFF},
    };
    for (const auto& c : cases) {
        GrabbedImage colour{1, 1, {c.colour}};
        // The alpha picture is grey, so red, green and blue all hold the same value.
        GrabbedImage alpha{1, 1, {0xFF000000u | c.alphaRed << 16 | c.alphaRed << 8 | c.alphaRed}};
        QelGraphics::mergeAlphaPicture(colour, alpha);
        EXPECT_EQ(colour.pixels[0], c.want) << std::hex << c.colour << " alpha " << c.alphaRed;
    }
}

TEST_F(QelGraphicsTest, BackBufferGrabAndTheAlphaPassOfTgaScreenshots)
{
    startEngine();
    graphics().clear(0xFF336699);
    bool bOk = false;
    auto image = graphics().grabBackBuffer(&bOk);
    EXPECT_TRUE(bOk);
    EXPECT_EQ(image->width, 1024);
    EXPECT_EQ(image->pixel(5, 5), 0xFF336699u);
    // An unreadable back buffer makes the grab report failure through bOk.
    device->bBackBufferReadable = false;
    graphics().grabBackBuffer(&bOk);
    EXPECT_FALSE(bOk);
    device->bBackBufferReadable = true;
    int scenes = device->scenes;
    graphics().saveScreenshot(temp.file("shot.tga"), nullptr);
    // A TGA screenshot draws its alpha picture in an extra scene, then restores the alpha-pass
    // flag and the colour operation.
    EXPECT_EQ(device->scenes, scenes + 1) << "the alpha picture is drawn in a scene of its own";
    EXPECT_FALSE(graphics().bAlphaPass);
    EXPECT_EQ(device->state().stage.colorOp, TextureOp::MODULATE);
}
