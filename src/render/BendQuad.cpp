/*
 * Builds a strip of vertex pairs, two per segment, that lies flat along x or bends along a
 * circular arc with its left end fixed, and maps points between the flat strip and the bent shape.
 * rebuildStrip sizes the buffer, sizeToTexture sets texture coordinates and half sizes, and
 * buildGeometry places the vertices, each step calling the next. setBend saves the bend held
 * before the first change of each engine frame, and the previous-shape mappings use that saved
 * bend.
 */
#include "render/BendQuad.h"
#include "engine/Qel.h"
#include "render/QuadImage.h"
#include "render/Texture.h"
#include <cmath>

namespace {
constexpr float HALF_PI = 1.5707964f;
constexpr float PI = 3.1415927f;
// Below this an angle counts as straight.
constexpr float STRAIGHT = 0.001f;

bool isStraight(float angle) { return std::fabs(angle) < STRAIGHT; }
}

BendQuad::BendQuad() { rebuildStrip(); }

float BendQuad::stripParameter(int pair) const
{
    // t runs from 0 at pair 0 to 1 at the last pair; with 4 segments pair 1 gets 1/3, and a single
    // segment gives 0.
    return segments > 1 ? static_cast<float>(pair) / static_cast<float>(segments - 1) : 0.0f;
}

void BendQuad::rebuildStrip()
{
    vertexBuffer.resize(2 * segments);
    QuadImage::clearVertices(vertexBuffer);
    sizeToTexture();
}

void BendQuad::sizeToTexture()
{
    if (!pTexture)
        return;
    auto w = static_cast<float>(pTexture->width);
    auto h = static_cast<float>(pTexture->height);
    // A u span of 0.5 on a texture 256 texels wide gives a length of 128.
    float length = (uRight - uLeft) * w;
    float thickness = std::fabs(vTop - vBottom) * h;
    if (!bVertical) {
        width = length;
        height = thickness;
    } else {
        height = (uRight - uLeft) * w;
        width = std::fabs(vTop - vBottom) * h;
    }
    for (int i = 0; i < segments; ++i) {
        float t = stripParameter(i);
        Vertex& even = vertexBuffer.vertexData[size_t(2 * i)];
        Vertex& odd = vertexBuffer.vertexData[size_t(2 * i + 1)];
        if (!bVertical) {
            even.u = odd.u = uRight + (uLeft - uRight) * t;
            even.v = vTop;
            odd.v = vBottom;
        } else {
            even.v = odd.v = vTop + (vBottom - vTop) * t;
            even.u = uLeft;
            odd.u = uRight;
        }
    }
    // Either orientation leaves the length in width, so the geometry always runs along x.
    halfLength = width / 2;
    halfThickness = height / 2;
    buildGeometry();
}

// Straight: pair 0 at the right end. Bent: the centre line is an arc of length
// width about (-halfLength, R) through bendAngle; the last pair stays at the
// left end.
void BendQuad::buildGeometry()
{
    float hl = halfLength;
    float ht = halfThickness;
    bool bStraight = isStraight(bendAngle);
    if (!bStraight)
        bendRadius = width / bendAngle;
    float r = bendRadius;
    for (int i = 0; i < segments; ++i) {
        float t = stripParameter(i);
        Vertex& even = vertexBuffer.vertexData[size_t(2 * i)];
        Vertex& odd = vertexBuffer.vertexData[size_t(2 * i + 1)];
        if (bStraight) {
            even.x = odd.x = hl - 2 * hl * t;
            even.y = ht;
            odd.y = -ht;
            continue;
        }
        // At t = 1, c is -π/2 and the last pair sits at (-hl, ±ht), as when straight; smaller t
        // turns the pair further about the centre.
        float c = bendAngle * (1 - t) - HALF_PI;
        even.x = (r - ht) * std::cos(c) - hl;
        even.y = (r - ht) * std::sin(c) + r;
        odd.x = (r + ht) * std::cos(c) - hl;
        odd.y = (r + ht) * std::sin(c) + r;
    }
    vertexBuffer.upload();
}

void BendQuad::setBend(float angle)
{
    if (isStraight(angle))
        angle = 0.0f;
    // Only the first call of a new engine frame saves, so the saved bend is the one from before
    // this frame's changes.
    if (bendFrame < qel->frameCount) {
        prevBendAngle = bendAngle;
        prevBendRadius = bendRadius;
        bendFrame = qel->frameCount;
    }
    if (angle != bendAngle) {
        bendAngle = angle;
        buildGeometry();
    }
}

bool BendQuad::bentThisFrame() const { return bendFrame == qel->frameCount; }

void BendQuad::mapToBend(float angle, float radius, Vector3& out, const Vector3& in) const
{
    if (isStraight(angle)) {
        out = in;
        return;
    }
    float hl = halfLength;
    // With angle π/2, half length 50 and radius 63.66, the point (50, 0) becomes (13.66, 63.66); z
    // is set to 0.
    float g = angle * (in.x + hl) / (2 * hl) - HALF_PI;
    out = {std::cos(g) * (radius - in.y) - hl, std::sin(g) * (radius - in.y) + radius, 0.0f};
}

void BendQuad::mapFromBend(float angle, float radius, Vector3& out, const Vector3& in) const
{
    if (isStraight(angle)) {
        out = in;
        return;
    }
    float hl = halfLength;
    // Relative to the arc centre (-hl, radius), the point's angle gives x back and its distance
    // gives y; (13.66, 63.66) returns to (50, 0).
    float px = in.x + hl;
    float py = in.y - radius;
    float d = std::sqrt(px * px + py * py);
    float a = std::atan2(py, px);
    if (angle >= 0)
        out = {-hl + 2 * hl * (a + HALF_PI) / angle, radius - d, in.z};
    else
        out = {-hl + 2 * hl * (a - HALF_PI) / angle, d + radius, in.z};
}

void BendQuad::mapToShape(Vector3& out, const Vector3& in) { mapToBend(bendAngle, bendRadius, out, in); }

void BendQuad::mapFromShape(Vector3& out, const Vector3& in) { mapFromBend(bendAngle, bendRadius, out, in); }

// A bend that did not change this frame is also last frame's shape.
void BendQuad::mapToPreviousShape(Vector3& out, const Vector3& in)
{
    if (bentThisFrame())
        mapToBend(prevBendAngle, prevBendRadius, out, in);
    else
        mapToShape(out, in);
}

void BendQuad::mapFromPreviousShape(Vector3& out, const Vector3& in)
{
    if (bentThisFrame())
        mapFromBend(prevBendAngle, prevBendRadius, out, in);
    else
        mapFromShape(out, in);
}

// The extent of the strip bent into a half circle.
Vector3 BendQuad::getHalfSize() { return {-halfLength, halfThickness + 2 * width / PI, 0.0f}; }

void BendQuad::setAlignment(int code)
{
    if (code < 0 || code > 9)
        return;
    // The flat strip's point, as a plain skin places it, then bent.
    Skin::setAlignment(code);
    // Copied so that mapToShape does not read and write the same object.
    Vector3 flat = hotspot;
    mapToShape(hotspot, flat);
}

void BendQuad::copyImage(Quad* q) { QuadImage::copy(*this, *q); }
