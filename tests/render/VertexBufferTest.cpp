/*
 * Checks VertexBuffer against the null graphics device, which records the last draw (its primitive
 * type, counts, render state and first vertex) and keeps a running draw count. Each buffer is
 * filled so that vertex i has x equal to i, so the x of the drawn first vertex shows where a draw
 * began. Engine counters for vertices drawn and buffer writes show when data reaches the device.
 */
#include "engine/Qel.h"
#include "platform/NullGraphicsDevice.h"
#include "render/FloatRect.h"
#include "render/QelGraphics.h"
#include "render/VertexBuffer.h"
#include "support/EngineFixture.h"
#include <gtest/gtest.h>

class VertexBufferTest : public EngineFixture {
protected:
    void SetUp() override { startEngine(); }

    // A 4 by 4 device texture; the status written into result is not checked.
    std::unique_ptr<DeviceTexture> texture()
    {
        int32_t result = 0;
        return device->createTexture(4, 4, result);
    }

    // Vertex i gets x = i and the given colour, and the whole buffer is then uploaded, so the
    // device copy starts out equal to the local data.
    static void fill(VertexBuffer& vb, uint32_t argb)
    {
        for (int i = 0; i < vb.vertices; ++i)
            vb.vertexData[i] = {static_cast<float>(i), 0, 0, argb, 0, 0};
        vb.upload();
    }
};

