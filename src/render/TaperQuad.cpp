/*
 * Builds a beam as `segments` vertex pairs along x: the even vertex of each pair is the top edge
 * at +h and the odd vertex is the bottom edge at -h. The half-thickness changes linearly from
 * endWidth at pair 0 (x = length/2) to startWidth at the last pair (x = -length/2). u is either
 * interpolated from uRight to uLeft or taken from the x position relative to mapOrigin over the
 * texture width. copyImage supplies the v values and colours, which setShape leaves untouched.
 */
#include "render/TaperQuad.h"
#include "render/QuadImage.h"
#include "render/Texture.h"
#include <algorithm>

// At least 2 pairs are kept so that segments - 1 in setShape is never 0.
TaperQuad::TaperQuad(int segmentCount) : segments(std::max(segmentCount, 2))
{
    vertexBuffer.resize(2 * segments);
    QuadImage::clearVertices(vertexBuffer);
}

void TaperQuad::copyImage(Quad* q)
{
    QuadImage::copy(*this, *q);
    for (int i = 0; i < vertexBuffer.vertices; ++i) {
        Vertex& vertex = vertexBuffer.vertexData[size_t(i)];
        vertex.v = i % 2 == 0 ? vTop : vBottom;
        vertex.color = 0xFFFFFFFF;
    }
}

// Pair 0 is the right end.
void TaperQuad::setShape(float length, float startWidth, float endWidth)
{
    width = length;
    height = std::max(startWidth, endWidth);
    for (int j = 0; j < segments; ++j) {
        // Example: 3 segments, length 10, startWidth 4, endWidth 2 give j=0 x=5 h=1, j=1 x=0
        // h=1.5, and j=2 x=-5 h=2.
        float t = static_cast<float>(j) / static_cast<float>(segments - 1);
        float x = length / 2 - length * t;
        float h = endWidth / 2 + (startWidth / 2 - endWidth / 2) * t;
        float u = bMapByPosition ? (x - mapOrigin.x) / static_cast<float>(pTexture->width)
                                 : uRight + (uLeft - uRight) * t;
        Vertex& even = vertexBuffer.vertexData[size_t(2 * j)];
        Vertex& odd = vertexBuffer.vertexData[size_t(2 * j + 1)];
        even.x = odd.x = x;
        even.y = h;
        odd.y = -h;
        even.u = odd.u = u;
    }
    // The upload happens once, after every pair has been written.
    vertexBuffer.upload();
}
