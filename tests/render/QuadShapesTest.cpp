/*
 * Checks the vertex strips that bent, clipped, tapered, ring, bordered-frame and wobbling skins
 * build from a source image, and how many strips each draws. Each test builds a shape and feeds it
 * an image from the fixture's image(). It then compares the shape's vertex buffer with hand-worked
 * positions and texture coordinates through expectVertices. The fixture owns every texture those
 * images come from and deletes them in TearDown, so a returned Quad stays valid for the whole
 * test. drawsOf renders a skin through a throwaway Renderable and reads the null device's draw
 * counter before and after.
 */
#include "engine/Qel.h"
#include "engine/Renderable.h"
#include "platform/NullGraphicsDevice.h"
#include "render/BendQuad.h"
#include "render/ClipQuad.h"
#include "render/FrameSkin.h"
#include "render/QelGraphics.h"
#include "render/RingQuad.h"
#include "render/TaperQuad.h"
#include "render/Texture.h"
#include "render/WobbleSkin.h"
#include "support/EngineFixture.h"
#include <cmath>
#include <limits>
#include <gtest/gtest.h>
#include <vector>

namespace {
constexpr float PI = 3.1415927f;

// Expected position and texture coordinates of one vertex.
struct V {
    float x, y, u, v;
};

// Compares the buffer with the expected vertices in order. The count is checked with ASSERT_EQ,
// which leaves the function on a mismatch, so the loop never reads past either list. Positions get
// the given tolerance, texture coordinates must match within 1e-6, and each vertex must lie at z 0
// in opaque white.
void expectVertices(const VertexBuffer& buffer, const std::vector<V>& expected, float tolerance = 1e-4f)
{
    ASSERT_EQ(buffer.vertices, static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        // Tags each failure with the vertex index.
        SCOPED_TRACE(i);
        const Vertex& got = buffer.vertexData[i];
        EXPECT_NEAR(got.x, expected[i].x, tolerance);
        EXPECT_NEAR(got.y, expected[i].y, tolerance);
        EXPECT_NEAR(got.u, expected[i].u, 1e-6f);
        EXPECT_NEAR(got.v, expected[i].v, 1e-6f);
        EXPECT_EQ(got.z, 0.0f);
        EXPECT_EQ(got.color, 0xFFFFFFFFu);
    }
}

// Compares all three coordinates within the tolerance, by default 1e-3, looser than
// expectVertices' 1e-4.
void expectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}
}

class QuadShapesTest : public EngineFixture {
protected:
    void SetUp() override
    {
        startEngine();
        // Cleared before any texture is made; every expected texture coordinate below is worked
        // out with it off.
        qel->pQelGraphics->bSimulate256x256TextureHW = false;
    }
    void TearDown() override
    {
        // The textures made by image() are children of resources. They are deleted here, while the
        // engine the fixture started is still up, before the base TearDown.
        resources.deleteChildren();
        EngineFixture::TearDown();
    }
    // The whole of a blank texture of that size.
    Quad* image(int width, int height)
    {
        auto* texture = new Texture(width, height);
        resources.addChild(texture);
        // The texture now belongs to resources; its first skin, cast to Quad, covers the whole of
        // it.
        return static_cast<Quad*>(texture->skins[0].get());
    }
    // Draws the skin once; the number of strips drawn.
    int drawsOf(Skin& skin)
    {
        Renderable owner;
        // Visibility is skipped so that render() draws without a visibility check.
        owner.bSkipVisibility = true;
        owner.pSkin = &skin;
        owner.color = 0x80FF8040;
        owner.setPosition(0, 0, 0);
        int before = device->draws;
        owner.render();
        // The skin belongs to the caller, so the owner's pointer to it is cleared before the owner
        // goes out of scope.
        owner.pSkin = nullptr;
        // The difference in the null device's counter is the draws this one render issued.
        return device->draws - before;
    }

    QelBase resources;
};

