/*
 * Turns a textured quad into a grid of (columns + 1) x (rows + 1) points that can be bent into
 * shapes, and draws it as one triangle strip per band between two rows. buildFrom takes the
 * texture, texel rectangle and row v values from a source quad. shapeTaper then fills in the
 * positions and u values and copies the grid into the strip buffer. draw only recolours and draws
 * that buffer, so a shape must be set before the first draw.
 */
#include "game/QuadGrid.h"
#include "engine/Renderable.h"
#include "render/QuadImage.h"
#include "render/Texture.h"
#include <algorithm>

QuadGrid::QuadGrid(int columnCount, int rowCount)
    : columns(std::max(columnCount, 1)), rows(std::max(rowCount, 1))
{
    // Each band between two rows needs two vertices per point column, so 4 columns and 2 rows give
    // 2 * 5 * 2 = 20 strip vertices, while the grid itself holds 5 * 3 = 15 points.
    vertexBuffer.resize(2 * (columns + 1) * rows);
    QuadImage::clearVertices(vertexBuffer);
    // Both counts were clamped to at least 1 above, so no division by columns or rows later can be
    // by zero.
    grid.assign(size_t((columns + 1) * (rows + 1)), Vertex{0.0f, 0.0f, 0.0f, 0xFFFFFFFF, 0.0f, 0.0f});
}

QuadGrid::~QuadGrid() = default;

void QuadGrid::buildFrom(Quad* source)
{
    pTexture = source->pTexture;
    // The size comes from the texture first, and then the source's texel rectangle narrows the
    // mapping.
    sizeToTexture();
    const PixelRect& r = source->sourceRect;
    setSourceRect(r.left, r.top, r.bottom, r.right);
    for (int row = 0; row <= rows; ++row) {
        // v runs evenly from vTop at row 0 to vBottom at the last row; with 2 rows, the middle row
        // gets the halfway value.
        float v = vTop + (vBottom - vTop) * static_cast<float>(row) / static_cast<float>(rows);
        for (int column = 0; column <= columns; ++column) {
            Vertex& p = gridPoint(row, column);
            p.color = 0xFFFFFFFF;
            p.v = v;
        }
    }
}

// With bKeepAspect, u starts where world tiling would put the +length/2 end and
// each column moves it on by the column's length in texels scaled by texel
// height over the column's width. A column of no width leaves it unchanged.
void QuadGrid::shapeTaper(float length, float startWidth, float endWidth)
{
    width = length;
    height = std::max(startWidth, endWidth);
    // Without a texture, u is measured in play-field units rather than in texture widths.
    const float texelWidth = pTexture ? static_cast<float>(pTexture->width) : 1.0f;
    const auto texelHeight = static_cast<float>(sourceRect.height());
    const float columnStep = length / static_cast<float>(columns) / texelWidth;
    float runningU = (length / 2 - mapOrigin.x) / texelWidth;
    for (int column = 0; column <= columns; ++column) {
        float t = static_cast<float>(column) / static_cast<float>(columns);
        // x falls from +length/2 at column 0 to -length/2 at the last column. For length 100,
        // columns 4, startWidth 10 and endWidth 20, column 0 sits at x = 50 with width 20 and
        // column 4 at x = -50 with width 10.
        float x = length / 2 - length * t;
        float w = endWidth + (startWidth - endWidth) * t;
        float u = bKeepAspect      ? runningU
                  : bMapByPosition ? (x - mapOrigin.x) / texelWidth
                                   : uRight + (uLeft - uRight) * t;
        for (int row = 0; row <= rows; ++row) {
            Vertex& p = gridPoint(row, column);
            p.x = x;
            p.y = w / 2 - w * static_cast<float>(row) / static_cast<float>(rows);
            p.z = 0.0f;
            p.u = u;
        }
        if (w != 0.0f)
            runningU -= columnStep / (w / texelHeight);
    }
    // Only this copy puts the shaped points into the buffer that draw uses.
    QuadImage::copyGridBands(vertexBuffer, grid.data(), columns, rows);
}

void QuadGrid::draw(Renderable* owner)
{
    // The owner's colour is applied to the whole buffer on every draw, so the per-point white from
    // buildFrom gets overridden here.
    vertexBuffer.setColor(owner->color);
    QuadImage::drawGridBands(vertexBuffer, pTexture, columns, rows);
}
