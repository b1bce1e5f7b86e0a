/*
 * Draws a quad's image as a nine-slice frame. setBorders turns the border pixels into texture
 * coordinates inside the source rectangle and then sizes the frame to the source; setSize lays out
 * a 4 x 4 grid of vertices, each edge of the grid at a border, and uploads it; draw sets the
 * owner's colour and draws the grid as three strips. Borders must be set before setSize, as the
 * grid uses them.
 */
#include "render/FrameSkin.h"
#include "engine/Renderable.h"
#include "render/Quad.h"
#include "render/QuadImage.h"
#include "render/Texture.h"
#include <cmath>

namespace {
// Each strip holds 4 columns x 2 rows of vertices, one row of the nine slices.
constexpr int STRIP = 8;
}

FrameSkin::FrameSkin(Quad* sourceQuad) : source(sourceQuad)
{
    vertexBuffer.resize(3 * STRIP);
    QuadImage::clearVertices(vertexBuffer);
}

void FrameSkin::setBorders(int left, int top, int bottom, int right)
{
    borderLeft = left;
    borderTop = top;
    borderBottom = bottom;
    borderRight = right;
    const PixelRect& rect = source->sourceRect;
    auto w = static_cast<float>(source->pTexture->width);
    auto h = static_cast<float>(source->pTexture->height);
    // Example: rectangle left 16, left border 4, texture width 256: (16 + 4) / 256 = 0.078125.
    innerLeftU = static_cast<float>(rect.left + left) / w;
    innerTopV = static_cast<float>(rect.top + top) / h;
    innerRightU = static_cast<float>(rect.right - right) / w;
    innerBottomV = static_cast<float>(rect.bottom - bottom) / h;
    sizeToSource();
}

void FrameSkin::sizeToSource()
{
    // fabs because vTop may lie above or below vBottom in the texture.
    setSize((source->uRight - source->uLeft) * static_cast<float>(source->pTexture->width),
            std::fabs(source->vTop - source->vBottom) * static_cast<float>(source->pTexture->height));
}

void FrameSkin::setSize(float newWidth, float newHeight)
{
    width = newWidth;
    height = newHeight > 0.0f ? newHeight : source->height;
    float w = width;
    float h = height;
    // Example: width 100, borders 10 and 10: the columns sit at -50, -40, 40 and 50, so the
    // corners keep 10 pixels and the middle takes the rest.
    const float x[4] = {-w / 2, static_cast<float>(borderLeft) - w / 2, w / 2 - static_cast<float>(borderRight), w / 2};
    const float u[4] = {source->uLeft, innerLeftU, innerRightU, source->uRight};
    const float y[4] = {h / 2, h / 2 - static_cast<float>(borderTop), static_cast<float>(borderBottom) - h / 2, -h / 2};
    const float v[4] = {source->vTop, innerTopV, innerBottomV, source->vBottom};
    Vertex* out = vertexBuffer.vertexData.get();
    // Strip k walks the columns left to right, each giving its vertex on row k and then on row k +
    // 1, so the vertices alternate between the strip's two rows.
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 4; ++c)
            for (int row = k; row <= k + 1; ++row)
                *out++ = {x[c], y[row], 0.0f, 0xFFFFFFFF, u[c], v[row]};
    vertexBuffer.upload();
}

// Without top and bottom borders the middle row is the whole frame.
void FrameSkin::draw(Renderable* owner)
{
    vertexBuffer.setColor(owner->color);
    // Without top and bottom borders the top and bottom strips have no height, so only the middle
    // strip, from vertex 8, is drawn.
    if (borderTop != 0 || borderBottom != 0) {
        for (int k = 0; k < 3; ++k)
            QuadImage::drawStrip(vertexBuffer, source->pTexture, STRIP * k, STRIP);
    } else {
        QuadImage::drawStrip(vertexBuffer, source->pTexture, STRIP, STRIP);
    }
}
