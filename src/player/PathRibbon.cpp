/*
 * Builds a vertex strip along a curve. setRefQuad copies the texture and fixes each vertex's v.
 * build samples the path and writes only positions and u, and it does nothing until both a path
 * and a reference quad are set. Each of them uploads the buffer when it finishes.
 */
#include "player/PathRibbon.h"
#include "game/BezierPath.h"
#include "menus/Interpolation.h"
#include "render/QuadImage.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}

// A strip of fewer than two pairs has no length to lay; it keeps two.
PathRibbon::PathRibbon(int segmentCount) : segments(std::max(segmentCount, 2))
{
    // Two vertices per pair, all cleared until a reference quad is given.
    vertexBuffer.resize(2 * segments);
    QuadImage::clearVertices(vertexBuffer);
}

PathRibbon::~PathRibbon() = default;

Vector3 PathRibbon::getHalfSize()
{
    // The right edge of the last pair, at index 2 × segments − 1.
    const Vertex& last = vertexBuffer.vertexData[size_t(2 * segments - 1)];
    return {last.x, last.y, last.z};
}

void PathRibbon::setPath(BezierPath* newPath) { path = newPath; }

void PathRibbon::setRefQuad(Quad* quad)
{
    refQuad = quad;
    pTexture = quad->pTexture;
    uLeft = quad->uLeft;
    uRight = quad->uRight;
    vTop = quad->vTop;
    vBottom = quad->vBottom;
    sourceRect = quad->sourceRect;
    // Left edges get vTop and right edges vBottom only here. build rewrites positions and u but
    // never v, so this must run before build.
    for (int i = 0; i < segments; ++i)
        for (int k = 0; k < 2; ++k)
            vertexBuffer.vertexData[size_t(2 * i + k)] = {0.0f, 0.0f, 0.0f, 0xFFFFFFFF, 0.0f, k == 0 ? vTop : vBottom};
    vertexBuffer.upload();
}

void PathRibbon::build(float from, float to, float min, float max)
{
    if (!path || !refQuad)
        return;
    Vector3 reference;
    for (int i = 0; i < segments; ++i) {
        // segments is at least 2, so t runs from 0 to 1 without dividing by zero; with 5 segments
        // t steps by 0.25.
        float t = static_cast<float>(i) / static_cast<float>(segments - 1);
        // A taper of 0 keeps the full width and a taper of 1 pinches both ends to 0. A taper of
        // 0.5 gives half width at the ends and full width at t = 0.5.
        float w = (std::sin(PI * t) * taper + (1.0f - taper)) * refQuad->height * widthFactor;
        // Tiling repeats the texture once per refQuad width of curve, and a zero width gives u =
        // 0. Otherwise u spans uLeft to uRight.
        float u = bTile ? (refQuad->width != 0.0f ? path->totalLength / refQuad->width : 0.0f) * t
                        : uLeft + (uRight - uLeft) * t;
        u += uScroll;
        float s = std::min(std::max(from + (to - from) * t, min), max);
        // The fade factor comes from remapClamped over the stretch from min to min plus the quad
        // height times fadeLength.
        if (fadeLength > 0.0f)
            w *= remapClamped(0.0f, 1.0f, min, min + refQuad->height * fadeLength, s);
        float heading = 0.0f;
        Vector3 p = path->evaluate(s, &heading, bExtendEnd);
        if (i == 0)
            reference = p;
        Vector3 normal{std::cos(heading + PI / 2), std::sin(heading + PI / 2), 0.0f};
        Vector3 centre = p - reference;
        // centreFraction splits the width: 0.5 centres the curve, and 1 puts the whole width on
        // the left edge.
        Vector3 left = centre + normal * (w * centreFraction);
        Vector3 right = centre - normal * (w * (1.0f - centreFraction));
        Vertex& a = vertexBuffer.vertexData[size_t(2 * i)];
        Vertex& b = vertexBuffer.vertexData[size_t(2 * i + 1)];
        a.x = left.x;
        a.y = left.y;
        a.z = left.z;
        b.x = right.x;
        b.y = right.y;
        b.z = right.z;
        a.u = b.u = u;
    }
    vertexBuffer.upload();
}
