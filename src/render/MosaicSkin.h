#pragma once
#include "render/Skin.h"
#include <vector>

class Quad;

// A sub-image whose picture was split over several tile textures: its pieces,
// row by row, laid out edge to edge and drawn one strip each from one vertex
// buffer. The pieces belong to their tile textures.
class MosaicSkin : public Skin {
public:
    MosaicSkin();
    ~MosaicSkin() override;
    void draw(Renderable* owner) override;

    // Sizes the mosaic from its first row and column and lays the pieces out.
    void buildVertices();

    int numCols = 0;
    int numRows = 0;
    int numPieces = 0;
    std::vector<Quad*> pieces;
};
