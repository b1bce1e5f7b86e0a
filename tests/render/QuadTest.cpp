/*
 * Checks the plain Quad and Skin: texture coordinates and size from a source rectangle, mapping by
 * position, the alignment codes with hit testing, and a 2 x 2 MosaicSkin. SetUp starts the engine
 * and switches off the 256 x 256 texture simulation before any test builds a texture.
 */
#include "engine/Qel.h"
#include "engine/Renderable.h"
#include "platform/NullGraphicsDevice.h"
#include "render/MosaicSkin.h"
#include "render/QelGraphics.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "support/EngineFixture.h"
#include <gtest/gtest.h>

class QuadTest : public EngineFixture {
protected:
    void SetUp() override
    {
        startEngine();
        qel->pQelGraphics->bSimulate256x256TextureHW = false;
    }
};

TEST_F(QuadTest, SourceRectangleGivesTextureCoordinatesAndSize)
{
    Texture texture(128, 64);
    Quad quad;
    quad.pTexture = &texture;
    quad.sizeToTexture();
    EXPECT_FLOAT_EQ(quad.width, 128.0f);
    EXPECT_FLOAT_EQ(quad.height, 64.0f);

    // Left, top, bottom, right: a 64 x 32 texel corner gives u and v 0 to 0.5. The corners below
    // come in the order top-left, top-right, bottom-left, bottom-right.
    quad.setSourceRect(0, 0, 32, 64);
    EXPECT_FLOAT_EQ(quad.uLeft, 0.0f);
    EXPECT_FLOAT_EQ(quad.uRight, 0.5f);
    EXPECT_FLOAT_EQ(quad.vTop, 0.0f);
    EXPECT_FLOAT_EQ(quad.vBottom, 0.5f);
    EXPECT_FLOAT_EQ(quad.width, 64.0f);
    EXPECT_FLOAT_EQ(quad.height, 32.0f);
    struct {
        float x, y, u, v;
    } const corners[4] = {{-32, 16, 0, 0}, {32, 16, 0.5f, 0}, {-32, -16, 0, 0.5f}, {32, -16, 0.5f, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        const Vertex& v = quad.vertexBuffer.vertexData[size_t(i)];
        EXPECT_FLOAT_EQ(v.x, corners[i].x) << i;
        EXPECT_FLOAT_EQ(v.y, corners[i].y) << i;
        EXPECT_FLOAT_EQ(v.u, corners[i].u) << i;
        EXPECT_FLOAT_EQ(v.v, corners[i].v) << i;
        EXPECT_EQ(v.color, 0xFFFFFFFFu);
    }

    // Left 64 and right 0 give a width of 0 - 64.
    quad.setSourceRect(64, 0, 32, 0);
    EXPECT_FLOAT_EQ(quad.width, -64.0f) << "right to left mirrors the picture";

    // Vertex 0 sits at (-8, 4). u is (-8 - 8) / 128, from mapOrigin.x and the texture's width, and
    // v is -8 / 64, with v growing as y falls.
    quad.bMapByPosition = true;
    quad.mapOrigin = {8, 4, 0};
    quad.setSize(16, 8);
    EXPECT_FLOAT_EQ(quad.vertexBuffer.vertexData[0].u, (-8.0f - 8.0f) / 128.0f);
    EXPECT_FLOAT_EQ(quad.vertexBuffer.vertexData[0].v, (-4.0f - 4.0f) / 64.0f);
}

TEST_F(QuadTest, AlignmentAndHitTest)
{
    Skin skin;
    skin.width = 64;
    skin.height = 32;
    struct {
        int code;
        Vector3 hotspot;
    } const cases[] = {
        {1, {-32, -16, 0}}, {2, {0, -16, 0}}, {3, {32, -16, 0}}, {4, {-32, 0, 0}}, {5, {0, 0, 0}},
        {6, {32, 0, 0}},    {7, {-32, 16, 0}}, {8, {0, 16, 0}},  {9, {32, 16, 0}}, {0, {0, 0, 0}},
    };
    // Codes follow a numeric keypad on the 64 x 32 skin: 1 is bottom left, 5 the centre, 9 top
    // right; 0 centres too.
    for (const auto& c : cases) {
        // Reset to a value no code gives, so a code that left it alone would show.
        skin.hotspot = {7, 7, 7};
        skin.setAlignment(c.code);
        EXPECT_EQ(skin.hotspot, c.hotspot) << c.code;
    }
    // Code 0 left it at zero, and 10 keeps it there.
    skin.setAlignment(10);
    EXPECT_EQ(skin.hotspot, Vector3{}) << "other codes change nothing";

    // On a 10 x 10 skin centred at the origin, the bottom-left corner counts as inside and a point
    // on the right edge does not.
    skin.width = skin.height = 10;
    EXPECT_TRUE(skin.hitTest(-5, -5, 0));
    EXPECT_FALSE(skin.hitTest(5, 0, 0));
}

TEST_F(QuadTest, MosaicLaysItsPiecesOutEdgeToEdge)
{
    Texture texture(512, 512);
    Quad pieces[4];
    // Pieces go row by row: columns 254 + 46 = 300 wide, rows 254 + 10 = 264 high.
    const float sizes[4][2] = {{254, 254}, {46, 254}, {254, 10}, {46, 10}};
    MosaicSkin mosaic;
    mosaic.numCols = mosaic.numRows = 2;
    for (int i = 0; i < 4; ++i) {
        pieces[i].pTexture = &texture;
        pieces[i].setSize(sizes[i][0], sizes[i][1]);
        mosaic.pieces.push_back(&pieces[i]);
    }
    mosaic.buildVertices();
    EXPECT_FLOAT_EQ(mosaic.width, 300.0f);
    EXPECT_FLOAT_EQ(mosaic.height, 264.0f);
    EXPECT_EQ(mosaic.vertexBuffer.vertices, 16);
    // The mosaic is centred on the origin, from (-150, 132) to (150, -132).
    const Vertex& topLeft = mosaic.vertexBuffer.vertexData[0];
    EXPECT_FLOAT_EQ(topLeft.x, -150.0f);
    EXPECT_FLOAT_EQ(topLeft.y, 132.0f);
    const Vertex& lastCorner = mosaic.vertexBuffer.vertexData[15];
    EXPECT_FLOAT_EQ(lastCorner.x, 150.0f);
    EXPECT_FLOAT_EQ(lastCorner.y, -132.0f);

    Renderable owner;
    owner.color = 0x80FF0000;
    int before = device->draws;
    mosaic.draw(&owner);
    EXPECT_EQ(device->draws - before, 4) << "one strip per piece";
}
