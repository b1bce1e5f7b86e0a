#pragma once
#include "platform/Vertex.h"
#include "render/Quad.h"
#include <vector>

// A textured quad split into columns x rows cells, so the strip can take shapes
// a four-corner quad cannot: a taper whose width changes evenly along its
// length. Drawn as one triangle strip per band between two rows.
class QuadGrid : public Quad {
public:
    QuadGrid(int columns, int rows);
    ~QuadGrid() override;

    void draw(Renderable* owner) override;

    // Takes the source's texture and texel rectangle; rows get their v and
    // every point turns opaque white. Positions and u wait for a shape.
    void buildFrom(Quad* source);
    // A strip of the given length along x, column 0 at +length/2, whose width
    // runs from endWidth there to startWidth at -length/2.
    void shapeTaper(float length, float startWidth, float endWidth);

    Vertex& gridPoint(int row, int column) { return grid[size_t(row * (columns + 1) + column)]; }

    // u advances per column in proportion to texel height over the local width,
    // so narrow parts of the strip take more of the texture.
    bool bKeepAspect = false;
    // (columns + 1) x (rows + 1) points, row by row from the top.
    std::vector<Vertex> grid;
    int columns = 1;
    int rows = 1;
};