TEST_F(QuadShapesTest, BendQuadStraightAndNearlyStraight)
{
    BendQuad bend;
    // Set before rebuildStrip: three pairs, at x 32, 0 and -32 for the 64-wide image copied next.
    bend.segments = 3;
    bend.rebuildStrip();
    bend.copyImage(image(64, 32));
    EXPECT_EQ(bend.width, 64.0f);
    EXPECT_EQ(bend.height, 32.0f);
    // Pair 0 at the right end, u running from uRight back to uLeft.
    expectVertices(bend.vertexBuffer,
                   {{32, 16, 1, 0}, {32, -16, 1, 1}, {0, 16, 0.5f, 0}, {0, -16, 0.5f, 1}, {-32, 16, 0, 0}, {-32, -16, 0, 1}});
    // An angle this small counts as no bend: bendAngle reads 0 and both maps give a point back
    // unchanged.
    bend.setBend(0.0005f);
    EXPECT_EQ(bend.bendAngle, 0.0f);
    Vector3 p{10, 5, 2}, q;
    bend.mapToShape(q, p);
    EXPECT_EQ(q, p);
    bend.mapFromShape(q, p);
    EXPECT_EQ(q, p);
    EXPECT_EQ(drawsOf(bend), 1);
    EXPECT_EQ(device->lastDraw.vertexCount, 6) << "one strip over all the vertices";

    BendQuad vertical;
    // Left at its default segment count this strip has four vertices; u runs along y, the 64-unit
    // side, and v across x.
    vertical.bVertical = true;
    vertical.copyImage(image(64, 32));
    EXPECT_EQ(vertical.width, 32.0f) << "the length runs along v";
    EXPECT_EQ(vertical.height, 64.0f);
    expectVertices(vertical.vertexBuffer, {{16, 32, 0, 0}, {16, -32, 1, 0}, {-16, 32, 0, 1}, {-16, -32, 1, 1}});
}

TEST_F(QuadShapesTest, BendQuadBentByPi)
{
    BendQuad bend;
    bend.segments = 3;
    bend.rebuildStrip();
    Quad* q = image(100, 20);
    bend.copyImage(q);
    bend.setBend(PI);
    // The bend keeps the length: r = 100 / π ≈ 31.83, so the right end finishes 2r ≈ 63.66 above
    // the left.
    const float r = 100 / PI;
    EXPECT_FLOAT_EQ(bend.bendRadius, r);
    // The texture is padded to 128 x 32 texels.
    const float u = q->uRight, v = q->vBottom;
    // A 100-texel image in a 128-texel texture gives uRight 0.78125; the middle pair takes half of
    // that.
    EXPECT_EQ(u, 100.0f / 128);
    // The right end comes round above the fixed left end, the strip reversed.
    expectVertices(bend.vertexBuffer, {{-50, 2 * r - 10, u, 0},
                                       {-50, 2 * r + 10, u, v},
                                       {r - 10 - 50, r, u / 2, 0},
                                       {r + 10 - 50, r, u / 2, v},
                                       {-50, 10, 0, 0},
                                       {-50, -10, 0, v}});
    Vector3 out;
    // The bend turns about (-50, r): the fixed left end sits r below that point and the right end
    // at (50, 0) comes round to r above it. Edges at y +10 move to radius r - 10.
    bend.mapToShape(out, {50, 0, 0});
    expectNear(out, {-50, 2 * r, 0});
    bend.mapToShape(out, {-50, 10, 0});
    expectNear(out, {-50, 10, 0});
    // Three points, one off the plane, must come back where they started.
    for (Vector3 p : {Vector3{20, 5, 0}, Vector3{-40, -8, 3}, Vector3{0, 0, 0}}) {
        Vector3 bent, back;
        bend.mapToShape(bent, p);
        // Only x and y are relied on from mapToShape; the original z is put back so the round trip
        // compares all three coordinates.
        bent.z = p.z;
        bend.mapFromShape(back, bent);
        expectNear(back, p);
    }
    // x stays at the left end's -50; y is 10 + 2r, the top of the outer edge at the right end.
    expectNear(bend.getHalfSize(), {-50, 10 + 200 / PI, 0});
    // Code 6 puts the hotspot at the bent right end's centre, not at half the width as on a plain
    // skin.
    bend.setAlignment(6);
    expectNear(bend.hotspot, {-50, 2 * r, 0});
    bend.setAlignment(12);
    expectNear(bend.hotspot, {-50, 2 * r, 0});  // codes above 9 are ignored

    bend.setBend(-PI);
    bend.mapToShape(out, {50, 0, 0});
    expectNear(out, {-50, -2 * r, 0});  // a negative angle bends downwards
    Vector3 back;
    bend.mapFromShape(back, out);
    expectNear(back, {50, 0, 0});
}

