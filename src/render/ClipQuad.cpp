/*
 * Shows a horizontal slice of a reference quad: it copies the reference's image and moves the left
 * and right vertex columns inward. x and u shift together, so the texture keeps its scale.
 */
#include "render/ClipQuad.h"
#include "render/QuadImage.h"

ClipQuad::ClipQuad() { QuadImage::clearVertices(vertexBuffer); }

void ClipQuad::setReference(Quad* q)
{
    reference = q;
    QuadImage::copy(*this, *q);
    hotspot = {width / 2, 0.0f, 0.0f};
}

// Vertices 0 and 2 are the left edge, 1 and 3 the right edge.
void ClipQuad::setSpan(float leftInset, float rightInset)
{
    // setReference must have been called first.
    const Vertex& topLeft = reference->vertexBuffer.vertexData[0];
    const Vertex& topRight = reference->vertexBuffer.vertexData[1];
    float w = reference->width;
    // The share is inset over width, clamped to 0..1, and zero width gives 0; width 200 with inset
    // 50 gives 0.25.
    auto share = [w](float inset) {
        float s = w != 0.0f ? inset / w : 0.0f;
        return s < 0.0f ? 0.0f : (s > 1.0f ? 1.0f : s);
    };
    float a = share(leftInset);
    float b = share(rightInset);
    float leftX = topLeft.x + (topRight.x - topLeft.x) * a;
    float leftU = topLeft.u + (topRight.u - topLeft.u) * a;
    float rightX = topRight.x + (topLeft.x - topRight.x) * b;
    float rightU = topRight.u + (topLeft.u - topRight.u) * b;
    Vertex* v = vertexBuffer.vertexData.get();
    v[0].x = v[2].x = leftX;
    v[0].u = v[2].u = leftU;
    v[1].x = v[3].x = rightX;
    v[1].u = v[3].u = rightU;
    vertexBuffer.upload();
}
