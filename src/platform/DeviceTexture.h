#pragma once
#include "platform/GraphicsTypes.h"
#include <cstdint>
#include <vector>

class GraphicsDevice;

// A texture of the display device: one level of 32-bit ARGB texels (format
// A8R8G8B8) with a copy in system memory that every write goes to; the device
// takes the changed rectangle when it next draws with the texture, so textures
// survive device resets without reloading. Row 0 is the top row.
class DeviceTexture {
public:
    struct LockedRect {
        uint32_t* bits = nullptr; // the first texel of the locked rectangle
        int pitch = 0;            // bytes from one row to the next
    };

    DeviceTexture(GraphicsDevice* device, int width, int height);
    virtual ~DeviceTexture();
    DeviceTexture(const DeviceTexture&) = delete;
    DeviceTexture& operator=(const DeviceTexture&) = delete;

    int width() const { return texWidth; }
    int height() const { return texHeight; }
    int format() const { return DeviceFormat::A8R8G8B8; }

    // Locks a rectangle (the whole texture when rect is null) for writing.
    // INVALIDCALL when it is already locked or the rectangle is not inside.
    int32_t lockRect(const DeviceRect* rect, LockedRect& locked);
    int32_t unlockRect();
    // Copies sourceRect of an image of 32-bit ARGB pixels (rows sourcePitch
    // bytes apart) to the texel (destX, destY), texels unchanged.
    int32_t loadFromMemory(int destX, int destY, const uint32_t* source, int sourcePitch,
                           const DeviceRect& sourceRect);
    // Copies sourceRect of another texture (or this one) to (destX, destY).
    int32_t copyRect(const DeviceTexture& source, const DeviceRect& sourceRect, int destX, int destY);
    // Copies a rectangle of a picture that source holds shrunk by a whole
    // factor (each texel standing for scale x scale pixels): pictureRect is in
    // the picture's pixels and lands at (destX, destY) at full size. Each texel
    // written takes source as drawing samples it at that pixel's centre, point
    // or bilinear, wrapping at the edges; with scale 1 that is the texel itself.
    int32_t copyRectEnlarged(const DeviceTexture& source, const DeviceRect& pictureRect, int scale, int destX,
                             int destY, TextureFilter filter);
    // Sets every texel of the rectangle (whole texture when null) to value.
    int32_t fill(const DeviceRect* rect, uint32_t value);

    const uint32_t* pixels() const { return texels.data(); }
    uint32_t pixel(int x, int y) const { return texels[static_cast<size_t>(y) * texWidth + x]; }

    // The rectangle written since the device last took the texels.
    bool isDirty() const { return dirty.right > dirty.left; }
    const DeviceRect& dirtyRect() const { return dirty; }
    void clearDirty() { dirty = DeviceRect{}; }

    // The device this texture belongs to; null once the device has gone.
    GraphicsDevice* owner() const { return pDevice; }
    void detachFromDevice() { pDevice = nullptr; onDetach(); }

protected:
    // Called before the texels change, so that a device can finish drawing
    // that still uses the old texels.
    virtual void beforeChange();
    virtual void onDetach() {}

private:
    bool contains(const DeviceRect& r) const;
    void markDirty(const DeviceRect& r);

    GraphicsDevice* pDevice;
    int texWidth;
    int texHeight;
    std::vector<uint32_t> texels;
    DeviceRect dirty;
    DeviceRect lockedArea;
    bool bLocked = false;
};
