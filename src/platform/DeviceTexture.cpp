/*
 * Keeps a system-memory copy of a texture's texels and performs every write to it. Each writing
 * method calls beforeChange first, checks its rectangles with contains, writes the texels, then
 * widens the dirty rectangle with markDirty; the device reads that rectangle and clears it when it
 * next takes the texels. While lockRect holds a rectangle, every other write is refused until
 * unlockRect. TexelSampler reads a source texture with wrapping for copyRectEnlarged.
 */
#include "platform/DeviceTexture.h"
#include "platform/GraphicsDevice.h"
#include <algorithm>
#include <cmath>
#include <cstring>

DeviceTexture::DeviceTexture(GraphicsDevice* device, int width, int height)
    : pDevice(device), texWidth(width), texHeight(height), texels(static_cast<size_t>(width) * height, 0)
{
    if (pDevice)
        pDevice->onTextureCreated(this);
}

DeviceTexture::~DeviceTexture()
{
    // After detachFromDevice pDevice is null, so a texture that outlives its device does not call
    // into it.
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
    // Right and bottom are exclusive, so an empty rectangle (left == right) counts as inside and
    // {0, 0, width, height} is the largest accepted.
    return r.left >= 0 && r.top >= 0 && r.left <= r.right && r.top <= r.bottom && r.right <= texWidth &&
           r.bottom <= texHeight;
}

void DeviceTexture::markDirty(const DeviceRect& r)
{
    // Empty rectangles are ignored, so they cannot stretch the bounding box of an existing dirty
    // area.
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    if (!isDirty()) {
        dirty = r;
        return;
    }
    // The dirty area is the bounding box of all writes: {0,0,4,4} then {10,10,12,12} gives
    // {0,0,12,12}, which also covers the untouched texels between them.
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
    // bits is a texel pointer, so this offset counts texels, while pitch counts bytes at four per
    // texel.
    locked.bits = texels.data() + static_cast<size_t>(r.top) * texWidth + r.left;
    locked.pitch = texWidth * 4;
    return DeviceResult::OK;
}

int32_t DeviceTexture::unlockRect()
{
    if (!bLocked)
        return DeviceResult::INVALIDCALL;
    bLocked = false;
    // The locked area is marked dirty only on unlock; until then the device sees no change from
    // it.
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
        // sourcePitch is in bytes, so rows are found through a byte pointer: with top 2, left 3
        // and pitch 64, the first row starts at byte 2 * 64 + 3 * 4 = 140.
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
    // The whole texel array is copied, whatever sourceRect's size, so the same row and column
    // offsets apply to the copy.
    return loadFromMemory(destX, destY, copy.data(), texWidth * 4, sourceRect);
}

namespace {
// The colour of a texture at a point in texel units (texel k covers k..k+1),
// as the classic device samples it with wrapping addressing.
class TexelSampler {
public:
    TexelSampler(const DeviceTexture& t, TextureFilter f) : texture(t), filter(f) {}

    uint32_t at(float x, float y) const
    {
        if (filter == TextureFilter::POINT)
            return texel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
        // Texel centres lie at k + 0.5; subtracting 0.5 puts them on whole numbers. x = 2.5 gives
        // x0 = 2 and weight 0, texel 2 alone; x = 1.75 gives x0 = 1 and weight 0.25 towards texel
        // 2.
        float fx = x - 0.5f, fy = y - 0.5f;
        int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
        float wx = fx - static_cast<float>(x0), wy = fy - static_cast<float>(y0);
        uint32_t c00 = texel(x0, y0), c10 = texel(x0 + 1, y0), c01 = texel(x0, y0 + 1), c11 = texel(x0 + 1, y0 + 1);
        uint32_t result = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            auto channel = [shift](uint32_t c) { return static_cast<float>((c >> shift) & 0xFF); };
            float top = channel(c00) + (channel(c10) - channel(c00)) * wx;
            float bottom = channel(c01) + (channel(c11) - channel(c01)) * wx;
            auto value = static_cast<uint32_t>(std::lround(top + (bottom - top) * wy));
            result |= std::min(value, 255u) << shift;
        }
        return result;
    }

private:
    uint32_t texel(int x, int y) const
    {
        // The double modulo maps negatives into range: -1 with size 4 gives ((-1 % 4) + 4) % 4 =
        // 3, the last texel.
        auto wrap = [](int v, int size) { return ((v % size) + size) % size; };
        return texture.pixel(wrap(x, texture.width()), wrap(y, texture.height()));
    }

    const DeviceTexture& texture;
    TextureFilter filter;
};
}

int32_t DeviceTexture::copyRectEnlarged(const DeviceTexture& source, const DeviceRect& pictureRect, int scale,
                                        int destX, int destY, TextureFilter filter)
{
    DeviceRect dest{destX, destY, destX + pictureRect.width(), destY + pictureRect.height()};
    // The source is sampled while this texture is written, so copying from itself is refused. Only
    // the destination is bounds-checked, because sampling wraps every coordinate into the source.
    if (scale < 1 || &source == this || pictureRect.width() < 0 || pictureRect.height() < 0 || !contains(dest) ||
        bLocked)
        return DeviceResult::INVALIDCALL;
    beforeChange();
    TexelSampler sampler(source, filter);
    const float step = 1.0f / static_cast<float>(scale);
    for (int row = 0; row < dest.height(); ++row) {
        // Each written texel samples picture pixel (left + column, top + row) at its centre
        // divided by scale: with scale 2, pixel 3 samples at 1.75.
        float y = (static_cast<float>(pictureRect.top + row) + 0.5f) * step;
        uint32_t* to = &texels[static_cast<size_t>(destY + row) * texWidth + destX];
        for (int column = 0; column < dest.width(); ++column)
            to[column] = sampler.at((static_cast<float>(pictureRect.left + column) + 0.5f) * step, y);
    }
    markDirty(dest);
    return DeviceResult::OK;
}

int32_t DeviceTexture::fill(const DeviceRect* rect, uint32_t value)
{
    LockedRect locked;
    int32_t r = lockRect(rect, locked);
    if (r < 0)
        return r;
    // lockRect chose lockedArea and pointed bits at its first texel; rows are texWidth texels
    // apart.
    for (int row = 0; row < lockedArea.height(); ++row)
        std::fill_n(locked.bits + static_cast<size_t>(row) * texWidth, lockedArea.width(), value);
    return unlockRect();
}
