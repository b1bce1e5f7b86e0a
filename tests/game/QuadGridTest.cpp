/*
 * Tests `QuadGrid`, which copies the texture and source rect of a `Quad` and is shaped by
 * `shapeTaper` into (rows + 1) × (columns + 1) points. The points run from x = +length/2 at column
 * 0 to -length/2 at the last column, and the width tapers from the third argument at the +x end to
 * the second at the -x end. Each point's u follows one of three modes: stretched, tiled by
 * position, or keeping the texel aspect. The vertex buffer holds one triangle strip per band
 * between two rows, and drawing is counted by the engine's null device. The fixture supplies a 64
 * × 32 texture and a quad over its middle.
 */
#include "engine/Qel.h"
#include "engine/Renderable.h"
#include "game/QuadGrid.h"
#include "platform/NullGraphicsDevice.h"
#include "render/QelGraphics.h"
#include "render/Texture.h"
#include "support/EngineFixture.h"
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
// Expected position and u of one grid point.
struct GridPoint {
    float x, y, u;
};
}

class QuadGridTest : public EngineFixture {
protected:
    void SetUp() override
    {
        startEngine();
        qel->pQelGraphics->bSimulate256x256TextureHW = false;
        texture = new Texture(64, 32);
        resources.addChild(texture);
        // Texels 16..48 across and 8..24 down: u 0.25..0.75, v 0.25..0.75.
        source = std::make_unique<Quad>();
        source->pTexture = texture;
        source->setSourceRect(16, 8, 24, 48);
    }
    void TearDown() override
    {
        // The quad points at the texture, so it is released before the texture is deleted.
        source.reset();
        resources.deleteChildren();
        EngineFixture::TearDown();
    }

    // Every grid point against a table of columns, row by row.
    static void expectGrid(QuadGrid& grid, const std::vector<std::vector<GridPoint>>& rows)
    {
        // A grid of `rows` bands has `rows` + 1 rows of points, and likewise for columns.
        ASSERT_EQ(int(rows.size()), grid.rows + 1);
        for (int r = 0; r <= grid.rows; ++r) {
            ASSERT_EQ(int(rows[size_t(r)].size()), grid.columns + 1);
            for (int c = 0; c <= grid.columns; ++c) {
                SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
                const Vertex& p = grid.gridPoint(r, c);
                const GridPoint& want = rows[size_t(r)][size_t(c)];
                EXPECT_NEAR(p.x, want.x, 1e-4f);
                EXPECT_NEAR(p.y, want.y, 1e-4f);
                EXPECT_NEAR(p.u, want.u, 1e-5f);
                // Shaping sets z to 0 and the colour to white on every point; the owner's colour
                // is applied only at draw time.
                EXPECT_EQ(p.z, 0.0f);
                EXPECT_EQ(p.color, 0xFFFFFFFFu);
            }
        }
    }

    QelBase resources;
    Texture* texture = nullptr;
    std::unique_ptr<Quad> source;
};

TEST_F(QuadGridTest, TaperInTheThreeTextureModes)
{
    // 2 x 2 cells, 100 long, 4 wide at +50 and 8 wide at -50; a tiling offset of 10.
    struct Mode {
        const char* name;
        bool bKeepAspect, bTiled;
        // These are the u values at columns 0, 1 and 2, that is at x = +50, 0 and -50, and they
        // are the same in every row.
        float u[3];
    } const modes[] = {
        {"stretched", false, false, {0.75f, 0.5f, 0.25f}},
        {"world tiled", false, true, {40.0f / 64, -10.0f / 64, -60.0f / 64}},
        // 50/64 texels per column, scaled by texel height 16 over widths 4 and 6.
        {"keep aspect", true, false, {40.0f / 64, 40.0f / 64 - 50.0f / 16, 40.0f / 64 - 50.0f / 16 - 50.0f / 64 * 16 / 6}},
        {"keep aspect wins", true, true, {40.0f / 64, 40.0f / 64 - 50.0f / 16, 40.0f / 64 - 50.0f / 16 - 50.0f / 64 * 16 / 6}},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.name);
        QuadGrid grid(2, 2);
        grid.buildFrom(source.get());
        EXPECT_EQ(grid.pTexture, texture);
        EXPECT_EQ(grid.sourceRect, source->sourceRect);
        grid.bKeepAspect = m.bKeepAspect;
        grid.bMapByPosition = m.bTiled;
        grid.mapOrigin.x = 10;
        // Half-widths are 2 at +50, 3 at 0 and 4 at -50, and the height is the larger width, 8.
        grid.shapeTaper(100, 8, 4);
        EXPECT_EQ(grid.width, 100.0f);
        EXPECT_EQ(grid.height, 8.0f);
        const float* u = m.u;
        expectGrid(grid, {{{50, 2, u[0]}, {0, 3, u[1]}, {-50, 4, u[2]}},
                          {{50, 0, u[0]}, {0, 0, u[1]}, {-50, 0, u[2]}},
                          {{50, -2, u[0]}, {0, -3, u[1]}, {-50, -4, u[2]}}});
        // The three rows of points span the quad's v range from 0.25 to 0.75 in steps of 0.25.
        for (int r = 0; r <= 2; ++r)
            EXPECT_FLOAT_EQ(grid.gridPoint(r, 1).v, 0.25f + 0.25f * float(r));

        // Band b holds, column by column, the point of row b and the one below.
        ASSERT_EQ(grid.vertexBuffer.vertices, 2 * 3 * 2);
        for (int b = 0; b < 2; ++b)
            for (int c = 0; c <= 2; ++c) {
                // In band b, column c starts at index 2 × (c + 3b), with the lower point right
                // after it.
                const Vertex& top = grid.vertexBuffer.vertexData[size_t(2 * (c + b * 3))];
                const Vertex& below = grid.vertexBuffer.vertexData[size_t(2 * (c + b * 3) + 1)];
                EXPECT_EQ(top.y, grid.gridPoint(b, c).y);
                EXPECT_EQ(below.y, grid.gridPoint(b + 1, c).y);
                EXPECT_EQ(top.v, grid.gridPoint(b, c).v);
                EXPECT_EQ(below.u, grid.gridPoint(b + 1, c).u);
            }
    }
}

