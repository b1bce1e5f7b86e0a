/*
 * Draws a FloatRect's area or edges as untextured vertices in one colour. drawCorners puts the
 * corners into a temporary vertex buffer, resets the world transform, adds the vertices to the
 * engine's count and issues a single draw.
 */
#include "render/FloatRect.h"
#include "engine/Qel.h"
#include "platform/GraphicsDevice.h"
#include "render/QelGraphics.h"
#include "render/VertexBuffer.h"

namespace {
struct Corner {
    float x;
    float y;
};

void drawCorners(const Corner* corners, int n, uint32_t argb, PrimitiveType type, int primitives)
{
    VertexBuffer buffer(n);
    for (int i = 0; i < n; ++i)
        buffer.vertexData[i] = {corners[i].x, corners[i].y, 0.0f, argb, 0.0f, 0.0f};
    buffer.upload();
    QelGraphics& graphics = *qel->pQelGraphics;
    graphics.resetWorldTransform();
    qel->statVertices += n;
    GraphicsDevice& d = *graphics.dxDevice;
    d.setTexture(nullptr);
    // The texture factor is set only outside the alpha pass, and only when the device supports it.
    if (!graphics.bAlphaPass && graphics.bTFACTORSupport)
        d.setTextureFactor(argb);
    d.drawPrimitive(type, *buffer.dxVBuffer, 0, primitives);
}
}

void FloatRect::drawFilled(uint32_t argb) const
{
    // The strip order top-left, top-right, bottom-left, bottom-right makes two triangles that
    // cover the rectangle.
    const Corner corners[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    drawCorners(corners, 4, argb, PrimitiveType::TRIANGLESTRIP, 2);
}

void FloatRect::drawOutline(uint32_t argb) const
{
    // The fifth corner repeats the first, so four lines close the outline.
    const Corner corners[5] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
    drawCorners(corners, 5, argb, PrimitiveType::LINESTRIP, 4);
}
