/*
 * Collects device draw calls into one growing batch of GL vertices plus triangle indices.
 * refreshRecipe reads a texture stage into masks and op codes: which bits of each colour argument
 * come from the vertex colour, which from the texture factor, and which arguments come from the
 * texture. addAny reads those fields, so refreshRecipe must run for the stage in use first. addAny
 * transforms positions, fills in the arguments and lays out lines and triangles. clear empties the
 * batch but keeps its storage.
 */
#include "platform/GlBatch.h"
#include <algorithm>
#include <cstring>

namespace {
constexpr uint32_t RGB = 0x00FFFFFFu;
constexpr uint32_t ALPHA = 0xFF000000u;

// The stage's recipe for one draw: which parts of the two argument colours
// come from the vertex colour and which from the texture factor.
struct Recipe {
    uint32_t fromVertex1 = 0; // bits of arg1 taken from the vertex colour
    uint32_t fromVertex2 = 0;
    uint32_t factor1 = 0; // bits of arg1 taken from the texture factor
    uint32_t factor2 = 0;
    // ops[0] and ops[1] hold the colour and alpha op codes, ops[2] the texture mask, and ops[3]
    // stays zero.
    uint8_t ops[4] = {};
};

uint8_t opCode(TextureOp op)
{
    switch (op) {
    case TextureOp::SELECTARG2: return 1;
    case TextureOp::MODULATE: return 2;
    default: return 0;
    }
}

// Sets the bits (RGB or ALPHA part) of one argument in the recipe.
void takeArgument(TextureArg arg, uint32_t part, uint32_t tf, uint32_t& fromVertex, uint32_t& factor, uint8_t& mask,
                  uint8_t textureBit)
{
    // A texture argument only sets its mask bit: 1 colour arg1, 2 colour arg2, 4 alpha arg1, 8
    // alpha arg2. Any argument other than the texture or the factor takes that part of the vertex
    // colour.
    if (arg == TextureArg::TEXTURE)
        mask |= textureBit;
    else if (arg == TextureArg::TFACTOR)
        factor |= tf & part;
    else
        fromVertex |= part;
}

Recipe recipeFor(const TextureStage& s, uint32_t tf)
{
    Recipe r;
    uint8_t& mask = r.ops[2];
    // A disabled operation passes the vertex colour on.
    bool colorOff = s.colorOp == TextureOp::DISABLE;
    bool alphaOff = s.alphaOp == TextureOp::DISABLE;
    // With the colour op disabled, arg1 comes from the vertex colour whatever the stage names, and
    // op code 0 is stored.
    takeArgument(colorOff ? TextureArg::DIFFUSE : s.colorArg1, RGB, tf, r.fromVertex1, r.factor1, mask, 1);
    takeArgument(s.colorArg2, RGB, tf, r.fromVertex2, r.factor2, mask, 2);
    takeArgument(alphaOff ? TextureArg::DIFFUSE : s.alphaArg1, ALPHA, tf, r.fromVertex1, r.factor1, mask, 4);
    takeArgument(s.alphaArg2, ALPHA, tf, r.fromVertex2, r.factor2, mask, 8);
    r.ops[0] = opCode(s.colorOp);
    r.ops[1] = opCode(s.alphaOp);
    return r;
}
}

GlBatch::Topology GlBatch::topologyOf(PrimitiveType type)
{
    switch (type) {
    case PrimitiveType::POINTLIST: return Topology::POINTS;
    case PrimitiveType::LINELIST:
    case PrimitiveType::LINESTRIP: return Topology::LINES;
    default: return Topology::TRIANGLES;
    }
}

void GlBatch::clear()
{
    count = 0;
    indexTotal = 0;
    topology = Topology::NONE;
}

void GlBatch::grow(size_t n)
{
    // Doubling keeps repeated adds cheap, with a floor of 1024: capacity 0 plus a 10-vertex add
    // gives 1024; capacity 1024, count 1000, adding 100 gives 2048.
    size_t grown = std::max<size_t>({capacity * 2, count + n, 1024});
    auto bigger = std::make_unique<GlVertex[]>(grown);
    std::copy_n(storage.get(), count, bigger.get());
    storage = std::move(bigger);
    capacity = grown;
}

void GlBatch::growIndices(size_t n)
{
    size_t grown = std::max<size_t>({indexCapacity * 2, indexTotal + n, 1536});
    auto bigger = std::make_unique<uint32_t[]>(grown);
    std::copy_n(indexStorage.get(), indexTotal, bigger.get());
    indexStorage = std::move(bigger);
    indexCapacity = grown;
}

