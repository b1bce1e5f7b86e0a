/*
 * Works out the tile grid for an image too large for one device texture, and maps image rectangles
 * onto tiles. The constructor fixes the padding and the step on each axis. tileCopy tells what to
 * copy into each tile, and cut splits a rectangle into pieces in tile texel coordinates.
 */
#include "render/MosaicLayout.h"
#include <algorithm>

MosaicLayout::MosaicLayout(int w, int h, int realWidth, int realHeight)
    : imageWidth(w), imageHeight(h), bFitsX(w <= realWidth), bFitsY(h <= realHeight)
{
    padX = bFitsX ? 0 : 1;
    padY = bFitsY ? 0 : 1;
    // An axis that does not fit loses a texel on each side to padding: real width 256 gives a step
    // of 254, so a 1000-wide image needs 999 / 254 + 1 = 4 tiles per row.
    stepX = realWidth - 2 * padX;
    stepY = realHeight - 2 * padY;
    tilesPerRow = (imageWidth - 1) / stepX + 1;
    tileRows = (imageHeight - 1) / stepY + 1;
}

MosaicLayout::TileCopy MosaicLayout::tileCopy(int tx, int ty) const
{
    TileCopy copy;
    int coreLeft = tx * stepX;
    int coreTop = ty * stepY;
    int coreRight = std::min((tx + 1) * stepX, imageWidth);
    int coreBottom = std::min((ty + 1) * stepY, imageHeight);
    // PixelRect is built as left, top, bottom, right.
    PixelRect wide{coreLeft - padX, coreTop - padY, coreBottom + padY, coreRight + padX};
    copy.source = {std::max(wide.left, 0), std::max(wide.top, 0), std::min(wide.bottom, imageHeight),
                   std::min(wide.right, imageWidth)};
    copy.bClippedLeft = copy.source.left != wide.left;
    copy.bClippedTop = copy.source.top != wide.top;
    copy.bClippedRight = copy.source.right != wide.right;
    copy.bClippedBottom = copy.source.bottom != wide.bottom;
    copy.destX = copy.bClippedLeft ? 1 : 0;
    copy.destY = copy.bClippedTop ? 1 : 0;
    return copy;
}

bool MosaicLayout::canCut(const PixelRect& r) const
{
    return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom && r.right <= imageWidth &&
           r.bottom <= imageHeight;
}

MosaicLayout::Pieces MosaicLayout::cut(const PixelRect& r) const
{
    Pieces out;
    int colFirst = r.left / stepX;
    int rowFirst = r.top / stepY;
    out.numCols = (r.right - 1) / stepX - colFirst + 1;
    out.numRows = (r.bottom - 1) / stepY - rowFirst + 1;
    for (int j = 0; j < out.numRows; ++j) {
        for (int k = 0; k < out.numCols; ++k) {
            int x0 = (colFirst + k) * stepX;
            int y0 = (rowFirst + j) * stepY;
            Piece piece;
            piece.tile = (rowFirst + j) * tilesPerRow + colFirst + k;
            // Coordinates are clamped to the tile's core, then shifted past its padding: with step
            // 254 and pad 1, the span from 300 to 600 gives texels 47 to 255 in tile 1 and texels
            // 1 to 93 in tile 2.
            piece.source = {std::clamp(r.left - x0, 0, stepX) + padX, std::clamp(r.top - y0, 0, stepY) + padY,
                            std::clamp(r.bottom - y0, 0, stepY) + padY, std::clamp(r.right - x0, 0, stepX) + padX};
            out.pieces.push_back(piece);
        }
    }
    return out;
}
