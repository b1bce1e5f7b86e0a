/*
 * Checks that AnimatedSprite builds a disc of 66 vertices over its texture, ripples the rim by a
 * phase, spins by its rate times the frame step, and can reshape itself into a petal. Vertex 0 is
 * the centre, vertices 1 to 64 walk the rim, and vertex 65 repeats a start vertex so the triangle
 * fan closes. The fixture's helper reads positions straight from the quad's vertex buffer, and the
 * render case checks the draw call the null device recorded.
 */
#include "engine/Context.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "menus/AnimatedQuad.h"
#include "menus/AnimatedSprite.h"
#include "platform/NullGraphicsDevice.h"
#include "render/QelGraphics.h"
#include "render/Texture.h"
#include "support/FrontEndFixture.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {
constexpr float PI = 3.14159265f;
constexpr float TWO_PI = 2.0f * PI;

// Angle of rim vertex k, which counts from 1: k = 1 gives 0 and k = 17 gives a quarter turn,
// 2π·16/64.
float rimAngle(int k) { return TWO_PI * float(k - 1) / 64.0f; }
}

// godcorona1 is 64 x 64 texels on a 64 x 64 texture: half size 32.
class AnimatedSpriteTest : public FrontEndFixture {
protected:
    // Reads vertex k straight from the sprite's quad; k indexes the 66-entry buffer, so 0 is the
    // centre.
    const Vertex& vertex(AnimatedSprite& s, int k) { return s.pQuad->vertexBuffer.vertexData[size_t(k)]; }
};

TEST_F(AnimatedSpriteTest, DiscMapsTheImageAndStartsCollapsed)
{
    AnimatedSprite sprite("godcorona1:0", 0.0f, 1.0);
    AnimatedQuad& quad = *sprite.pQuad;
    EXPECT_EQ(sprite.pSkin, &quad);
    EXPECT_EQ(quad.vertexBuffer.vertices, 66);
    EXPECT_EQ(quad.segments, 64);
    // The part of the name before the colon is the texture the resource manager finds.
    EXPECT_EQ(quad.pTexture, qel->pResourceManager->find("godcorona1", true));
    const Vertex& centre = vertex(sprite, 0);
    // u and v follow 0.5 + 0.5·cos and 0.5 + 0.5·sin of the rim angle, so the centre maps to the
    // middle of the image.
    EXPECT_FLOAT_EQ(centre.u, 0.5f);
    EXPECT_FLOAT_EQ(centre.v, 0.5f);
    struct Case {
        int k;
        float u, v;
    };
    // v grows with y: the image's top row lies at the bottom of the disc.
    for (Case c : {Case{1, 1.0f, 0.5f}, Case{17, 0.5f, 1.0f}, Case{33, 0.0f, 0.5f}, Case{49, 0.5f, 0.0f}}) {
        EXPECT_NEAR(vertex(sprite, c.k).u, c.u, 1e-6) << c.k;
        EXPECT_NEAR(vertex(sprite, c.k).v, c.v, 1e-6) << c.k;
    }
    // Until wobble or tick runs, every position sits at the origin, the centre and closing vertex
    // included, and every colour is opaque white.
    for (int k = 0; k < 66; ++k) {
        EXPECT_EQ(vertex(sprite, k).x, 0.0f) << "collapsed before the first wobble";
        EXPECT_EQ(vertex(sprite, k).y, 0.0f);
        EXPECT_EQ(vertex(sprite, k).color, 0xFFFFFFFFu);
    }
}