TEST_F(QuadGridTest, EvenStripAndPointedEnd)
{
    QuadGrid grid(8, 2);
    grid.buildFrom(source.get());
    grid.shapeTaper(100, 8, 8);
    EXPECT_EQ(grid.vertexBuffer.vertices, 2 * 9 * 2);
    for (int c = 0; c <= 8; ++c) {
        // Eight equal columns over 100 give steps of 12.5 from +50.
        EXPECT_FLOAT_EQ(grid.gridPoint(0, c).x, 50 - 12.5f * float(c));
        EXPECT_EQ(grid.gridPoint(0, c).y, 4.0f);
        EXPECT_EQ(grid.gridPoint(1, c).y, 0.0f);
        EXPECT_EQ(grid.gridPoint(2, c).y, -4.0f);
    }
    // Stretched u runs from `uRight` at the +x end to `uLeft` at the -x end.
    EXPECT_FLOAT_EQ(grid.gridPoint(1, 0).u, source->uRight);
    EXPECT_FLOAT_EQ(grid.gridPoint(1, 8).u, source->uLeft);

    // No start width: every row meets in a point at -length/2.
    grid.shapeTaper(100, 0, 8);
    for (int r = 0; r <= 2; ++r) {
        EXPECT_EQ(grid.gridPoint(r, 8).x, -50.0f);
        EXPECT_EQ(grid.gridPoint(r, 8).y, 0.0f);
    }

    // A column of no width leaves the running u where it was.
    grid.bKeepAspect = true;
    // Now the width is 0 at the +x end, so column 0 has no width; u must stay finite and equal
    // there, and only then decrease.
    grid.shapeTaper(100, 8, 0);
    EXPECT_TRUE(std::isfinite(grid.gridPoint(0, 1).u));
    EXPECT_EQ(grid.gridPoint(0, 1).u, grid.gridPoint(0, 0).u);
    EXPECT_LT(grid.gridPoint(0, 2).u, grid.gridPoint(0, 1).u);
}

TEST_F(QuadGridTest, DrawsOneStripPerBandInTheOwnersColour)
{
    // Three bands give three draws, each a strip of 2 × (4 + 1) = 10 vertices, which make 8
    // triangles.
    QuadGrid grid(4, 3);
    grid.buildFrom(source.get());
    grid.shapeTaper(64, 16, 4);
    Renderable owner;
    owner.bSkipVisibility = true;
    owner.pSkin = &grid;
    // This colour replaces the white of the grid points in the drawn vertices.
    owner.color = 0x80FF8040;
    owner.setPosition(0, 0, 0);
    int before = device->draws;
    owner.render();
    owner.pSkin = nullptr;
    EXPECT_EQ(device->draws - before, 3);
    EXPECT_EQ(device->lastDraw.type, PrimitiveType::TRIANGLESTRIP);
    EXPECT_EQ(device->lastDraw.vertexCount, 10);
    EXPECT_EQ(device->lastDraw.primitiveCount, 8);
    EXPECT_EQ(device->lastDraw.firstVertex.color, 0x80FF8040u);
    EXPECT_EQ(device->lastDraw.firstVertex.y, grid.gridPoint(2, 0).y) << "the last band starts at row 2";
}
