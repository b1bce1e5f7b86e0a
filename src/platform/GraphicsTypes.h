#pragma once
#include <cstdint>
#include <string>

// Values shared by the display device and the graphics service. Numbers of
// formats, primitive kinds and device types keep the classic device numbering,
// so that names in logs and stored values read the same on every back end.

// Pixel formats (DeviceFormat::X8R8G8B8 is the back buffer of every device here).
namespace DeviceFormat {
constexpr int UNKNOWN = 0;
constexpr int R8G8B8 = 20;
constexpr int A8R8G8B8 = 21;
constexpr int X8R8G8B8 = 22;
constexpr int R5G6B5 = 23;
constexpr int X1R5G5B5 = 24;
constexpr int A1R5G5B5 = 25;
constexpr int A4R4G4B4 = 26;
constexpr int R3G3B2 = 27;
constexpr int A8 = 28;
constexpr int A8R3G3B2 = 29;
constexpr int X4R4G4B4 = 30;
constexpr int A2B10G10R10 = 31;
constexpr int G16R16 = 34;
constexpr int A8P8 = 40;
constexpr int P8 = 41;
constexpr int L8 = 50;
constexpr int A8L8 = 51;
constexpr int A4L4 = 52;
constexpr int V8U8 = 60;
constexpr int L6V5U5 = 61;
constexpr int X8L8V8U8 = 62;
constexpr int Q8W8V8U8 = 63;
constexpr int V16U16 = 64;
constexpr int W11V11U10 = 65;
constexpr int A2W10V10U10 = 67;
constexpr int D16_LOCKABLE = 70;
constexpr int D32 = 71;
constexpr int D15S1 = 73;
constexpr int D24S8 = 75;
constexpr int D16 = 80;
constexpr int D24X8 = 77;
constexpr int D24X4S4 = 79;
constexpr int VERTEXDATA = 100;
constexpr int INDEX16 = 101;
constexpr int INDEX32 = 102;
// Four-character codes, first character in the low byte.
constexpr int fourCC(char a, char b, char c, char d)
{
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint8_t>(a)) |
                            static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8 |
                            static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16 |
                            static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24);
}
constexpr int UYVY = fourCC('U', 'Y', 'V', 'Y');
constexpr int YUY2 = fourCC('Y', 'U', 'Y', '2');
constexpr int DXT1 = fourCC('D', 'X', 'T', '1');
constexpr int DXT2 = fourCC('D', 'X', 'T', '2');
constexpr int DXT3 = fourCC('D', 'X', 'T', '3');
constexpr int DXT4 = fourCC('D', 'X', 'T', '4');
constexpr int DXT5 = fourCC('D', 'X', 'T', '5');
}

enum class DeviceType { HAL = 1, REF = 2, SW = 3 };

// The six primitive kinds of a draw.
enum class PrimitiveType { POINTLIST = 1, LINELIST = 2, LINESTRIP = 3, TRIANGLELIST = 4, TRIANGLESTRIP = 5, TRIANGLEFAN = 6 };

enum class TransformType { WORLD, VIEW, PROJECTION };

// Texture stage 0 operations and arguments.
enum class TextureOp { DISABLE, SELECTARG1, SELECTARG2, MODULATE };
enum class TextureArg { DIFFUSE, TEXTURE, TFACTOR };

enum class TextureFilter { POINT, LINEAR };

// A rectangle of pixels: left and top inside, right and bottom outside.
struct DeviceRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

struct DisplayMode {
    int width = 0;
    int height = 0;
    int format = DeviceFormat::UNKNOWN;
    int refreshRate = 0;
};

// Presentation intervals: the default (windowed), on every retrace, or at once.
enum class PresentInterval { DEFAULT, ONE, IMMEDIATE };

// How the back buffer is presented. There is never a depth buffer.
struct PresentParameters {
    int backBufferWidth = 0;
    int backBufferHeight = 0;
    int backBufferFormat = DeviceFormat::X8R8G8B8;
    bool bWindowed = true;
    PresentInterval interval = PresentInterval::DEFAULT;
};

// What identifies the display adapter and its driver.
struct AdapterIdentifier {
    std::string driver;
    std::string description;
    // Product and version in the high part, sub-version and build in the low part.
    uint32_t driverVersionHigh = 0;
    uint32_t driverVersionLow = 0;
    uint32_t vendorId = 0;
    uint32_t deviceId = 0;
    uint32_t subSysId = 0;
    uint32_t revision = 0;
    uint32_t identifierData1 = 0;
    uint16_t identifierData2 = 0;
    uint16_t identifierData3 = 0;
    uint8_t identifierData4[8] = {};
    uint32_t whqlLevel = 0;
};