void GlBatch::refreshRecipe(const TextureStage& stage)
{
    // With an all-ones factor the recipe's factor bits are the parts the
    // texture factor gives.
    Recipe r = recipeFor(stage, 0xFFFFFFFFu);
    fromVertex1 = r.fromVertex1;
    fromVertex2 = r.fromVertex2;
    factorMask1 = r.factor1;
    factorMask2 = r.factor2;
    std::copy_n(r.ops, 4, recipeOps);
    recipeOps[3] = 0;
    recipeStage = stage;
    bRecipeValid = true;
}

void GlBatch::transform(const Vertex* vertices, size_t n, const Matrix& wv, bool bPlanar, uint32_t factor1,
                        uint32_t factor2, uint32_t ops, GlVertex* out) const
{
    const float(*m)[4] = wv.m;
    const uint32_t from1 = fromVertex1, from2 = fromVertex2;
    auto colours = [&](const Vertex& v, GlVertex& g) {
        g.u = v.u;
        g.v = v.v;
        // Each part of an argument comes from either the vertex colour or the factor, never both,
        // so OR joins them; a part read from the texture gets neither and stays zero.
        g.arg1 = (v.color & from1) | factor1;
        g.arg2 = (v.color & from2) | factor2;
        std::memcpy(g.ops, &ops, sizeof ops);
    };
    if (bPlanar) {
        for (size_t i = 0; i < n; ++i) {
            const Vertex& v = vertices[i];
            GlVertex& g = out[i];
            // Planar vertices drop the cross terms between z and x, y: x and y ignore z, and z
            // uses only z * m[2][2] plus translation.
            g.x = v.x * m[0][0] + v.y * m[1][0] + m[3][0];
            g.y = v.x * m[0][1] + v.y * m[1][1] + m[3][1];
            g.z = v.z * m[2][2] + m[3][2];
            colours(v, g);
        }
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        const Vertex& v = vertices[i];
        GlVertex& g = out[i];
        g.x = v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0] + m[3][0];
        g.y = v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1] + m[3][1];
        g.z = v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2] + m[3][2];
        colours(v, g);
    }
}

void GlBatch::addAny(PrimitiveType type, const Vertex* vertices, int vertexCount, const Matrix& wv, bool bPlanar,
                     uint32_t textureFactor, int layer, bool bBlended)
{
    if (vertexCount <= 0)
        return;
    const auto n = static_cast<size_t>(vertexCount);
    const bool bStripOrFan = type == PrimitiveType::TRIANGLESTRIP || type == PrimitiveType::TRIANGLEFAN;
    // Strips and fans under three vertices and line strips under two add nothing and leave the
    // topology as it was.
    if ((bStripOrFan && n < 3) || (type == PrimitiveType::LINESTRIP && n < 2))
        return;
    topology = topologyOf(type);
    const uint32_t factor1 = textureFactor & factorMask1;
    const uint32_t factor2 = textureFactor & factorMask2;
    const uint32_t ops = drawOps(layer, bBlended);
    // Inner vertices appear twice, so they are transformed once into scratch and then copied: 4
    // vertices become the 6 of segments (0,1), (1,2), (2,3).
    if (type == PrimitiveType::LINESTRIP) {
        // Laid out as a list: each segment's two ends.
        if (scratchCapacity < n) {
            scratchCapacity = std::max<size_t>(n, 64);
            scratch = std::make_unique<GlVertex[]>(scratchCapacity);
        }
        transform(vertices, n, wv, bPlanar, factor1, factor2, ops, scratch.get());
        GlVertex* out = reserve(2 * (n - 1));
        for (size_t i = 0; i + 1 < n; ++i) {
            *out++ = scratch[i];
            *out++ = scratch[i + 1];
        }
        count += 2 * (n - 1);
        return;
    }
    // Indices are absolute positions in the batch, so base is the vertex count before this draw.
    const auto base = static_cast<uint32_t>(count);
    transform(vertices, n, wv, bPlanar, factor1, factor2, ops, reserve(n));
    count += n;
    if (topology != Topology::TRIANGLES)
        return;
    // Each triangle's vertices in the order the kind of primitive gives them.
    const size_t triangles = type == PrimitiveType::TRIANGLELIST ? n / 3 : n - 2;
    uint32_t* index = reserveIndices(3 * triangles);
    if (type == PrimitiveType::TRIANGLELIST) {
        for (uint32_t i = 0; i < 3 * triangles; ++i)
            index[i] = base + i;
    } else if (type == PrimitiveType::TRIANGLESTRIP) {
        for (uint32_t i = 0; i < triangles; ++i, index += 3) {
            index[0] = base + i;
            index[1] = base + i + 1;
            index[2] = base + i + 2;
        }
    } else {
        for (uint32_t i = 1; i <= triangles; ++i, index += 3) {
            index[0] = base;
            index[1] = base + i;
            index[2] = base + i + 1;
        }
    }
    indexTotal += 3 * triangles;
}
