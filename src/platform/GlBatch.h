#pragma once
#include "platform/GraphicsDevice.h"
#include <cstddef>
#include <cstdint>
#include <memory>

// Draws queued for one OpenGL draw call. Points and lines are queued as
// lists; triangles of every kind as their vertices once each and a list of
// indices (a strip or fan of four vertices, the usual sprite, is four
// vertices and six indices). Each vertex carries what texture stage 0 needs
// of it, so that draws with different world transforms, texture factors,
// stage operations and array layers share one call:
//   offset 0  x, y, z   float, after the world and view transforms
//   offset 12 u, v      float
//   offset 20 arg1      ARGB colour of argument 1 where it is not the texture
//   offset 24 arg2      ARGB colour of argument 2 where it is not the texture
//   offset 28 ops       colour op, alpha op (0 select arg1, 1 select arg2,
//                       2 modulate), texture mask (1 colour arg1, 2 colour
//                       arg2, 4 alpha arg1, 8 alpha arg2, 16 no texture: it
//                       reads opaque black, 32 unblended: the pixel is
//                       written as it is), layer of the array texture
struct GlVertex {
    float x, y, z;
    float u, v;
    uint32_t arg1;
    uint32_t arg2;
    uint8_t ops[4];
};
static_assert(sizeof(GlVertex) == 32, "the shader reads 32-byte vertices");

class GlBatch {
public:
    enum class Topology { NONE, POINTS, LINES, TRIANGLES };
    static Topology topologyOf(PrimitiveType type);
    // The world-times-view transform of the draws to come. A transform that
    // leaves z apart from x and y (the usual sprite and camera) takes the
    // shorter product and vertex transform, with the same results.
    static bool isPlanar(const Matrix& m);
    static Matrix planarProduct(const Matrix& a, const Matrix& b);

    // True when draws under the stage read the texture.
    bool readsTexture(const TextureStage& stage);
    // Queues vertexCount vertices of one draw reading the layer of the bound
    // array texture (no texture when layer is negative), blended or not; the
    // caller flushes first when the topology differs from the queued one.
    void add(PrimitiveType type, const Vertex* vertices, int vertexCount, const Matrix& worldView, bool bPlanar,
             const TextureStage& stage, uint32_t textureFactor, int layer, bool bBlended);
    bool empty() const { return count == 0; }
    void clear();
    // The queued vertices, and for triangles the indices of the list.
    const GlVertex* data() const { return storage.get(); }
    size_t size() const { return count; }
    const uint32_t* indices() const { return indexStorage.get(); }
    size_t indexCount() const { return indexTotal; }

    Topology topology = Topology::NONE;

private:
    // Room for n more vertices and i more indices (the storage only grows,
    // and keeps what is queued).
    GlVertex* reserve(size_t n);
    uint32_t* reserveIndices(size_t n);
    void refreshRecipe(const TextureStage& stage);
    void transform(const Vertex* vertices, size_t n, const Matrix& wv, bool bPlanar, uint32_t factor1,
                   uint32_t factor2, uint32_t ops, GlVertex* out) const;

    std::unique_ptr<GlVertex[]> storage;
    size_t count = 0;
    size_t capacity = 0;
    std::unique_ptr<uint32_t[]> indexStorage;
    size_t indexTotal = 0;
    size_t indexCapacity = 0;
    // The line strip's vertices transformed, before they are laid out as a list.
    std::unique_ptr<GlVertex[]> scratch;
    size_t scratchCapacity = 0;
    // The stage of the last draw and what it makes of a vertex (consecutive
    // draws mostly share it): the parts of the two arguments taken from the
    // vertex colour and from the texture factor, and the shader's operations.
    TextureStage recipeStage;
    bool bRecipeValid = false;
    uint32_t fromVertex1 = 0, fromVertex2 = 0, factorMask1 = 0, factorMask2 = 0;
    uint8_t recipeOps[4] = {};
};
