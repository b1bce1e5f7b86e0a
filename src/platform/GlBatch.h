#pragma once
#include "platform/GraphicsDevice.h"
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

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
// Stages compare byte for byte.
static_assert(std::has_unique_object_representations_v<TextureStage> && sizeof(TextureStage) % sizeof(uint32_t) == 0);

class GlBatch {
public:
    enum class Topology { NONE, POINTS, LINES, TRIANGLES };
    static Topology topologyOf(PrimitiveType type);
    // The world-times-view transform of the draws to come. A transform that
    // leaves z apart from x and y (the usual sprite and camera) takes the
    // shorter product and vertex transform, with the same results.
    static bool isPlanar(const Matrix& a)
    {
        const float(*m)[4] = a.m;
        return (m[0][2] == 0.0f) & (m[1][2] == 0.0f) & (m[2][0] == 0.0f) & (m[2][1] == 0.0f) & (m[0][3] == 0.0f) &
               (m[1][3] == 0.0f) & (m[2][3] == 0.0f) & (m[3][3] == 1.0f);
    }
    // The full product with the terms that are zero for planar matrices left
    // out, each remaining sum in the same order. Only the entries the planar
    // vertex transform reads are written, one by one (the product is made for
    // nearly every draw, and read back entry by entry at once).
    static void planarProduct(const Matrix& ma, const Matrix& mb, Matrix& product)
    {
        const float(*a)[4] = ma.m;
        const float(*b)[4] = mb.m;
        float(*r)[4] = product.m;
        const float a00 = a[0][0], a01 = a[0][1], a10 = a[1][0], a11 = a[1][1];
        const float a30 = a[3][0], a31 = a[3][1], a22 = a[2][2], a32 = a[3][2];
        const float b00 = b[0][0], b01 = b[0][1], b10 = b[1][0], b11 = b[1][1];
        const float b30 = b[3][0], b31 = b[3][1], b22 = b[2][2], b32 = b[3][2];
        r[0][0] = a00 * b00 + a01 * b10;
        r[0][1] = a00 * b01 + a01 * b11;
        r[1][0] = a10 * b00 + a11 * b10;
        r[1][1] = a10 * b01 + a11 * b11;
        r[2][2] = a22 * b22;
        r[3][0] = a30 * b00 + a31 * b10 + b30;
        r[3][1] = a30 * b01 + a31 * b11 + b31;
        r[3][2] = a32 * b22 + b32;
    }

    // Makes the stage the one of the draws to come (consecutive draws mostly
    // share it, and then nothing is worked out again); true when they read
    // the texture.
    bool useStage(const TextureStage& stage)
    {
        if (!bRecipeValid || !sameStage(stage, recipeStage))
            refreshRecipe(stage);
        return recipeOps[2] != 0;
    }
    // Queues vertexCount vertices of one draw under the stage last given to
    // useStage, reading the layer of the bound array texture (no texture when
    // layer is negative), blended or not; the caller flushes first when the
    // topology differs from the queued one.
    void add(PrimitiveType type, const Vertex* vertices, int vertexCount, const Matrix& worldView, bool bPlanar,
             uint32_t textureFactor, int layer, bool bBlended)
    {
        // The usual sprite, a planar strip of four vertices, takes the short way.
        if (type == PrimitiveType::TRIANGLESTRIP && vertexCount == 4 && bPlanar)
            addPlanarQuad(vertices, worldView, textureFactor, layer, bBlended);
        else
            addAny(type, vertices, vertexCount, worldView, bPlanar, textureFactor, layer, bBlended);
    }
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
    GlVertex* reserve(size_t n)
    {
        if (count + n > capacity)
            grow(n);
        return storage.get() + count;
    }
    uint32_t* reserveIndices(size_t n)
    {
        if (indexTotal + n > indexCapacity)
            growIndices(n);
        return indexStorage.get() + indexTotal;
    }
    void grow(size_t n);
    void growIndices(size_t n);
    static bool sameStage(const TextureStage& a, const TextureStage& b)
    {
        // Word by word without a branch for each field.
        constexpr size_t WORDS = sizeof(TextureStage) / sizeof(uint32_t);
        uint32_t wa[WORDS], wb[WORDS];
        std::memcpy(wa, &a, sizeof wa);
        std::memcpy(wb, &b, sizeof wb);
        uint32_t difference = 0;
        for (size_t i = 0; i < WORDS; ++i)
            difference |= wa[i] ^ wb[i];
        return difference == 0;
    }
    void refreshRecipe(const TextureStage& stage);
    // The shader's four operation bytes of one draw, as a vertex holds them.
    uint32_t drawOps(int layer, bool bBlended) const
    {
        uint8_t ops[4] = {recipeOps[0], recipeOps[1], recipeOps[2], 0};
        if (layer < 0 && ops[2] != 0)
            ops[2] |= 16;
        else if (layer > 0)
            ops[3] = static_cast<uint8_t>(layer);
        if (!bBlended)
            ops[2] |= 32;
        uint32_t word;
        std::memcpy(&word, ops, sizeof word);
        return word;
    }
    void addPlanarQuad(const Vertex* vertices, const Matrix& wv, uint32_t textureFactor, int layer, bool bBlended)
    {
        const uint32_t ops = drawOps(layer, bBlended);
        const uint32_t factor1 = textureFactor & factorMask1, factor2 = textureFactor & factorMask2;
        const auto base = static_cast<uint32_t>(count);
        GlVertex* out = reserve(4);
        uint32_t* index = reserveIndices(6);
        const float(*m)[4] = wv.m;
        for (int i = 0; i < 4; ++i) {
            const Vertex& v = vertices[i];
            GlVertex& g = out[i];
            g.x = v.x * m[0][0] + v.y * m[1][0] + m[3][0];
            g.y = v.x * m[0][1] + v.y * m[1][1] + m[3][1];
            g.z = v.z * m[2][2] + m[3][2];
            g.u = v.u;
            g.v = v.v;
            g.arg1 = (v.color & fromVertex1) | factor1;
            g.arg2 = (v.color & fromVertex2) | factor2;
            std::memcpy(g.ops, &ops, sizeof ops);
        }
        // The strip's two triangles.
        index[0] = base;
        index[1] = base + 1;
        index[2] = base + 2;
        index[3] = base + 1;
        index[4] = base + 2;
        index[5] = base + 3;
        count += 4;
        indexTotal += 6;
        topology = Topology::TRIANGLES;
    }
    void addAny(PrimitiveType type, const Vertex* vertices, int vertexCount, const Matrix& worldView, bool bPlanar,
                uint32_t textureFactor, int layer, bool bBlended);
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
