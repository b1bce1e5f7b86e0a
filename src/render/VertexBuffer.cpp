/*
 * Keeps vertices both as an array in system memory and in a device vertex buffer of the same
 * length, and draws ranges of them as one of six primitive kinds. resize reallocates both copies,
 * and createDXobject makes the device copy. Callers then write vertexData and call upload or
 * setColor before draw. draw binds the texture, sets blending and the texture factor, and turns a
 * vertex count into a primitive count through the kind table. It can also lay debug overlays over
 * what it drew.
 */
#include "render/VertexBuffer.h"
#include "engine/ErrorManager.h"
#include "engine/Qel.h"
#include "engine/Utilities.h"
#include "platform/GraphicsDevice.h"
#include "render/QelGraphics.h"
#include <cstring>

namespace {
BasicLink* createVertexBuffer() { return new VertexBuffer(0); }

// Primitive kinds 0..5 and what they draw from a number of vertices.
struct PrimitiveKind {
    PrimitiveType type;
    // Examples: 9 vertices as a triangle list give 9 / 3 - 0 = 3, and 6 as a triangle strip give 6
    // - 2 = 4. 2 as a fan give 0, so draw skips the device call.
    int divisor;  // primitives = count / divisor - offset
    int offset;
};
const PrimitiveKind KINDS[6] = {
    {PrimitiveType::POINTLIST, 1, 0},    {PrimitiveType::LINELIST, 2, 0},      {PrimitiveType::LINESTRIP, 1, 1},
    {PrimitiveType::TRIANGLELIST, 3, 0}, {PrimitiveType::TRIANGLESTRIP, 1, 2}, {PrimitiveType::TRIANGLEFAN, 1, 2},
};

GraphicsDevice& device() { return *qel->pQelGraphics->dxDevice; }
}

const RuntimeClassRecord VertexBuffer::classRecord = {"VertexBuffer", &QelBase::classRecord, createVertexBuffer};

const RuntimeClassRecord* VertexBuffer::getClass() const { return &classRecord; }

VertexBuffer::VertexBuffer(int count) { resize(count); }

VertexBuffer::~VertexBuffer() = default;

void VertexBuffer::resize(int count)
{
    // An unchanged count keeps both copies and their contents. Any other count discards them, and
    // 0 leaves no buffers at all.
    if (count == vertices)
        return;
    dxVBuffer.reset();
    vertexData.reset();
    vertices = count;
    if (count > 0) {
        vertexData = std::make_unique<Vertex[]>(static_cast<size_t>(count));
        createDXobject();
    }
}

void VertexBuffer::createDXobject()
{
    dxVBuffer.reset();
    int32_t result = DeviceResult::OK;
    dxVBuffer = device().createVertexBuffer(vertices, result);
    qelCheckResult(result,
                   "qel->pQelGraphics->dxDevice->CreateVertexBuffer( vertices*sizeof(Vertex), D3DUSAGE_WRITEONLY, "
                   "D3DFVF_QELVERTEX, D3DPOOL_MANAGED, &dxVBuffer )",
                   "VertexBuffer::createDXobject");
}

void VertexBuffer::upload()
{
    // Copies the whole array at once. Nothing happens when the buffer is empty, has no device copy
    // or cannot be locked.
    if (vertices < 1 || !dxVBuffer)
        return;
    Vertex* to = dxVBuffer->lock();
    if (!to)
        return;
    std::memcpy(to, vertexData.get(), static_cast<size_t>(vertices) * sizeof(Vertex));
    dxVBuffer->unlock();
    ++qel->statVertexBufferWrites;
}

void VertexBuffer::setColor(uint32_t argb, bool bForce)
{
    if (!bForce) {
        // With texture-factor support only vertex 0 holds the colour, and draw hands it to the
        // device. Otherwise an unchanged vertex 0 means there is nothing to rewrite or upload.
        if (qel->pQelGraphics->bTFACTORSupport) {
            vertexData[0].color = argb;
            return;
        }
        if (vertexData[0].color == argb)
            return;
    }
    for (int i = 0; i < vertices; ++i)
        vertexData[i].color = argb;
    upload();
    vertexData[0].color = argb;
}

int VertexBuffer::primitiveCount(int kind, int count)
{
    if (kind < 0 || kind > 5)
        return 0;
    return count / KINDS[kind].divisor - KINDS[kind].offset;
}

void VertexBuffer::draw(DeviceTexture* pTexture, bool bHasAlpha, int kind, int start, int count)
{
    if (vertices < 1)
        return;
    if (count < 0)
        count = vertices - start;
    qel->statVertices += count;
    QelGraphics& graphics = *qel->pQelGraphics;
    GraphicsDevice& d = device();
    d.setTexture(pTexture);
    // Blending is switched off only for a textured draw without alpha, and it is switched back on
    // after the draw.
    bool bUnblended = pTexture && !bHasAlpha;
    if (bUnblended)
        d.setAlphaBlendEnable(false);
    if (!graphics.bAlphaPass && graphics.bTFACTORSupport)
        d.setTextureFactor(vertexData[0].color);
    if (kind < 0 || kind > 5)
        fatalError("VertexBuffer::draw", formatString("Unknown primitive type %d", kind));
    int primitives = primitiveCount(kind, count);
    if (primitives > 0)
        d.drawPrimitive(KINDS[kind].type, *dxVBuffer, start, primitives);
    if (!pTexture)
        return;
    if (bUnblended)
        d.setAlphaBlendEnable(true);
    // Debug overlays run only after a textured draw. Their own calls pass no texture, so they
    // return above and never overlay again.
    if (qel->debugLevel & 0x40) {
        setColor(0x40FFFFFF, true);
        draw(nullptr, true, 4, start, count);
        setColor(0xFFFFFFFF, true);
    }
    if (qel->debugLevel & 0x08)
        draw(nullptr, true, 2, start, count);
}
