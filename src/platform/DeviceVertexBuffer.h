#pragma once
#include "platform/Vertex.h"
#include <vector>

// A vertex buffer of the display device. The device copies the vertices of
// every draw into its own stream, so the buffer may be rewritten right after a
// draw without disturbing it.
class DeviceVertexBuffer {
public:
    explicit DeviceVertexBuffer(int count) : vertices(static_cast<size_t>(count)) {}
    int count() const { return static_cast<int>(vertices.size()); }
    // The whole buffer for writing; the old contents are discarded.
    Vertex* lock() { return vertices.data(); }
    void unlock() {}
    const Vertex* data() const { return vertices.data(); }

private:
    std::vector<Vertex> vertices;
};