TEST_F(QuadShapesTest, BendQuadKeepsTheBendOfTheFrameStart)
{
    BendQuad bend;
    bend.copyImage(image(100, 20));
    // Both setBend calls fall within frame 5.
    qel->frameCount = 5;
    bend.setBend(1.0f);
    bend.setBend(2.0f);
    EXPECT_EQ(bend.prevBendAngle, 0.0f) << "the bend in effect when the frame began";
    Vector3 p{50, 0, 0}, now, before;
    bend.mapToShape(now, p);
    bend.mapToPreviousShape(before, p);
    EXPECT_EQ(before, p) << "last frame it was straight";
    // Straight last frame, the reverse previous map also gives its input back.
    bend.mapFromPreviousShape(before, now);
    EXPECT_EQ(before, now);

    qel->frameCount = 6;
    // The first setBend of a new frame moves the last bend, 2.0, into prevBendAngle, with radius
    // 100 / 2 = 50.
    bend.setBend(0.5f);
    EXPECT_EQ(bend.prevBendAngle, 2.0f);
    EXPECT_FLOAT_EQ(bend.prevBendRadius, 50.0f);

    // A frame without a change: last frame's shape is this frame's.
    qel->frameCount = 7;
    // prevBendAngle still holds 2.0 here, yet with no setBend in frame 7 the previous-shape maps
    // match the current bend of 0.5.
    Vector3 a, b;
    bend.mapToShape(a, p);
    bend.mapToPreviousShape(b, p);
    EXPECT_EQ(a, b);
    bend.mapFromShape(a, {-30, 20, 0});
    bend.mapFromPreviousShape(b, {-30, 20, 0});
    EXPECT_EQ(a, b);
}

TEST_F(QuadShapesTest, ClipQuadSpans)
{
    Quad* reference = image(64, 32);
    ClipQuad clip;
    clip.setReference(reference);
    // The hotspot sits at the reference's right edge centre, x = 64 / 2.
    EXPECT_EQ(clip.hotspot, (Vector3{32, 0, 0}));
    struct Case {
        // Insets in pixels from the left and right edges, then the expected x and u of the left
        // and right vertex columns.
        float left, right;
        float x0, u0, x1, u1;
    };
    // Left 32 moves the left column from -32 to 0 and its u to 32 / 64 = 0.5. Insets beyond 64 are
    // held at the width, so 100 puts the left column at the right edge.
    const Case cases[] = {
        {0, 0, -32, 0, 32, 1},         // the whole reference
        {32, 0, 0, 0.5f, 32, 1},       // its right half
        {0, 16, -32, 0, 16, 0.75f},    // all but the last quarter
        {100, 100, 32, 1, -32, 0},     // beyond the width: the opposite edges
        {-10, -10, -32, 0, 32, 1},     // negative insets stop at the edges
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        // Each span rebuilds the four vertices in the order top-left, top-right, bottom-left,
        // bottom-right, at full height with v 0 to 1.
        clip.setSpan(c.left, c.right);
        expectVertices(clip.vertexBuffer,
                       {{c.x0, 16, c.u0, 0}, {c.x1, 16, c.u1, 0}, {c.x0, -16, c.u0, 1}, {c.x1, -16, c.u1, 1}});
    }
}

