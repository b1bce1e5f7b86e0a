#include "platform/GlBatch.h"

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
    queued.clear();
    topology = Topology::NONE;
}

void GlBatch::add(PrimitiveType type, const Vertex* vertices, int vertexCount, const Matrix& wv,
                  const TextureStage& stage, uint32_t textureFactor)
{
    topology = topologyOf(type);
    Recipe r = recipeFor(stage, textureFactor);
    const float(*m)[4] = wv.m;
    scratch.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        GlVertex& g = scratch[static_cast<size_t>(i)];
        g.x = v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0] + m[3][0];
        g.y = v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1] + m[3][1];
        g.z = v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2] + m[3][2];
        g.u = v.u;
        g.v = v.v;
        g.arg1 = (v.color & r.fromVertex1) | r.factor1;
        g.arg2 = (v.color & r.fromVertex2) | r.factor2;
        g.ops[0] = r.ops[0];
        g.ops[1] = r.ops[1];
        g.ops[2] = r.ops[2];
        g.ops[3] = 0;
    }
    const GlVertex* s = scratch.data();
    switch (type) {
    case PrimitiveType::POINTLIST:
    case PrimitiveType::LINELIST:
    case PrimitiveType::TRIANGLELIST: queued.insert(queued.end(), s, s + vertexCount); break;
    case PrimitiveType::LINESTRIP:
        for (int i = 0; i + 1 < vertexCount; ++i) {
            queued.push_back(s[i]);
            queued.push_back(s[i + 1]);
        }
        break;
    case PrimitiveType::TRIANGLESTRIP:
        for (int i = 0; i + 2 < vertexCount; ++i) {
            queued.push_back(s[i]);
            queued.push_back(s[i + 1]);
            queued.push_back(s[i + 2]);
        }
        break;
    case PrimitiveType::TRIANGLEFAN:
        for (int i = 1; i + 1 < vertexCount; ++i) {
            queued.push_back(s[0]);
            queued.push_back(s[i]);
            queued.push_back(s[i + 1]);
        }
        break;
    }
}
