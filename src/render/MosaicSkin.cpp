/*
 * Draws a picture that spans several tile textures as one mosaic of quads. buildVertices must run
 * after pieces, numCols and numRows are set. It centres the mosaic on the origin, writes four
 * vertices per piece into one buffer and uploads it. draw then binds each piece's texture in turn
 * and draws that piece's vertices.
 */
#include "render/MosaicSkin.h"
#include "render/Quad.h"
#include "engine/Renderable.h"
#include "render/Texture.h"

namespace {
constexpr int TRIANGLE_STRIP = 4;
}

MosaicSkin::MosaicSkin() = default;

MosaicSkin::~MosaicSkin() = default;

// Four vertices per piece, top left, top right, bottom left, bottom right, each
// with the piece's own texture coordinates; rows run from the top down.
void MosaicSkin::buildVertices()
{
    numPieces = numCols * numRows;
    width = 0.0f;
    height = 0.0f;
    // The first row's widths and the first column's heights size the whole mosaic, which holds
    // when the pieces line up in a grid.
    for (int k = 0; k < numCols; ++k)
        width += pieces[size_t(k)]->width;
    for (int j = 0; j < numRows; ++j)
        height += pieces[size_t(j * numCols)]->height;
    vertexBuffer.resize(4 * numPieces);
    float y = height / 2;
    for (int j = 0; j < numRows; ++j) {
        float x = -width / 2;
        for (int k = 0; k < numCols; ++k) {
            const Quad& piece = *pieces[size_t(j * numCols + k)];
            const float px[4] = {x, x + piece.width, x, x + piece.width};
            const float py[4] = {y, y, y - piece.height, y - piece.height};
            const float pu[4] = {piece.uLeft, piece.uRight, piece.uLeft, piece.uRight};
            const float pv[4] = {piece.vTop, piece.vTop, piece.vBottom, piece.vBottom};
            for (int i = 0; i < 4; ++i)
                vertexBuffer.vertexData[size_t(4 * (j * numCols + k) + i)] = {px[i], py[i], 0.0f, 0xFFFFFFFF, pu[i], pv[i]};
            x += piece.width;
        }
        y -= pieces[size_t(j * numCols + numCols - 1)]->height;
    }
    vertexBuffer.upload();
}

void MosaicSkin::draw(Renderable* owner)
{
    vertexBuffer.setColor(owner->color);
    for (int i = 0; i < numPieces; ++i) {
        Texture* tile = pieces[size_t(i)]->pTexture;
        tile->bind();
        // Piece i's vertices start at 4 x i, the order in which buildVertices wrote them.
        vertexBuffer.draw(tile->dxTexture.get(), tile->bHasAlpha, TRIANGLE_STRIP, 4 * i, 4);
    }
}
