/*
 * Checks MosaicLayout, which spreads an image over tiles of a fixed texture size, against one
 * rule: texel c of a tile holds image pixel (the tile's column) × step − pad + c, across and down
 * alike. On an axis that does not fit, tiles here step by 254 for 256-texel textures and carry one
 * padding texel; on an axis that fits, the step is the full size and there is no padding. tileCopy
 * gives the source rectangle and destination offset that fill one tile. cut splits an image
 * rectangle into per-tile pieces stored row by row, whose sizes add up exactly to the rectangle.
 */
#include "render/MosaicLayout.h"
#include <gtest/gtest.h>
#include <random>

namespace {
// The image pixel a tile texel holds: tx x stepX - padX + c across.
int imageColumn(const MosaicLayout& m, int tile, int texel) { return (tile % m.tilesPerRow) * m.stepX - m.padX + texel; }
// The same rule down the image, with the tile's row taken as tile / tilesPerRow.
int imageRow(const MosaicLayout& m, int tile, int texel) { return (tile / m.tilesPerRow) * m.stepY - m.padY + texel; }
}

TEST(MosaicLayout, WideImageOnSmallTexturesSplitsAcross)
{
    // 600 wide does not fit in 256, so tiles step by 254; 200 high fits, so the step down is the
    // whole 256.
    MosaicLayout m(600, 200, 256, 256);
    EXPECT_FALSE(m.bFitsX);
    EXPECT_TRUE(m.bFitsY);
    EXPECT_EQ(m.stepX, 254);
    EXPECT_EQ(m.stepY, 256);
    EXPECT_EQ(m.tileCount(), 3);
    // PixelRect values here are left, top, bottom, right, the same order the random rectangles
    // below use.
    struct {
        PixelRect source;
        int destX;
        bool bLeft, bRight;
    } const tiles[] = {
        {{0, 0, 200, 255}, 1, true, false},
        {{253, 0, 200, 509}, 0, false, false},
        {{507, 0, 200, 600}, 0, false, true},
    };
    // Tile 0 copies into texel 1 because texel 0 is left padding with no image pixel; the last
    // tile stops at the image edge, 600.
    for (int tx = 0; tx < 3; ++tx) {
        MosaicLayout::TileCopy c = m.tileCopy(tx, 0);
        EXPECT_EQ(c.source, tiles[tx].source) << tx;
        EXPECT_EQ(c.destX, tiles[tx].destX) << tx;
        EXPECT_EQ(c.destY, 0);
        EXPECT_EQ(c.bClippedLeft, tiles[tx].bLeft);
        EXPECT_EQ(c.bClippedRight, tiles[tx].bRight);
        EXPECT_FALSE(c.bClippedTop || c.bClippedBottom) << "an axis that fits has no padding";
        // Tile 1 copies pixel 253 into texel 0, which is 1 × 254 − 1 + 0.
        EXPECT_EQ(c.source.left - c.destX, imageColumn(m, tx, 0)) << "texel c holds pixel tx*step - pad + c";
        // A clipped right edge must still leave one texel inside the texture.
        EXPECT_LE(c.destX + c.source.width() + (c.bClippedRight ? 1 : 0), 256);
    }

    // From x 250 to 260, tile 0 takes pixels 250..253 as texels 251..255 and tile 1 takes 254..259
    // as texels 1..7; the split falls where tile 1's unpadded area starts.
    MosaicLayout::Pieces p = m.cut({250, 10, 30, 260});
    ASSERT_EQ(p.numCols, 2);
    ASSERT_EQ(p.numRows, 1);
    EXPECT_EQ(p.pieces[0].tile, 0);
    EXPECT_EQ(p.pieces[0].source, (PixelRect{251, 10, 30, 255}));
    EXPECT_EQ(p.pieces[1].tile, 1);
    EXPECT_EQ(p.pieces[1].source, (PixelRect{1, 10, 30, 7}));
}

TEST(MosaicLayout, PiecesCoverTheirSubImageExactly)
{
    // A fixed seed makes the same 200 rectangles come up on every run.
    std::mt19937 random(5);
    for (auto [w, h] : {std::pair{600, 600}, std::pair{300, 100}, std::pair{1000, 257}}) {
        MosaicLayout m(w, h, 256, 256);
        for (int tx = 0; tx < m.tilesPerRow; ++tx)
            for (int ty = 0; ty < m.tileRows; ++ty) {
                MosaicLayout::TileCopy c = m.tileCopy(tx, ty);
                int tile = ty * m.tilesPerRow + tx;
                EXPECT_EQ(c.source.left - c.destX, imageColumn(m, tile, 0));
                EXPECT_EQ(c.source.top - c.destY, imageRow(m, tile, 0));
                EXPECT_LE(c.destY + c.source.height() + (c.bClippedBottom ? 1 : 0), 256);
            }
        for (int n = 0; n < 200; ++n) {
            int left = int(random() % w), top = int(random() % h);
            // A random non-empty rectangle inside the image, built left, top, bottom, right.
            PixelRect r{left, top, top + 1 + int(random() % (h - top)), left + 1 + int(random() % (w - left))};
            ASSERT_TRUE(m.canCut(r));
            MosaicLayout::Pieces p = m.cut(r);
            // Pieces are stored row by row, so the first numCols entries walk across and every
            // numCols-th entry walks down.
            ASSERT_EQ(p.pieces.size(), size_t(p.numCols * p.numRows));
            int x = r.left;
            for (int k = 0; k < p.numCols; ++k) {
                const MosaicLayout::Piece& piece = p.pieces[size_t(k)];
                ASSERT_LT(piece.tile, m.tileCount());
                EXPECT_EQ(imageColumn(m, piece.tile, piece.source.left), x);
                x += piece.source.width();
            }
            EXPECT_EQ(x, r.right);
            int y = r.top;
            for (int j = 0; j < p.numRows; ++j) {
                const MosaicLayout::Piece& piece = p.pieces[size_t(j * p.numCols)];
                EXPECT_EQ(imageRow(m, piece.tile, piece.source.top), y);
                y += piece.source.height();
            }
            EXPECT_EQ(y, r.bottom);
        }
    }
    MosaicLayout m(600, 200, 256, 256);
    // Rejected: a right edge past the 600 width, a negative left, and an empty rectangle whose
    // left equals its right.
    EXPECT_FALSE(m.canCut({0, 0, 10, 601}));
    EXPECT_FALSE(m.canCut({-1, 0, 10, 10}));
    EXPECT_FALSE(m.canCut({5, 0, 10, 5}));
}