TEST_F(QuadShapesTest, TaperQuadWedge)
{
    TaperQuad taper(3);
    taper.copyImage(image(64, 32));
    // Height 20 at the left end and 0 at the right, a wedge. The pair at x 0 is 10 high, the right
    // pair collapses to (50, 0), and u runs from 1 at pair 0 down to 0.
    taper.setShape(100, 20, 0);
    EXPECT_EQ(taper.width, 100.0f);
    EXPECT_EQ(taper.height, 20.0f);
    expectVertices(taper.vertexBuffer,
                   {{50, 0, 1, 0}, {50, 0, 1, 1}, {0, 5, 0.5f, 0}, {0, -5, 0.5f, 1}, {-50, 10, 0, 0}, {-50, -10, 0, 1}});

    // u now comes from position: (x - mapOrigin.x) / 64. Vertex 0 at x 32 gets 82 / 64 = 1.28125,
    // and vertex 4 at x -32 gets 0.28125.
    taper.bMapByPosition = true;
    taper.mapOrigin = {-50, 0, 0};
    taper.setShape(64, 4, 4);
    EXPECT_NEAR(taper.vertexBuffer.vertexData[0].u, (32.0f + 50) / 64, 1e-6f) << "one unit one texel";
    EXPECT_NEAR(taper.vertexBuffer.vertexData[4].u, (-32.0f + 50) / 64, 1e-6f);
}

TEST_F(QuadShapesTest, RingQuadClosesTheRing)
{
    RingQuad ring(4);
    ring.setImage(image(64, 32), 2.0f);
    EXPECT_EQ(ring.width, 0.0f);
    // Outer radius 20 gives 40 x 40. Four segments give five pairs, anticlockwise from +x, and the
    // fifth repeats the first position with u at uSpan to close the ring. u steps 2 / 4 = 0.5 per
    // segment; the inner vertex gets v 0, the outer v 1.
    ring.setRadii(10, 20);
    EXPECT_EQ(ring.width, 40.0f);
    EXPECT_EQ(ring.height, 40.0f);
    // The image's top edge on the inner circle; uSpan 2 goes round twice.
    expectVertices(ring.vertexBuffer, {{10, 0, 0, 0},
                                       {20, 0, 0, 1},
                                       {0, 10, 0.5f, 0},
                                       {0, 20, 0.5f, 1},
                                       {-10, 0, 1, 0},
                                       {-20, 0, 1, 1},
                                       {0, -10, 1.5f, 0},
                                       {0, -20, 1.5f, 1},
                                       {10, 0, 2, 0},
                                       {20, 0, 2, 1}});
    EXPECT_EQ(drawsOf(ring), 1);
    EXPECT_EQ(device->lastDraw.vertexCount, 10);
}

