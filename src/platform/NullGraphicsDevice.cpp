/*
 * Implements the null device: the constructor fills in an adapter with three 60 Hz modes, a
 * 1024x768 desktop and a work area, and each call either returns that data or counts and records
 * what the engine asked for. present returns DEVICELOST while cooperativeLevel is negative, which
 * lets tests push the engine into its lost-device handling. No pixels are drawn; readBackBuffer
 * builds a picture from the last clear colour alone.
 */
#include "platform/NullGraphicsDevice.h"

NullGraphicsDevice::NullGraphicsDevice(int width, int height)
{
    modes = {{640, 480, DeviceFormat::X8R8G8B8, 60},
             {800, 600, DeviceFormat::X8R8G8B8, 60},
             {1024, 768, DeviceFormat::X8R8G8B8, 60}};
    desktop = {1024, 768, DeviceFormat::X8R8G8B8, 60};
    // The work area is 30 rows shorter than the desktop.
    work = {0, 0, 1024, 738};
    // Only the back buffer size is set here; createDevice later replaces the whole presentation
    // with the engine's parameters.
    presentation.backBufferWidth = width;
    presentation.backBufferHeight = height;
}

AdapterIdentifier NullGraphicsDevice::adapterIdentifier()
{
    AdapterIdentifier id;
    id.driver = "null";
    id.description = "Null display device (draws nothing)";
    return id;
}

int32_t NullGraphicsDevice::deviceCaps(DeviceType type, DeviceCaps& caps)
{
    caps = DeviceCaps{};
    caps.deviceType = type;
    // The caps describe a small device: one texture stage, one stream and a few basic flags.
    caps.setFlags("Caps2", {"D3DCAPS2_CANRENDERWINDOWED"});
    caps.setFlags("PresentationIntervals", {"D3DPRESENT_INTERVAL_IMMEDIATE", "D3DPRESENT_INTERVAL_ONE"});
    caps.setFlags("TextureOpCaps", {"D3DTEXOPCAPS_DISABLE", "D3DTEXOPCAPS_MODULATE", "D3DTEXOPCAPS_SELECTARG1",
                                    "D3DTEXOPCAPS_SELECTARG2"});
    caps.setFlags("TextureCaps", {"D3DPTEXTURECAPS_ALPHA", "D3DPTEXTURECAPS_POW2"});
    caps.maxTextureWidth = caps.maxTextureHeight = static_cast<uint32_t>(maxTextureSize());
    caps.maxTextureBlendStages = caps.maxSimultaneousTextures = 1;
    caps.maxStreams = 1;
    // The single stream carries Vertex records, so its stride is exactly one Vertex.
    caps.maxStreamStride = sizeof(Vertex);
    caps.fvfCaps = 1;
    return DeviceResult::OK;
}

int32_t NullGraphicsDevice::adapterDisplayMode(DisplayMode& mode)
{
    mode = desktop;
    return DeviceResult::OK;
}

bool NullGraphicsDevice::workArea(DeviceRect& area)
{
    area = work;
    // area is filled even when bHasWorkArea is false; the false return tells the caller not to use
    // it.
    return bHasWorkArea;
}

int32_t NullGraphicsDevice::createDevice(DeviceType, const PresentParameters& params)
{
    presentation = params;
    return DeviceResult::OK;
}

// A reset always succeeds here and leaves presentation as it is.
int32_t NullGraphicsDevice::applyPresentation(const PresentParameters&) { return DeviceResult::OK; }

void NullGraphicsDevice::placeWindow(bool bFullScreen, const DeviceRect& clientArea)
{
    bFullScreenPlaced = bFullScreen;
    placedArea = clientArea;
}

int32_t NullGraphicsDevice::beginScene()
{
    ++scenes;
    return DeviceResult::OK;
}

int32_t NullGraphicsDevice::present()
{
    ++presents;
    return cooperativeLevel < 0 ? DeviceResult::DEVICELOST : DeviceResult::OK;
}

void NullGraphicsDevice::draw(PrimitiveType type, const Vertex* vertices, int vertexCount, int primitiveCount)
{
    ++draws;
    // Keeps only the first vertex and the device state current at the time of the draw; each draw
    // overwrites the last.
    lastDraw = {type, vertexCount, primitiveCount, vertices[0], current};
}

bool NullGraphicsDevice::readBackBuffer(std::vector<uint32_t>& pixels, int& w, int& h)
{
    if (!bBackBufferReadable)
        return false;
    w = backBufferWidth();
    h = backBufferHeight();
    // Every pixel gets the last clear colour with alpha forced to full, e.g. a clear of 0x00336699
    // reads back as 0xFF336699.
    pixels.assign(static_cast<size_t>(w) * h, lastClear | 0xFF000000u);
    return true;
}
