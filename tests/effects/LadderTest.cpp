/*
 * Tests Ladder::buildAlongPath on a straight path along x, with the ladder sprite's picture. For
 * each requested length, every vertex of the strip is checked for its distance along the path, its
 * side of the strip and its texture coordinates.
 */
#include "effects/Ladder.h"
#include "game/BezierPath.h"
#include "render/ParticleSprites.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "support/SceneFixture.h"

class LadderTest : public SceneFixture {};

// A straight path along x: rungs every 12 units, the strip as wide as the
// picture is high, the picture repeating along the path.
TEST_F(LadderTest, RungsAlongAStraightPath)
{
    BezierPath path;
    path.addPoint({0.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f});
    path.addPoint({300.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f});
    Ladder ladder;
    auto* picture = static_cast<Quad*>(ParticleSprites::subImage("ladder", 0));
    float half = picture->height / 2.0f;
    Texture* texture = picture->getTexture();

    struct Case {
        float length;
        int vertices;
    };
    // The cases fit floor(length / 12) + 2 rung pairs, with a negative length treated as 0. Length
    // 0 gives 2 pairs (4 vertices), 30 gives 4 pairs (8) and 120 gives 12 pairs (24). The last
    // pair is clamped to the length, so 30 gives rungs at 0, 12, 24 and 30.
    const Case cases[] = {{0.0f, 4}, {30.0f, 8}, {-5.0f, 4}, {120.0f, 24}};
    for (const Case& c : cases) {
        ladder.buildAlongPath(&path, c.length);
        const VertexBuffer& buffer = ladder.pStrip->vertexBuffer;
        ASSERT_EQ(buffer.vertices, c.vertices) << c.length;
        for (int i = 0; i < buffer.vertices; ++i) {
            const Vertex& v = buffer.vertexData[static_cast<size_t>(i)];
            // Vertex pair i / 2 sits 12 units further on, clamped to the length. Even vertices lie
            // on the +half side and odd ones on the −half side.
            float d = std::min(static_cast<float>(i / 2) * 12.0f, std::max(c.length, 0.0f));
            EXPECT_NEAR(v.x, d, 0.05f) << c.length << " vertex " << i;
            EXPECT_NEAR(v.y, i % 2 == 0 ? half : -half, 0.05f) << c.length << " vertex " << i;
            // u is the distance over the texture's width, so the picture repeats along the path. v
            // spans the picture's height within the texture.
            EXPECT_FLOAT_EQ(v.u, d / static_cast<float>(texture->imageWidth));
            EXPECT_FLOAT_EQ(v.v, i % 2 == 0 ? 0.0f : picture->height / static_cast<float>(texture->imageHeight));
        }
    }
}
