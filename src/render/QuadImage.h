#pragma once
#include "render/Quad.h"

// What the drawn shapes share with quads: taking over another quad's image,
// and drawing part of a vertex buffer as a textured triangle strip.
class QuadImage {
public:
    static constexpr int TRIANGLE_STRIP = 4;

    // The source's texture and texture rectangle, the target sized to it:
    // texture, size, rectangle, size again.
    static void copy(Quad& target, const Quad& source);
    // count vertices from start as one strip, with the texture (or none).
    static void drawStrip(VertexBuffer& buffer, Texture* texture, int start, int count);
    // Every vertex at z 0, opaque white, texture coordinates 0.
    static void clearVertices(VertexBuffer& buffer);
    // A grid of (rows + 1) x (columns + 1) points, row by row, into one strip
    // per band between two rows: for each column the point of the upper row,
    // then the one below it. The buffer holds 2 x (columns + 1) x rows vertices.
    static void copyGridBands(VertexBuffer& buffer, const Vertex* grid, int columns, int rows);
    // Those bands drawn one strip at a time.
    static void drawGridBands(VertexBuffer& buffer, Texture* texture, int columns, int rows);
};
