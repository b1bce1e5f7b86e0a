#pragma once
#include "render/PixelRect.h"
#include <vector>

// How an image larger than a device texture is cut into tile textures. On an
// axis that does not fit, each tile holds stepX (or stepY) image pixels with one
// texel of padding on both sides, so that bilinear filtering blends neighbouring
// tiles without seams; on an axis that fits, a tile holds the whole real size.
class MosaicLayout {
public:
    MosaicLayout(int imageWidth, int imageHeight, int realWidth, int realHeight);

    // What goes into one tile: the image rectangle (the tile's core widened by
    // the padding, clipped to the image) and the texel it is copied to; an edge
    // that was clipped is repeated into the padding beside it.
    struct TileCopy {
        PixelRect source;
        int destX = 0;
        int destY = 0;
        bool bClippedLeft = false;
        bool bClippedTop = false;
        bool bClippedRight = false;
        bool bClippedBottom = false;
    };
    // A piece of a sub-image: a rectangle of one tile, counted row by row.
    struct Piece {
        int tile = 0;
        PixelRect source;
    };
    struct Pieces {
        int numCols = 0;
        int numRows = 0;
        std::vector<Piece> pieces; // row-major
    };

    int tileCount() const { return tilesPerRow * tileRows; }
    TileCopy tileCopy(int tx, int ty) const;
    // Only rectangles inside the image with a positive size can be cut.
    bool canCut(const PixelRect& r) const;
    Pieces cut(const PixelRect& r) const;

    int imageWidth;
    int imageHeight;
    bool bFitsX;
    bool bFitsY;
    int padX;
    int padY;
    int stepX;
    int stepY;
    int tilesPerRow;
    int tileRows;
};
