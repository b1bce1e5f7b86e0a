#pragma once
#include "platform/DeviceTexture.h"
#include <cstdint>

class GlGraphicsDevice;

// A device texture with its OpenGL texture, made and refreshed from the memory
// copy when the device draws with it.
class GlTexture : public DeviceTexture {
public:
    GlTexture(GlGraphicsDevice* device, int width, int height);
    ~GlTexture() override;
    // Makes the OpenGL texture current on unit 0, first taking the texels that
    // changed since the last call.
    void bindForDrawing();
    // Deletes the OpenGL texture (the device is going away).
    void dropGlTexture();

protected:
    void onDetach() override;

private:
    GlGraphicsDevice* glDevice;
    uint32_t glName = 0;
};
