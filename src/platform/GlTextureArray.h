#pragma once
#include <cstdint>
#include <vector>

struct GlFunctions;
class DeviceTexture;

// Textures of one size kept as the layers of one OpenGL array texture, so
// that draws with any of them go out in one draw call. A layer samples,
// filters and wraps exactly as a texture of its own would. The array grows
// by doubling (taking its members' texels again from their memory copies) up
// to a most of layers.
class GlTextureArray {
public:
    GlTextureArray(const GlFunctions& gl, int width, int height, int maxLayers);
    ~GlTextureArray();
    GlTextureArray(const GlTextureArray&) = delete;
    GlTextureArray& operator=(const GlTextureArray&) = delete;

    int width() const { return layerWidth; }
    int height() const { return layerHeight; }
    uint32_t name() const { return glName; }
    // Gives the texture's texels a free layer; -1 when the array is full.
    int add(const DeviceTexture& texture);
    // Frees the layer (what draws already queued read of it stays).
    void remove(int layer);
    int memberCount() const;

private:
    void grow(int layers);
    void upload(int layer, const DeviceTexture& texture);

    const GlFunctions& gl;
    int layerWidth;
    int layerHeight;
    int mostLayers;
    uint32_t glName = 0;
    // The texture in each layer, null where the layer is free.
    std::vector<const DeviceTexture*> members;
};
