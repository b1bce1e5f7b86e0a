/*
 * Static helpers that let quad-based shapes take over another quad's image and draw textured
 * triangle strips from a vertex buffer, either one strip or a grid split into bands drawn one
 * after another.
 */
#include "render/QuadImage.h"
#include "render/Texture.h"

void QuadImage::copy(Quad& target, const Quad& source)
{
    target.pTexture = source.pTexture;
    target.sizeToTexture();
    target.uLeft = source.uLeft;
    target.vTop = source.vTop;
    target.uRight = source.uRight;
    target.vBottom = source.vBottom;
    // The size is the copied texture coordinates times the new texture's size; for example u from
    // 0 to 0.5 on a 256-texel texture gives width 128.
    target.sizeToTexture();
}

void QuadImage::drawStrip(VertexBuffer& buffer, Texture* texture, int start, int count)
{
    if (texture)
        texture->bind();
    buffer.draw(texture ? texture->dxTexture.get() : nullptr, texture ? texture->bHasAlpha : true, TRIANGLE_STRIP,
                start, count);
}

void QuadImage::clearVertices(VertexBuffer& buffer)
{
    for (int i = 0; i < buffer.vertices; ++i)
        buffer.vertexData[size_t(i)] = {0.0f, 0.0f, 0.0f, 0xFFFFFFFF, 0.0f, 0.0f};
}

void QuadImage::copyGridBands(VertexBuffer& buffer, const Vertex* grid, int columns, int rows)
{
    Vertex* out = buffer.vertexData.get();
    // Band b pairs grid rows b and b + 1; with columns 2 and rows 1 the buffer gets grid points 0,
    // 3, 1, 4, 2, 5.
    for (int band = 0; band < rows; ++band)
        for (int column = 0; column <= columns; ++column) {
            *out++ = grid[band * (columns + 1) + column];
            *out++ = grid[(band + 1) * (columns + 1) + column];
        }
    buffer.upload();
}

void QuadImage::drawGridBands(VertexBuffer& buffer, Texture* texture, int columns, int rows)
{
    // Each band is 2 x (columns + 1) vertices long, so band b starts at b times that; with rows 0
    // nothing is drawn.
    const int bandLength = 2 * (columns + 1);
    for (int band = 0; band < rows; ++band)
        drawStrip(buffer, texture, bandLength * band, bandLength);
}
