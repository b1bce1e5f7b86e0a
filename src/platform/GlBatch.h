#pragma once
#include "platform/GraphicsDevice.h"
#include <cstddef>
#include <cstdint>
#include <memory>

// Draws queued for one OpenGL draw call. Every kind of primitive is turned into
// a list (points, lines or triangles), and each vertex carries what texture
// stage 0 needs of it, so that draws with different world transforms, texture
// factors and stage operations share one call:
//   offset 0  x, y, z   float, after the world and view transforms
//   offset 12 u, v      float
//   offset 20 arg1      ARGB colour of argument 1 where it is not the texture
//   offset 24 arg2      ARGB colour of argument 2 where it is not the texture
//   offset 28 ops       colour op, alpha op (0 select arg1, 1 select arg2,
//                       2 modulate), texture mask (1 colour arg1, 2 colour
//                       arg2, 4 alpha arg1, 8 alpha arg2), unused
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

    // Queues vertexCount vertices of one draw; the caller flushes first when
    // the topology differs from the queued one.
    void add(PrimitiveType type, const Vertex* vertices, int vertexCount, const Matrix& worldView,
             const TextureStage& stage, uint32_t textureFactor);
    bool empty() const { return count == 0; }
    void clear();
    // The queued list vertices.
    const GlVertex* data() const { return storage.get(); }
    size_t size() const { return count; }

    Topology topology = Topology::NONE;

private:
    // Room for n more list vertices (the storage only grows, and keeps what is queued).
    GlVertex* reserve(size_t n);
    void refreshRecipe(const TextureStage& stage);

    std::unique_ptr<GlVertex[]> storage;
    size_t count = 0;
    size_t capacity = 0;
    // The draw's vertices transformed, before they are laid out as a list.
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
