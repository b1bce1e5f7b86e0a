#pragma once
#include "platform/Vertex.h"
#include "render/Skin.h"
#include <vector>

class Quad;

// A quad's image drawn through a grid whose vertices ripple: one triangle
// strip per row of the grid.
class WobbleSkin : public Skin {
public:
    WobbleSkin(Quad* source, int columns, int rows);

    void draw(Renderable* owner) override;
    // Displaces every grid vertex by amplitude along a wave; called by the owner
    // every tick.
    virtual void wobble(double phase, float amplitude, float freqX, float freqY);

    Quad* source = nullptr;
    // (rows + 1) x (columns + 1) vertices, row by row from the top.
    std::vector<Vertex> restGrid;
    std::vector<Vertex> displacedGrid;
    int columns = 1;
    int rows = 1;

private:
    int stripLength() const { return 2 * (columns + 1); }
};
