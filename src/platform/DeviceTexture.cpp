#include "platform/DeviceTexture.h"
#include "platform/GraphicsDevice.h"
#include <algorithm>
#include <cstring>

DeviceTexture::DeviceTexture(GraphicsDevice* device, int width, int height)
    : pDevice(device), texWidth(width), texHeight(height), texels(static_cast<size_t>(width) * height, 0)
{
    if (pDevice)
        pDevice->onTextureCreated(this);
}

DeviceTexture::~DeviceTexture()
{
    if (pDevice)
        pDevice->onTextureDestroyed(this);
}

void DeviceTexture::beforeChange()
{
    if (pDevice)
        pDevice->onTextureChanging(this);
}

bool DeviceTexture::contains(const DeviceRect& r) const
{
    return r.left >= 0 && r.top >= 0 && r.left <= r.right && r.top <= r.bottom && r.right <= texWidth &&
           r.bottom <= texHeight;
}

void DeviceTexture::markDirty(const DeviceRect& r)
{
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    if (!isDirty()) {
        dirty = r;
        return;
    }
    dirty.left = std::min(dirty.left, r.left);
    dirty.top = std::min(dirty.top, r.top);
    dirty.right = std::max(dirty.right, r.right);
    dirty.bottom = std::max(dirty.bottom, r.bottom);
}

int32_t DeviceTexture::lockRect(const DeviceRect* rect, LockedRect& locked)
{
    DeviceRect r = rect ? *rect : DeviceRect{0, 0, texWidth, texHeight};
    if (bLocked || !contains(r))
        return DeviceResult::INVALIDCALL;
    beforeChange();
    bLocked = true;
    lockedArea = r;
    locked.bits = texels.data() + static_cast<size_t>(r.top) * texWidth + r.left;
    locked.pitch = texWidth * 4;
    return DeviceResult::OK;
}

int32_t DeviceTexture::unlockRect()
{
    if (!bLocked)
        return DeviceResult::INVALIDCALL;
    bLocked = false;
    markDirty(lockedArea);
    return DeviceResult::OK;
}

int32_t DeviceTexture::loadFromMemory(int destX, int destY, const uint32_t* source, int sourcePitch,
                                      const DeviceRect& sourceRect)
{
    DeviceRect dest{destX, destY, destX + sourceRect.width(), destY + sourceRect.height()};
    if (!source || sourceRect.left < 0 || sourceRect.top < 0 || sourceRect.width() < 0 || sourceRect.height() < 0 ||
        !contains(dest) || bLocked)
        return DeviceResult::INVALIDCALL;
    beforeChange();
    const auto* bytes = reinterpret_cast<const uint8_t*>(source);
    for (int row = 0; row < sourceRect.height(); ++row) {
        const uint8_t* from = bytes + static_cast<size_t>(sourceRect.top + row) * sourcePitch + sourceRect.left * 4;
        std::memcpy(&texels[static_cast<size_t>(destY + row) * texWidth + destX], from,
                    static_cast<size_t>(sourceRect.width()) * 4);
    }
    markDirty(dest);
    return DeviceResult::OK;
}

int32_t DeviceTexture::copyRect(const DeviceTexture& source, const DeviceRect& sourceRect, int destX, int destY)
{
    if (!source.contains(sourceRect))
        return DeviceResult::INVALIDCALL;
    if (&source != this)
        return loadFromMemory(destX, destY, source.pixels(), source.width() * 4, sourceRect);
    // Within one texture the rows may overlap: copy through a buffer.
    std::vector<uint32_t> copy(texels);
    return loadFromMemory(destX, destY, copy.data(), texWidth * 4, sourceRect);
}

int32_t DeviceTexture::fill(const DeviceRect* rect, uint32_t value)
{
    LockedRect locked;
    int32_t r = lockRect(rect, locked);
    if (r < 0)
        return r;
    for (int row = 0; row < lockedArea.height(); ++row)
        std::fill_n(locked.bits + static_cast<size_t>(row) * texWidth, lockedArea.width(), value);
    return unlockRect();
}
