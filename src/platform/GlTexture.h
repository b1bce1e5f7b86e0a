#pragma once
#include "platform/DeviceTexture.h"
#include <cstdint>
#include <vector>

class GlGraphicsDevice;

// A device texture with its OpenGL texture, made and refreshed from the memory
// copy when the device draws with it. Writing texels that OpenGL may still be
// drawing with makes it wait for that drawing (a software renderer stops the
// whole frame): a texture changed while in use therefore keeps a few OpenGL
// copies, and the changed texels go to one that no recent frame drew with.
class GlTexture : public DeviceTexture {
public:
    GlTexture(GlGraphicsDevice* device, int width, int height);
    ~GlTexture() override;
    // Makes the OpenGL texture current on unit 0, first taking the texels that
    // changed since the last call.
    void bindForDrawing();
    // Deletes the OpenGL textures (the device is going away).
    void dropGlTexture();
    // The OpenGL copies made so far.
    int glCopies() const { return static_cast<int>(copies.size()); }

protected:
    void onDetach() override;

private:
    struct GlCopy {
        uint32_t name = 0;
        DeviceRect stale;     // texels changed since this copy last took them
        int64_t lastUsed = -1000; // the device's frame that last drew with it
    };
    GlCopy makeCopy();
    void refresh(GlCopy& copy);

    GlGraphicsDevice* glDevice;
    std::vector<GlCopy> copies;
    size_t current = 0;
};