TEST_F(AnimatedSpriteTest, WobbleRipplesTheRimAndRepeatsEveryTwoPiSeconds)
{
    AnimatedSprite sprite("godcorona1:0", 0.0f, 1.0);
    struct Case {
        float phase;
        int k;
    };
    for (Case c : {Case{0.0f, 1}, Case{0.0f, 9}, Case{1.3f, 20}, Case{4.0f, 64}}) {
        sprite.pQuad->wobble(c.phase);
        float a = rimAngle(c.k);
        // Radius factor with a five-lobe and a sixteen-lobe ripple; at phase 0 and k = 1 it is 1 +
        // 0.25 + 0.125 = 1.375, so x = 32 × 1.375 = 44.
        float f = 1.0f + 0.25f * std::cos(c.phase + 5 * a) + 0.125f * std::cos(c.phase + 16 * a);
        EXPECT_NEAR(vertex(sprite, c.k).x, 32.0f * std::cos(a) * f, 1e-4) << c.phase << " " << c.k;
        EXPECT_NEAR(vertex(sprite, c.k).y, 32.0f * std::sin(a) * f, 1e-4) << c.phase << " " << c.k;
        // Vertex 65 must equal vertex 1 exactly after every wobble, or the fan would leave a gap
        // at the seam.
        EXPECT_EQ(vertex(sprite, 65).x, vertex(sprite, 1).x) << "the rim closes";
        EXPECT_EQ(vertex(sprite, 65).y, vertex(sprite, 1).y);
    }
    sprite.pQuad->wobble(0.0f);
    EXPECT_FLOAT_EQ(vertex(sprite, 1).x, 32.0f * 1.375f) << "the largest radius";

    // tick feeds its time argument to the wobble, so two times 2π apart must give the same rim.
    sprite.tick(0.8, 0.1);
    std::vector<float> first;
    for (int k = 1; k <= 64; ++k)
        first.push_back(vertex(sprite, k).x);
    sprite.tick(0.8 + 2 * 3.14159265358979, 0.1);
    for (int k = 1; k <= 64; ++k)
        EXPECT_NEAR(vertex(sprite, k).x, first[size_t(k - 1)], 1e-3) << k;
}

TEST_F(AnimatedSpriteTest, SpinTurnsTheSpriteWithTheFrameStep)
{
    AnimatedSprite still("godcorona2:0", 0.0f, 1.0), spinning("godcorona2:0", 2.0f, 0.5);
    for (int i = 0; i < 4; ++i) {
        // Four steps of 0.25 make one second: the sprite built with 2 turns 2 radians, while the
        // one built with 0 does not turn.
        still.tick(0.25 * i, 0.25);
        spinning.tick(0.25 * i, 0.25);
    }
    EXPECT_EQ(still.rotation.z, 0.0f);
    EXPECT_FLOAT_EQ(spinning.rotation.z, 2.0f);
    // The world matrix is rebuilt from rotation.z, so its first entry is cos 2.
    EXPECT_NEAR(spinning.worldMatrix.m[0][0], std::cos(2.0f), 1e-5) << "the transform follows";
}

TEST_F(AnimatedSpriteTest, PetalAndDrawing)
{
    AnimatedSprite sprite("godcorona2:0", 0.0f, 1.0);
    sprite.pQuad->setPetal(0.0f, 2.0f);
    // l = 0 and l = 1 lie on the centre; the middle of the petal points along
    // the angle, b long (half size 16).
    EXPECT_NEAR(vertex(sprite, 1).x, 0.0f, 1e-5);
    EXPECT_NEAR(vertex(sprite, 64).x, 0.0f, 1e-4);
    // Petal vertex k sits at l = (k - 1) / 63, turned by phi from -π/8 to π/8 and stretched by
    // b·sin(πl), so both ends meet the centre; k = 32 gives l = 31/63, near the middle.
    float l = 31.0f / 63.0f, phi = -PI / 8 + PI / 4 * l, m = 2.0f * std::sin(PI * l);
    EXPECT_NEAR(vertex(sprite, 32).x, 16.0f * std::cos(phi) * m, 1e-4);
    EXPECT_NEAR(vertex(sprite, 32).y, 16.0f * std::sin(phi) * m, 1e-4);
    EXPECT_EQ(vertex(sprite, 65).x, vertex(sprite, 0).x);

    // render needs a current context and an open scene; the context is cleared afterwards so later
    // tests find none.
    Context view;
    qel->currentContext = &view;
    sprite.color = 0x80FF8000;
    qel->pQelGraphics->beginScene();
    sprite.render();
    qel->pQelGraphics->endScene();
    qel->currentContext = nullptr;
    // One fan draws all 66 vertices as 64 triangles, one per rim segment.
    EXPECT_EQ(device->lastDraw.type, PrimitiveType::TRIANGLEFAN);
    EXPECT_EQ(device->lastDraw.vertexCount, 66);
    EXPECT_EQ(device->lastDraw.primitiveCount, 64);
}
