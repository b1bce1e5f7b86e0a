/*
 * Tests how PathRibbon lays a strip of vertex pairs along a BezierPath. The fixture builds a
 * reference quad on a blank texture and a straight path, and ribbon() makes a ribbon with a given
 * pair count bound to both. build takes the span to sample and the range that samples are clamped
 * to. Tests read vertexBuffer directly: pair i is vertices 2i (left) and 2i + 1 (right), with
 * coordinates relative to the strip's first sample.
 */
#include "engine/Qel.h"
#include "game/BezierPath.h"
#include "player/PathRibbon.h"
#include "render/Texture.h"
#include "support/EngineFixture.h"
#include <cmath>
#include <gtest/gtest.h>

// A straight path of length 100 along +x and a reference picture of 64 x 16
// texels taken from a blank texture.
class PathRibbonTest : public EngineFixture {
protected:
    void SetUp() override
    {
        startEngine();
        texture = std::make_unique<Texture>(128, 32);
        ref = std::make_unique<Quad>();
        ref->pTexture = texture.get();
        // This source rect gives the strip a width of 16 and, when tiled, a repeat length of 64.
        ref->setSourceRect(0, 0, 16, 64);
        path = std::make_unique<BezierPath>();
        path->addPoint({0, 0, 0}, {30, 0, 0});
        path->addPoint({100, 0, 0}, {30, 0, 0});
    }
    void TearDown() override
    {
        // The path and quad are released before the texture the quad points to, and the engine is
        // shut down last.
        path.reset();
        ref.reset();
        texture.reset();
        EngineFixture::TearDown();
    }
    std::unique_ptr<PathRibbon> ribbon(int pairs)
    {
        auto r = std::make_unique<PathRibbon>(pairs);
        r->setRefQuad(ref.get());
        r->setPath(path.get());
        return r;
    }
    static const Vertex& at(const PathRibbon& r, int i) { return r.vertexBuffer.vertexData[size_t(i)]; }
    // The strip's width at pair i.
    static float widthAt(const PathRibbon& r, int i) { return at(r, 2 * i).y - at(r, 2 * i + 1).y; }

    std::unique_ptr<Texture> texture;
    std::unique_ptr<Quad> ref;
    std::unique_ptr<BezierPath> path;
};

TEST_F(PathRibbonTest, WidthProfiles)
{
    struct Case {
        float taper;
        float fadeLength;
        float widths[5]; // at the five pairs
    };
    // Rows give taper, fade length and the expected widths at distances 0, 25, 50, 75 and 100.
    // With no shaping the width is 16 throughout. Full taper gives zero at both ends and 16/√2 ≈
    // 11.31 at the quarter points. The fade narrows only the start and is at full width from pair
    // 2 on.
    const Case cases[] = {
        {0.0f, 0.0f, {16, 16, 16, 16, 16}},
        {1.0f, 0.0f, {0, 11.3137f, 16, 11.3137f, 0}},
        {0.0f, 2.0f, {0, 16 * 25 / 32.0f, 16, 16, 16}},
    };
    for (const Case& c : cases) {
        auto r = ribbon(5);
        r->taper = c.taper;
        r->fadeLength = c.fadeLength;
        r->build(0, 100, 0, 100);
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(widthAt(*r, i), c.widths[i], 1e-3) << "taper " << c.taper << " pair " << i;
    }
}

TEST_F(PathRibbonTest, StripStartsAtItsOriginAndClampsItsSamples)
{
    auto r = ribbon(5);
    r->centreFraction = 0.25f;
    // Five samples from -50 to 150 fall at -50, 0, 50, 100 and 150; clamped to 0 to 100 they
    // become 0, 0, 50, 100 and 100.
    r->build(-50, 150, 0, 100);
    EXPECT_NEAR(at(*r, 0).x, 0.0f, 1e-5);
    // centreFraction 0.25 puts the path a quarter of the way across the strip: 4 on the left and
    // 12 on the right of 16.
    EXPECT_NEAR(at(*r, 0).y, 4.0f, 1e-4) << "a quarter of the width on the left";
    EXPECT_NEAR(at(*r, 1).y, -12.0f, 1e-4);
    EXPECT_NEAR(at(*r, 2).x, 0.0f, 1e-3) << "samples before the start pile up there";
    EXPECT_NEAR(at(*r, 4).x, 50.0f, 1e-2);
    EXPECT_NEAR(at(*r, 8).x, 100.0f, 1e-2);
    EXPECT_NEAR(r->getHalfSize().x, 100.0f, 1e-2);

    // Sampling from 100 down to 0 makes the far end the origin, so the last pair sits at -100.
    r->build(100, 0, 0, 100);
    EXPECT_NEAR(at(*r, 8).x, -100.0f, 1e-2) << "backwards, from the far end";
}

