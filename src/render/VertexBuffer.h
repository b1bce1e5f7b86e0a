#pragma once
#include "engine/QelBase.h"
#include "platform/Vertex.h"
#include <cstdint>
#include <memory>

class DeviceTexture;
class DeviceVertexBuffer;

// Vertices kept twice: in system memory (vertexData), which callers edit, and
// in a device buffer, which the device draws from; edits reach the device only
// through upload. Drawn whole or in part as one of six primitive kinds:
//   0 points, 1 lines, 2 line strip, 3 triangles, 4 triangle strip, 5 fan.
class VertexBuffer : public QelBase {
public:
    explicit VertexBuffer(int count = 0);
    ~VertexBuffer() override;
    const RuntimeClassRecord* getClass() const override;

    void resize(int count);
    void createDXobject();
    void upload();
    // One colour for all vertices; with texture-factor support only the first
    // vertex is set and the colour travels as the texture factor.
    void setColor(uint32_t argb, bool bForce = false);
    // Draws count vertices from start (count < 0: up to the last vertex) with
    // a device texture (null: none); a texture without alpha draws unblended.
    void draw(DeviceTexture* pTexture, bool bHasAlpha, int kind, int start, int count);
    // The number of primitives of a kind drawn from count vertices.
    static int primitiveCount(int kind, int count);

    static const RuntimeClassRecord classRecord;

    std::unique_ptr<Vertex[]> vertexData;
    int vertices = 0;
    std::unique_ptr<DeviceVertexBuffer> dxVBuffer;
};
