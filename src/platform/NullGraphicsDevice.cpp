#include "platform/NullGraphicsDevice.h"

int32_t NullGraphicsDevice::reset()
{
    ++resets;
    if (bResetFails)
        return DeviceResult::DEVICELOST;
    cooperativeLevel = DeviceResult::OK;
    return DeviceResult::OK;
}

bool NullGraphicsDevice::readBackBuffer(std::vector<uint32_t>& pixels, int& w, int& h)
{
    w = width;
    h = height;
    pixels.assign(static_cast<size_t>(w) * h, lastClear);
    return true;
}