TEST_F(VertexBufferTest, PrimitiveCountsPerKind)
{
    const struct {
        // Each kind has its own rule: kind 0 gives one per vertex, kind 1 halves (5 gives 2), kind
        // 2 is one less (5 gives 4), kind 3 divides by three (7 gives 2), kinds 4 and 5 are two
        // less (6 gives 4, 5 gives 3), and too few vertices give 0.
        int kind, count, primitives;
    } cases[] = {
        {0, 5, 5}, {1, 5, 2}, {2, 5, 4}, {3, 7, 2}, {3, 2, 0}, {4, 6, 4}, {4, 2, 0}, {5, 2, 0}, {5, 5, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VertexBuffer::primitiveCount(c.kind, c.count), c.primitives) << c.kind << " " << c.count;
}

TEST_F(VertexBufferTest, NegativeCountDrawsUpToTheLastVertex)
{
    VertexBuffer vb(6);
    fill(vb, 0xFFFFFFFF);
    qel->statVertices = 0;
    // A count of -1 runs to the buffer's end: 6 vertices from index 2 leave 4 points, so the draw
    // begins at the vertex whose x is 2.
    vb.draw(nullptr, true, 0, 2, -1);
    EXPECT_EQ(qel->statVertices, 4);
    EXPECT_EQ(device->lastDraw.type, PrimitiveType::POINTLIST);
    EXPECT_EQ(device->lastDraw.primitiveCount, 4);
    EXPECT_FLOAT_EQ(device->lastDraw.firstVertex.x, 2.0f);
    VertexBuffer list(7);
    fill(list, 0xFFFFFFFF);
    // Seven vertices as kind 3 make two whole triangles; the seventh vertex is left out, so 6 are
    // drawn.
    list.draw(nullptr, true, 3, 0, -1);
    EXPECT_EQ(device->lastDraw.type, PrimitiveType::TRIANGLELIST);
    EXPECT_EQ(device->lastDraw.primitiveCount, 2);
    EXPECT_EQ(device->lastDraw.vertexCount, 6);
}

TEST_F(VertexBufferTest, UnknownPrimitiveKindIsFatal)
{
    VertexBuffer vb(4);
    fill(vb, 0xFFFFFFFF);
    // Kind 6 has no primitive rule, so the draw ends the process with code 255 and that message.
    EXPECT_EXIT(vb.draw(nullptr, true, 6, 0, 4), ::testing::ExitedWithCode(255), "Unknown primitive type 6");
}

TEST_F(VertexBufferTest, EditsReachTheDeviceOnlyThroughUpload)
{
    VertexBuffer vb(4);
    fill(vb, 0xFF000000);
    int writes = qel->statVertexBufferWrites;
    // Editing local data alone leaves the device copy as uploaded, so the next draw still starts
    // at x 0; only upload, counted as one buffer write, makes 99 visible.
    vb.vertexData[0].x = 99.0f;
    vb.draw(nullptr, true, 4, 0, 4);
    EXPECT_FLOAT_EQ(device->lastDraw.firstVertex.x, 0.0f);
    vb.upload();
    EXPECT_EQ(qel->statVertexBufferWrites, writes + 1);
    vb.draw(nullptr, true, 4, 0, 4);
    EXPECT_FLOAT_EQ(device->lastDraw.firstVertex.x, 99.0f);
}

TEST_F(VertexBufferTest, ColourTravelsAsTextureFactorWhenSupported)
{
    qel->pQelGraphics->bTFACTORSupport = true;
    VertexBuffer vb(4);
    fill(vb, 0xFFFFFFFF);
    int writes = qel->statVertexBufferWrites;
    // With texture-factor support, setColor without the second argument changes only the local
    // first vertex and uploads nothing; the draw gets the colour as its texture factor.
    vb.setColor(0x80FF0000);
    EXPECT_EQ(vb.vertexData[0].color, 0x80FF0000u);
    EXPECT_EQ(vb.vertexData[1].color, 0xFFFFFFFFu);
    EXPECT_EQ(qel->statVertexBufferWrites, writes);
    vb.draw(nullptr, true, 4, 0, 4);
    EXPECT_EQ(device->lastDraw.state.textureFactor, 0x80FF0000u);
    EXPECT_EQ(device->lastDraw.firstVertex.color, 0xFFFFFFFFu) << "nothing uploaded";
    // With the second argument true, the last vertex takes the colour too and one buffer write
    // follows.
    vb.setColor(0x80FF0000, true);
    EXPECT_EQ(vb.vertexData[3].color, 0x80FF0000u);
    EXPECT_EQ(qel->statVertexBufferWrites, writes + 1);
    // During the alpha pass a new colour does not replace the texture factor the draw uses.
    qel->pQelGraphics->bAlphaPass = true;
    vb.setColor(0x12345678);
    vb.draw(nullptr, true, 4, 0, 4);
    EXPECT_EQ(device->lastDraw.state.textureFactor, 0x80FF0000u) << "the alpha pass keeps the factor";
}

TEST_F(VertexBufferTest, WithoutTextureFactorAnUnchangedColourCostsNothing)
{
    VertexBuffer vb(4);
    fill(vb, 0xFF102030);
    int writes = qel->statVertexBufferWrites;
    // Without texture-factor support, a colour equal to the filled one causes no write, while a
    // different one rewrites all four vertices in one upload.
    vb.setColor(0xFF102030);
    EXPECT_EQ(qel->statVertexBufferWrites, writes);
    vb.setColor(0xFF405060);
    EXPECT_EQ(qel->statVertexBufferWrites, writes + 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(vb.vertexData[i].color, 0xFF405060u);
}

TEST_F(VertexBufferTest, ResizeKeepsOrDropsTheContents)
{
    VertexBuffer vb(4);
    fill(vb, 0xFF112233);
    // Resizing to the same length keeps the vertex data.
    vb.resize(4);
    EXPECT_EQ(vb.vertexData[2].color, 0xFF112233u);
    // Resizing to 0 frees both the local array and the device buffer; a draw with count -1 then
    // finds no vertices and issues nothing.
    vb.resize(0);
    EXPECT_EQ(vb.vertices, 0);
    EXPECT_EQ(vb.vertexData, nullptr);
    EXPECT_EQ(vb.dxVBuffer, nullptr);
    int draws = device->draws;
    vb.draw(nullptr, true, 4, 0, -1);
    EXPECT_EQ(device->draws, draws) << "an empty buffer draws nothing";
}

TEST_F(VertexBufferTest, TextureWithoutAlphaDrawsUnblended)
{
    auto t = texture();
    VertexBuffer vb(4);
    fill(vb, 0xFFFFFFFF);
    // Passing false with a texture turns blending off for that draw only, because the device's own
    // state is blended again afterwards; without a texture the draw stays blended.
    vb.draw(t.get(), false, 4, 0, 4);
    EXPECT_FALSE(device->lastDraw.state.bAlphaBlendEnable);
    EXPECT_EQ(device->lastDraw.state.texture, t.get());
    EXPECT_TRUE(device->state().bAlphaBlendEnable);
    vb.draw(nullptr, false, 4, 0, 4);
    EXPECT_TRUE(device->lastDraw.state.bAlphaBlendEnable) << "untextured draws stay blended";
    EXPECT_EQ(device->lastDraw.state.texture, nullptr);
}

TEST_F(VertexBufferTest, DebugOverlaysFollowTexturedDraws)
{
    auto t = texture();
    VertexBuffer vb(4);
    fill(vb, 0xFF000000);
    // With these debug bits set, a textured draw is followed by two more draws, the last a line
    // strip, and the buffer's colours end opaque white.
    qel->debugLevel = 0x40 | 0x08;
    int draws = device->draws;
    vb.draw(t.get(), true, 4, 0, 4);
    EXPECT_EQ(device->draws, draws + 3);
    EXPECT_EQ(device->lastDraw.type, PrimitiveType::LINESTRIP);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(vb.vertexData[i].color, 0xFFFFFFFFu) << "left opaque white";
}

TEST_F(VertexBufferTest, RectangleHelpersDrawStripAndOutline)
{
    qel->pQelGraphics->bTFACTORSupport = true;
    // The helpers draw with an identity world transform whatever the device's world matrix was, so
    // the first vertex sits at the rectangle's own first corner.
    device->setTransform(TransformType::WORLD, Matrix::translation(5, 5, 5));
    FloatRect r{-10, 20, 30, -40};
    // A filled rectangle is a two-triangle strip without a texture, with its colour carried as the
    // texture factor because support is on.
    r.drawFilled(0x80FF00FF);
    EXPECT_EQ(device->lastDraw.type, PrimitiveType::TRIANGLESTRIP);
    EXPECT_EQ(device->lastDraw.primitiveCount, 2);
    EXPECT_TRUE(device->lastDraw.state.world.isIdentity());
    EXPECT_EQ(device->lastDraw.state.texture, nullptr);
    EXPECT_EQ(device->lastDraw.state.textureFactor, 0x80FF00FFu);
    EXPECT_FLOAT_EQ(device->lastDraw.firstVertex.x, -10.0f);
    EXPECT_FLOAT_EQ(device->lastDraw.firstVertex.y, 20.0f);
    // The outline is a line strip of five vertices that gives four lines.
    r.drawOutline(0xFF00FF00);
    EXPECT_EQ(device->lastDraw.type, PrimitiveType::LINESTRIP);
    EXPECT_EQ(device->lastDraw.primitiveCount, 4);
    EXPECT_EQ(device->lastDraw.vertexCount, 5);
}