TEST_F(PathRibbonTest, TextureStretchesOrRepeats)
{
    auto r = ribbon(3);
    r->build(0, 100, 0, 100);
    // Stretched, u runs across the three pairs from uLeft through the midpoint to uRight, and v is
    // vTop on left vertices and vBottom on right ones.
    EXPECT_FLOAT_EQ(at(*r, 0).u, ref->uLeft);
    EXPECT_FLOAT_EQ(at(*r, 2).u, (ref->uLeft + ref->uRight) / 2);
    EXPECT_FLOAT_EQ(at(*r, 5).u, ref->uRight);
    EXPECT_FLOAT_EQ(at(*r, 0).v, ref->vTop);
    EXPECT_FLOAT_EQ(at(*r, 1).v, ref->vBottom);
    r->bTile = true;
    r->uScroll = 0.25f;
    r->build(0, 100, 0, 100);
    // Tiled, u at the end is the path length over the 64-texel repeat plus the scroll.
    EXPECT_NEAR(at(*r, 4).u, path->totalLength / 64.0f + 0.25f, 1e-4);
}

// A quarter turn to the left from (10, 20) heading along +x to (110, 120)
// heading along +y: the strip follows the bend, square to it at every pair,
// its inner (left) edge shorter than its outer one.
TEST_F(PathRibbonTest, StripFollowsACurvedPath)
{
    path->reset();
    path->addPoint({10, 20, 0}, {55, 0, 0});
    path->addPoint({110, 120, 0}, {0, 55, 0});
    constexpr int PAIRS = 9;
    auto r = ribbon(PAIRS);
    // The whole length is sampled from its start, so the first pair lies at the origin.
    r->build(0, path->totalLength, 0, path->totalLength);

    EXPECT_NEAR(at(*r, 0).x, 0.0f, 0.1f) << "relative to the first point";
    EXPECT_NEAR(at(*r, 0).y, 8.0f, 0.1f);
    EXPECT_NEAR(at(*r, 1).y, -8.0f, 0.1f);
    const int last = 2 * (PAIRS - 1);
    // At the end the heading is +y, so the left edge is at x 100 - 8 and the right at x 100 + 8,
    // both 100 above the start.
    EXPECT_NEAR(at(*r, last).x, 92.0f, 0.1f) << "the end faces +y: left is -x";
    EXPECT_NEAR(at(*r, last).y, 100.0f, 0.1f);
    EXPECT_NEAR(at(*r, last + 1).x, 108.0f, 0.1f);
    EXPECT_NEAR(at(*r, last + 1).y, 100.0f, 0.1f);

    float inner = 0.0f, outer = 0.0f;
    for (int i = 0; i < PAIRS; ++i) {
        const Vertex& a = at(*r, 2 * i);
        const Vertex& b = at(*r, 2 * i + 1);
        float s = path->totalLength * static_cast<float>(i) / (PAIRS - 1);
        Vector3 centre = path->evaluate(s) - Vector3{10, 20, 0};
        EXPECT_NEAR((a.x + b.x) / 2, centre.x, 0.05f) << "pair " << i;
        EXPECT_NEAR((a.y + b.y) / 2, centre.y, 0.05f) << "pair " << i;
        float ex = a.x - b.x, ey = a.y - b.y;
        EXPECT_NEAR(std::hypot(ex, ey), 16.0f, 1e-3) << "pair " << i;
        // The direction along the path comes from a one-unit central difference, clamped to the
        // path's ends.
        Vector3 along = path->evaluate(std::min(s + 0.5f, path->totalLength)) - path->evaluate(std::max(s - 0.5f, 0.0f));
        float cosine = (ex * along.x + ey * along.y) / (16.0f * std::hypot(along.x, along.y));
        EXPECT_NEAR(cosine, 0.0f, 0.05f) << "square to the path at pair " << i;
        if (i > 0) {
            inner += std::hypot(a.x - at(*r, 2 * i - 2).x, a.y - at(*r, 2 * i - 2).y);
            outer += std::hypot(b.x - at(*r, 2 * i - 1).x, b.y - at(*r, 2 * i - 1).y);
        }
    }
    // The inner length is traced by the left vertices and the outer length by the right ones.
    EXPECT_LT(inner, outer - 16.0f) << "a quarter turn of width 16 shortens the inner edge by about 4 pi";
}
