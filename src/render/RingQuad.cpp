#include "render/RingQuad.h"
#include "render/QuadImage.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr float TWO_PI = 6.2831855f;
}

RingQuad::RingQuad(int segmentCount) : segments(std::max(segmentCount, 1))
{
    vertexBuffer.resize(2 * segments + 2);
    QuadImage::clearVertices(vertexBuffer);
}

void RingQuad::setImage(Quad* q, float uSpan)
{
    QuadImage::copy(*this, *q);
    for (int i = 0; i <= segments; ++i) {
        Vertex& even = vertexBuffer.vertexData[size_t(2 * i)];
        Vertex& odd = vertexBuffer.vertexData[size_t(2 * i + 1)];
        even.u = odd.u = uSpan * static_cast<float>(i) / static_cast<float>(segments);
        even.v = vTop;
        odd.v = vBottom;
        even.color = odd.color = 0xFFFFFFFF;
    }
    setRadii(0.0f, 0.0f);
}

void RingQuad::setRadii(float inner, float outer)
{
    width = height = 2 * std::max(inner, outer);
    Vertex* v = vertexBuffer.vertexData.get();
    for (int i = 0; i < segments; ++i) {
        float g = TWO_PI * static_cast<float>(i) / static_cast<float>(segments);
        v[2 * i].x = inner * std::cos(g);
        v[2 * i].y = inner * std::sin(g);
        v[2 * i + 1].x = outer * std::cos(g);
        v[2 * i + 1].y = outer * std::sin(g);
    }
    for (int k = 0; k < 2; ++k) {
        v[2 * segments + k].x = v[k].x;
        v[2 * segments + k].y = v[k].y;
    }
    vertexBuffer.upload();
}
