/*
 * Keeps textures of one size as the layers of a single OpenGL array texture. A texture joins
 * through add, which takes the first free layer and uploads its texels at once; remove only
 * empties the slot. A new array has no layers, so add returns -1 until makeRoom calls grow, which
 * makes a fresh OpenGL texture of the new layer count, deletes the old one and uploads every
 * member again.
 */
#include "platform/GlTextureArray.h"
#include "platform/DeviceTexture.h"
#include "platform/GlFunctions.h"
#include <algorithm>

namespace {
// Layers of a new array.
constexpr int FIRST_LAYERS = 4;
}

GlTextureArray::GlTextureArray(const GlFunctions& functions, int width, int height, int maxLayers)
    : gl(functions), layerWidth(width), layerHeight(height), mostLayers(maxLayers)
{
}

GlTextureArray::~GlTextureArray()
{
    GLuint n = glName;
    if (n)
        gl.DeleteTextures(1, &n);
}

int GlTextureArray::memberCount() const
{
    // Counts occupied slots only; layers() also counts the free ones.
    return static_cast<int>(std::count_if(members.begin(), members.end(), [](auto* t) { return t != nullptr; }));
}

int GlTextureArray::add(const DeviceTexture& texture)
{
    // The lowest free layer is reused first, so freed layers fill before the array has to grow.
    auto freeLayer = std::find(members.begin(), members.end(), nullptr);
    if (freeLayer == members.end())
        return -1;
    auto layer = static_cast<int>(freeLayer - members.begin());
    *freeLayer = &texture;
    upload(layer, texture);
    return layer;
}

bool GlTextureArray::isFull() const { return std::find(members.begin(), members.end(), nullptr) == members.end(); }

void GlTextureArray::makeRoom(int textures)
{
    int size = layers();
    // Worked example with mostLayers 256: 0 layers and makeRoom(1) gives 4; 4 layers and
    // makeRoom(3) gives max(4, 8, 3) = 8; with mostLayers 6 that 8 is capped to 6. Once the array
    // is at mostLayers nothing grows and add keeps returning -1.
    int wanted = std::min(mostLayers, std::max({FIRST_LAYERS, size * 2, textures}));
    if (wanted > size)
        grow(wanted);
}

void GlTextureArray::remove(int layer)
{
    if (layer >= 0 && static_cast<size_t>(layer) < members.size())
        members[static_cast<size_t>(layer)] = nullptr;
}

// A new OpenGL texture of the new layer count: one that no queued drawing
// reads, so filling it never waits for OpenGL.
void GlTextureArray::grow(int layerCount)
{
    GLuint old = glName;
    GLuint n = 0;
    gl.GenTextures(1, &n);
    glName = n;
    gl.BindTexture(GL_TEXTURE_2D_ARRAY, glName);
    gl.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, 0);
    gl.TexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, layerWidth, layerHeight, layerCount, 0, GL_BGRA,
                  GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    if (old)
        gl.DeleteTextures(1, &old);
    // The slot list never shrinks, so members keep their layer numbers across a grow.
    members.resize(static_cast<size_t>(std::max(layerCount, layers())), nullptr);
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i])
            upload(static_cast<int>(i), *members[i]);
}

void GlTextureArray::upload(int layer, const DeviceTexture& texture)
{
    gl.BindTexture(GL_TEXTURE_2D_ARRAY, glName);
    // Row length 0 reads the texels as rows exactly one layer wide, the whole layer in one upload.
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl.TexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, layerWidth, layerHeight, 1, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, texture.pixels());
}