// An image that is a part of its texture (the left half of a 64 x 32 one,
// as the ring strips sit in a corner of theirs) cannot repeat by the
// texture's wrapping: u stays within it, half a texel in from its edges, and
// where it starts again two pairs share a place, its right edge then its left.
TEST_F(QuadShapesTest, RingQuadRepeatsAPartOfItsTextureWithinThatPart)
{
    Quad* strip = image(64, 32);
    // Left, top, bottom, right: v 8/32 to 24/32 and u 0 to 32/64, the texture's left half.
    strip->setSourceRect(0, 8, 24, 32);
    // The usable u limits, half a texel in from the part's edges at 0 and 0.5.
    const float L = 0.5f / 64, R = 0.5f - 0.5f / 64, v0 = 8.0f / 32, v1 = 24.0f / 32;
    // Maps a fraction of the image's width to u between L and R.
    auto at = [&](float across) { return L + (R - L) * across; };
    // At uSpan 1.5 each segment covers 0.375 of the image, and two reach 0.75 at angle π. The
    // remaining 0.25 is 2/3 of the third segment, so the seam falls at angle 4π/3, the point (cos
    // 2π/3, -sin 2π/3).
    const float c = std::cos(2 * PI / 3), s = std::sin(2 * PI / 3);
    struct Case {
        const char* name;
        float uSpan;
        std::vector<V> pairs; // x, y on a unit circle and u of each pair
    };
    // At 2.0 each segment covers half the image, so it ends exactly at π, where at(1) is followed
    // by at(0) in the same place. At 1.5, after the seam the next pairs carry on at 3 × 0.375 - 1
    // = 0.125 and 0.5.
    const Case cases[] = {
        {"twice round: seams on the segments' ends", 2.0f,
         {{1, 0, at(0), 0}, {0, 1, at(0.5f), 0}, {-1, 0, at(1), 0}, {-1, 0, at(0), 0}, {0, -1, at(0.5f), 0},
          {1, 0, at(1), 0}}},
        {"one and a half times: a seam inside a segment", 1.5f,
         {{1, 0, at(0), 0}, {0, 1, at(0.375f), 0}, {-1, 0, at(0.75f), 0}, {c, -s, at(1), 0}, {c, -s, at(0), 0},
          {0, -1, at(0.125f), 0}, {1, 0, at(0.5f), 0}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RingQuad ring(4);
        ring.setImage(strip, k.uSpan);
        ring.setRadii(10, 20);
        std::vector<V> expected;
        // Each pair is an inner vertex at radius 10 with v0, then an outer one at 20 with v1.
        for (const V& p : k.pairs) {
            expected.push_back({10 * p.x, 10 * p.y, p.u, v0});
            expected.push_back({20 * p.x, 20 * p.y, p.u, v1});
        }
        expectVertices(ring.vertexBuffer, expected);
        // Seams add vertices but not draws: the ring stays one strip.
        EXPECT_EQ(drawsOf(ring), 1);
        EXPECT_EQ(device->lastDraw.vertexCount, static_cast<int>(expected.size()));
    }
}

// A span that no ring could show (a server may send any radius for a zone
// sign's strip) costs no more than a seam at each segment's end.
TEST_F(QuadShapesTest, RingQuadSeamsStayWithinItsSegments)
{
    Quad* strip = image(64, 32);
    // u 0 to 32/64 = 0.5 and v 0 to 0.5.
    strip->setSourceRect(0, 0, 16, 32);
    for (float span : {1.0e30f, std::numeric_limits<float>::infinity(), std::nanf(""), -3.0f, 0.0f}) {
        SCOPED_TRACE(span);
        RingQuad ring(8);
        ring.setImage(strip, span);
        ring.setRadii(10, 20);
        // With eight segments, 9 pairs means no seam and 17 means one in every segment: 18 to 34
        // vertices.
        EXPECT_LE(ring.vertexBuffer.vertices, 2 * (2 * 8 + 1));
        EXPECT_GE(ring.vertexBuffer.vertices, 2 * (8 + 1));
        for (int i = 0; i < ring.vertexBuffer.vertices; ++i) {
            const Vertex& v = ring.vertexBuffer.vertexData[size_t(i)];
            EXPECT_TRUE(v.u >= 0.0f && v.u <= 0.5f) << "vertex " << i << " u " << v.u;
            // Even vertices lie on the inner circle and odd ones on the outer, seam pairs
            // included.
            EXPECT_NEAR(std::hypot(v.x, v.y), i % 2 ? 20.0f : 10.0f, 1e-3f);
        }
    }
}

TEST_F(QuadShapesTest, FrameSkinSlices)
{
    Quad* source = image(64, 64);
    source->setSourceRect(0, 0, 64, 64);
    FrameSkin frame(source);
    // Borders in the order left, top, bottom, right, as the second call's checks show.
    frame.setBorders(8, 0, 0, 8);
    EXPECT_EQ(frame.width, 64.0f);
    // Columns at -100, -92, 92 and 100, with u 0, 8/64, 56/64 and 1.
    frame.setSize(200, 0);
    EXPECT_EQ(frame.height, 64.0f) << "a height of 0 keeps the source's";
    const float l = 8.0f / 64, r = 56.0f / 64;
    std::vector<V> middle = {{-100, 32, 0, 0}, {-100, -32, 0, 1}, {-92, 32, l, 0}, {-92, -32, l, 1},
                             {92, 32, r, 0},   {92, -32, r, 1},   {100, 32, 1, 0}, {100, -32, 1, 1}};
    // Three rows of eight vertices, each row a strip of four top-bottom pairs.
    std::vector<V> expected;
    // Without top and bottom borders the top and bottom rows have no height.
    for (const V& v : middle)
        expected.push_back({v.x, 32, v.u, 0});
    for (const V& v : middle)
        expected.push_back(v);
    for (const V& v : middle)
        expected.push_back({v.x, -32, v.u, 1});
    for (size_t i = 0; i < 8; ++i) {
        expected[i].v = 0;
        expected[16 + i].v = 1;
    }
    expectVertices(frame.vertexBuffer, expected);
    // Rows without height are skipped, leaving the middle row, vertices 8 to 15.
    EXPECT_EQ(drawsOf(frame), 1) << "only the middle row";
    EXPECT_EQ(device->lastDraw.vertexCount, 8);
    EXPECT_EQ(device->lastDraw.firstVertex.x, -100.0f) << "vertices 8-15";
    EXPECT_EQ(device->lastDraw.firstVertex.y, 32.0f);

    frame.setBorders(8, 10, 6, 8);
    frame.setSize(200, 100);
    // The top row ends 10 below the top, at y 50 - 10 = 40 and v 10/64. The bottom row starts 6
    // above the bottom, at y -50 + 6 = -44 and v (64 - 6)/64.
    const Vertex* v = frame.vertexBuffer.vertexData.get();
    EXPECT_EQ(v[1].y, 40.0f) << "the top border";
    EXPECT_FLOAT_EQ(v[1].v, 10.0f / 64);
    EXPECT_EQ(v[9].y, -44.0f) << "the bottom border";
    EXPECT_FLOAT_EQ(v[9].v, 58.0f / 64);
    // With height in every row, all three rows are drawn.
    EXPECT_EQ(drawsOf(frame), 3);
}

TEST_F(QuadShapesTest, WobbleSkinWithAndWithoutAmplitude)
{
    Quad* source = image(64, 32);
    // Two columns and one row give three pairs, six vertices, flat over 64 x 32 before any wobble.
    WobbleSkin wobble(source, 2, 1);
    // One strip: each column's top vertex, then the one below it.
    std::vector<V> flat = {{-32, 16, 0, 0}, {-32, -16, 0, 1}, {0, 16, 0.5f, 0},
                           {0, -16, 0.5f, 1}, {32, 16, 1, 0},  {32, -16, 1, 1}};
    expectVertices(wobble.vertexBuffer, flat);
    int writes = qel->statVertexBufferWrites;
    // With a second argument of 0 the vertices stay flat, yet the buffer is still written once.
    wobble.wobble(1.3, 0.0f, 2.0f, 3.0f);
    expectVertices(wobble.vertexBuffer, flat);
    EXPECT_EQ(qel->statVertexBufferWrites, writes + 1) << "re-uploaded even undistorted";
    EXPECT_EQ(wobble.width, 64.0f);

    // Second argument 2 with the others 0 moves each vertex 2 right. The size grows by 2 on each
    // side: 64 + 4 = 68 and 32 + 4 = 36.
    wobble.wobble(0.0, 2.0f, 0.0f, 0.0f);
    std::vector<V> shifted = flat;
    for (V& v : shifted)
        v.x += 2;
    expectVertices(wobble.vertexBuffer, shifted);
    EXPECT_EQ(wobble.width, 68.0f);
    EXPECT_EQ(wobble.height, 36.0f);

    WobbleSkin grid(source, 3, 4);
    // Four vertex columns, two per pair, four rows: 32 vertices, drawn as four strips of eight.
    EXPECT_EQ(grid.vertexBuffer.vertices, 4 * 2 * 4);
    EXPECT_EQ(drawsOf(grid), 4) << "one strip per row";
    EXPECT_EQ(device->lastDraw.vertexCount, 8);
}
