/*
 * Maps a quad's texture onto a triangle fan of one centre vertex and 64 rim vertices. setImage
 * fixes each vertex's texture coordinates once. After that, wobble and setPetal only move the rim
 * positions and upload the buffer.
 */
#include "menus/AnimatedQuad.h"
#include "engine/Renderable.h"
#include "render/Texture.h"
#include <cmath>

namespace {
constexpr float PI = 3.14159265358979f;
constexpr float TWO_PI = 2.0f * PI;
constexpr int TRIANGLE_FAN = 5;
}

AnimatedQuad::AnimatedQuad() { vertexBuffer.resize(VERTICES); }

AnimatedQuad::~AnimatedQuad() = default;

// Rim vertex 1 sits at angle 0 and each next one a 64th of a turn further on, so vertex 17 is at
// π/2.
float AnimatedQuad::rimAngle(int k) const { return TWO_PI * static_cast<float>(k - 1) / static_cast<float>(segments); }

void AnimatedQuad::placeRimVertex(int k, float angle, float factor)
{
    Vertex& v = vertexBuffer.vertexData[size_t(k)];
    // Scaling by the half width and half height makes the disc an ellipse with the image's aspect.
    v.x = static_cast<float>(halfWidth) * std::cos(angle) * factor;
    v.y = static_cast<float>(halfHeight) * std::sin(angle) * factor;
    v.z = 0.0f;
}

// The texture coordinate v grows with y: the image's top row lands at the
// bottom of the disc, which its users turn over by a half turn.
void AnimatedQuad::setImage(const Quad& source)
{
    pTexture = source.pTexture;
    sizeToTexture();
    const PixelRect& r = source.sourceRect;
    setSourceRect(r.left, r.top, r.bottom, r.right);
    halfWidth = (sourceRect.right - sourceRect.left) / 2;
    halfHeight = (sourceRect.bottom - sourceRect.top) / 2;
    float cu = (uLeft + uRight) / 2, cv = (vTop + vBottom) / 2;
    // fabs keeps hv positive whichever way the texture's v runs.
    float hu = (uRight - uLeft) / 2, hv = std::fabs(vTop - vBottom) / 2;
    vertexBuffer.vertexData[0] = {0.0f, 0.0f, 0.0f, 0xFFFFFFFF, cu, cv};
    for (int k = 1; k <= SEGMENTS; ++k) {
        float a = rimAngle(k);
        Vertex& v = vertexBuffer.vertexData[size_t(k)];
        v.color = 0xFFFFFFFF;
        v.u = cu + hu * std::cos(a);
        v.v = cv + hv * std::sin(a);
        placeRimVertex(k, a, 1.0f);
    }
    // A petal of length 0 puts every rim vertex on the centre.
    setPetal(0.0f, 0.0f);
}

void AnimatedQuad::wobble(float phase)
{
    for (int k = 1; k <= SEGMENTS; ++k) {
        float a = rimAngle(k);
        float f = 1.0f + 0.25f * std::cos(phase + 5.0f * a) + 0.125f * std::cos(phase + 16.0f * a);
        placeRimVertex(k, a, f);
    }
    // Copying vertex 1 into the last slot closes the fan's rim.
    vertexBuffer.vertexData[VERTICES - 1] = vertexBuffer.vertexData[1];
    vertexBuffer.upload();
}

void AnimatedQuad::setPetal(float angle, float length)
{
    for (int k = 1; k <= SEGMENTS; ++k) {
        float l = static_cast<float>(k - 1) / static_cast<float>(SEGMENTS - 1);
        // The rim sweeps from angle - π/8 to angle + π/8 with radius length · sin(π l). The radius
        // is 0 at both ends and full length midway between vertices 32 and 33.
        placeRimVertex(k, angle - PI / 8 + (PI / 4) * l, length * std::sin(PI * l));
    }
    // Closing on vertex 0 keeps the fan from reaching back to vertex 1, so the shape stays a
    // single petal.
    vertexBuffer.vertexData[VERTICES - 1] = vertexBuffer.vertexData[0];
    vertexBuffer.upload();
}

void AnimatedQuad::draw(Renderable* owner)
{
    vertexBuffer.setColor(owner->color);
    if (pTexture)
        pTexture->bind();
    vertexBuffer.draw(pTexture ? pTexture->dxTexture.get() : nullptr, pTexture ? pTexture->bHasAlpha : true,
                      TRIANGLE_FAN, 0, VERTICES);
}
