/*
 * Builds a beam quad that tiles a reference image along its length and scrolls it. setRefQuad must
 * come before setLength, because setLength needs the reference for height, texture and v range.
 * Each tick then moves every u coordinate.
 */
#include "effects/ScrollingBeamQuad.h"
#include "render/Texture.h"

ScrollingBeamQuad::ScrollingBeamQuad() = default;

ScrollingBeamQuad::~ScrollingBeamQuad() = default;

// This takes the reference quad's texture and its source rectangle.
void ScrollingBeamQuad::setRefQuad(Quad* quad)
{
    refQuad = quad;
    pTexture = quad->pTexture;
    Quad::sizeToTexture();
    const PixelRect& r = quad->sourceRect;
    setSourceRect(r.left, r.top, r.bottom, r.right);
}

// Vertices: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
void ScrollingBeamQuad::setLength(float length)
{
    // Without a reference quad, the call leaves the quad unchanged.
    if (!refQuad)
        return;
    float h = refQuad->height;
    width = length;
    height = h;
    const float x[4] = {-length / 2, length / 2, -length / 2, length / 2};
    const float y[4] = {h / 2, h / 2, -h / 2, -h / 2};
    auto textureWidth = static_cast<float>(pTexture->width);
    for (int i = 0; i < 4; ++i) {
        Vertex& v = vertexBuffer.vertexData[size_t(i)];
        // u is x measured from mapOrigin in texture widths. For example, a length of 512 with a
        // texture 256 wide and origin 0 gives u from -1 to 1, which is two repeats. Calling this
        // again resets any scrolling.
        v = {x[i], y[i], 0.0f, 0xFFFFFFFF, (x[i] - mapOrigin.x) / textureWidth, i < 2 ? refQuad->vTop : refQuad->vBottom};
    }
    vertexBuffer.upload();
}

void ScrollingBeamQuad::tick(double, double dt)
{
    for (int i = 0; i < vertexBuffer.vertices; ++i)
        vertexBuffer.vertexData[size_t(i)].u += scrollSpeed * static_cast<float>(dt);
    vertexBuffer.upload();
}
