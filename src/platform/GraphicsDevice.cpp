#include "platform/GraphicsDevice.h"

const char* deviceResultName(int32_t code)
{
    switch (code) {
    case DeviceResult::OK: return "D3D_OK";
    case DeviceResult::DEVICELOST: return "D3DERR_DEVICELOST";
    case DeviceResult::DEVICENOTRESET: return "D3DERR_DEVICENOTRESET";
    case DeviceResult::INVALIDCALL: return "D3DERR_INVALIDCALL";
    case DeviceResult::NOTAVAILABLE: return "D3DERR_NOTAVAILABLE";
    case DeviceResult::OUTOFVIDEOMEMORY: return "D3DERR_OUTOFVIDEOMEMORY";
    case DeviceResult::E_FAIL: return "E_FAIL";
    case DeviceResult::E_OUTOFMEMORY: return "E_OUTOFMEMORY";
    default: return "Unknown";
    }
}
