#include "render/Quad.h"
#include "engine/Renderable.h"
#include "render/Texture.h"
#include <cmath>

namespace {
BasicLink* createQuad() { return new Quad; }

// The vertex buffer's kind for a triangle strip.
constexpr int TRIANGLE_STRIP = 4;
}

const RuntimeClassRecord Quad::classRecord = {"Quad", &Skin::classRecord, createQuad};

const RuntimeClassRecord* Quad::getClass() const { return &classRecord; }

Quad::Quad() { vertexBuffer.resize(4); }

Quad::~Quad() = default;

void Quad::setSourceRect(int left, int top, int bottom, int right)
{
    sourceRect = {left, top, bottom, right};
    auto w = static_cast<float>(pTexture->width);
    auto h = static_cast<float>(pTexture->height);
    uLeft = static_cast<float>(left) / w;
    vTop = static_cast<float>(top) / h;
    uRight = static_cast<float>(right) / w;
    vBottom = static_cast<float>(bottom) / h;
    sizeToTexture();
}

void Quad::sizeToTexture()
{
    setSize((uRight - uLeft) * static_cast<float>(pTexture->width),
            std::fabs(vBottom - vTop) * static_cast<float>(pTexture->height));
}

// Vertices: 0 top left, 1 top right, 2 bottom left, 3 bottom right; white, z 0.
void Quad::setSize(float newWidth, float newHeight)
{
    width = newWidth;
    height = newHeight;
    const float x[4] = {-width / 2, width / 2, -width / 2, width / 2};
    const float y[4] = {height / 2, height / 2, -height / 2, -height / 2};
    const float u[4] = {uLeft, uRight, uLeft, uRight};
    const float v[4] = {vTop, vTop, vBottom, vBottom};
    for (int i = 0; i < 4; ++i) {
        Vertex& vertex = vertexBuffer.vertexData[size_t(i)];
        vertex.x = x[i];
        vertex.y = y[i];
        vertex.z = 0.0f;
        vertex.color = 0xFFFFFFFF;
        if (bMapByPosition) {
            vertex.u = (x[i] - mapOrigin.x) / static_cast<float>(pTexture->width);
            vertex.v = (-y[i] - mapOrigin.y) / static_cast<float>(pTexture->height);
        } else {
            vertex.u = u[i];
            vertex.v = v[i];
        }
    }
    vertexBuffer.upload();
}

void Quad::draw(Renderable* owner)
{
    vertexBuffer.setColor(owner->color);
    if (pTexture)
        pTexture->bind();
    // One strip over all the vertices: four for a plain quad, more for the
    // bent, tapered and ring shapes built on it.
    vertexBuffer.draw(pTexture ? pTexture->dxTexture.get() : nullptr, pTexture ? pTexture->bHasAlpha : true,
                      TRIANGLE_STRIP, 0, -1);
}
