/*
 * Builds a grid of vertices over a quad's image and displaces them along a cosine/sine wave each
 * time wobble is called. It draws the result through a vertex buffer one band per grid row. The
 * constructor fixes the rest grid and sizes the buffer. wobble always recomputes the displaced
 * grid from the rest grid, so displacements never accumulate, and then refills the buffer.
 */
#include "render/WobbleSkin.h"
#include "engine/Renderable.h"
#include "render/QuadImage.h"
#include <algorithm>
#include <cmath>

WobbleSkin::WobbleSkin(Quad* sourceQuad, int columnCount, int rowCount)
    : source(sourceQuad), columns(std::max(columnCount, 1)), rows(std::max(rowCount, 1))
{
    float w = source->width;
    float h = source->height;
    for (int i = 0; i <= rows; ++i) {
        float r = static_cast<float>(i) / static_cast<float>(rows);
        for (int j = 0; j <= columns; ++j) {
            float c = static_cast<float>(j) / static_cast<float>(columns);
            // The grid runs from the top-left corner (-w/2, h/2) to the bottom-right one. With 2
            // columns, x takes -w/2, 0 and w/2, and u is spread the same way across the source's
            // texture range.
            restGrid.push_back({-w / 2 + w * c, h / 2 - h * r, 0.0f, 0xFFFFFFFF,
                                source->uLeft + (source->uRight - source->uLeft) * c,
                                source->vTop + (source->vBottom - source->vTop) * r});
        }
    }
    displacedGrid = restGrid;
    vertexBuffer.resize(rows * stripLength());
    // Zero amplitude makes the displaced grid equal the rest grid and fills the buffer before the
    // first draw.
    wobble(0.0, 0.0f, 0.0f, 0.0f);
}

void WobbleSkin::wobble(double phase, float amplitude, float freqX, float freqY)
{
    // The bounds grow by the amplitude on each side, covering the largest displacement.
    width = source->width + 2 * amplitude;
    height = source->height + 2 * amplitude;
    for (int i = 0; i <= rows; ++i) {
        float r = static_cast<float>(i) / static_cast<float>(rows);
        for (int j = 0; j <= columns; ++j) {
            float c = static_cast<float>(j) / static_cast<float>(columns);
            size_t k = size_t(i * (columns + 1) + j);
            displacedGrid[k].x = restGrid[k].x + amplitude * static_cast<float>(std::cos(phase + freqX * c + freqY * r));
            displacedGrid[k].y = restGrid[k].y + amplitude * static_cast<float>(std::sin(phase + freqY * c + freqX * r));
        }
    }
    QuadImage::copyGridBands(vertexBuffer, displacedGrid.data(), columns, rows);
}

void WobbleSkin::draw(Renderable* owner)
{
    vertexBuffer.setColor(owner->color);
    QuadImage::drawGridBands(vertexBuffer, source->pTexture, columns, rows);
}
