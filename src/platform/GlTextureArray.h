#pragma once
#include <cstdint>
#include <vector>

struct GlFunctions;
class DeviceTexture;

// Textures of one size kept as the layers of one OpenGL array texture, so
// that draws with any of them go out in one draw call. A layer samples,
// filters and wraps exactly as a texture of its own would. A full array
// grows when asked to (taking its members' texels again from their memory
// copies, which stalls the frame that does it) up to a most of layers.
class GlTextureArray {
public:
    GlTextureArray(const GlFunctions& gl, int width, int height, int maxLayers);
    ~GlTextureArray();
    GlTextureArray(const GlTextureArray&) = delete;
    GlTextureArray& operator=(const GlTextureArray&) = delete;

    int width() const { return layerWidth; }
    int height() const { return layerHeight; }
    uint32_t name() const { return glName; }
    // Gives the texture's texels a free layer; -1 when none is free.
    int add(const DeviceTexture& texture);
    bool isFull() const;
    // Grows the array to hold that many textures, at least twice its layers,
    // up to the most layers.
    void makeRoom(int textures);
    int layers() const { return static_cast<int>(members.size()); }
    // Frees the layer (what draws already queued read of it stays).
    void remove(int layer);
    int memberCount() const;

private:
    void grow(int layerCount);
    void upload(int layer, const DeviceTexture& texture);

    const GlFunctions& gl;
    int layerWidth;
    int layerHeight;
    int mostLayers;
    uint32_t glName = 0;
    // The texture in each layer, null where the layer is free.
    std::vector<const DeviceTexture*> members;
};
