/*
 * Tests the clamped interpolation helpers and the radial ring effect: its table of ring radii, how
 * its level follows the target, the strips it builds for a given level, and how many draws it
 * makes at each detail level. radiusOf measures a vertex's distance from the centre.
 */
#include "app/Global.h"
#include "engine/Qel.h"
#include "menus/Interpolation.h"
#include "menus/RadialRingEffect.h"
#include "platform/NullGraphicsDevice.h"
#include "render/QelGraphics.h"
#include "support/StartupFixture.h"
#include <cmath>
#include <gtest/gtest.h>

TEST(Interpolation, Helpers)
{
    // The clamped helpers keep t within 0..1. remapClamped(1, 0, 8, 6, x) gives 1 at 8 and 0 at 6,
    // so 7 maps to 0.5. lerpEaseIn is unclamped and squares t: 0.5 gives 25 and 2 gives 400.
    EXPECT_EQ(lerpClamped(10, 20, 1.5f), 20.0f);
    EXPECT_EQ(lerpClamped(10, 20, -1), 10.0f);
    EXPECT_EQ(lerpClamped(0, 255, 0.5f), 127.5f);
    EXPECT_EQ(inverseLerpClamped(4, 5, 4.25f), 0.25f);
    EXPECT_EQ(inverseLerpClamped(4, 5, 3), 0.0f);
    EXPECT_EQ(inverseLerpClamped(4, 5, 9), 1.0f);
    EXPECT_EQ(remapClamped(1, 0, 8, 6, 7), 0.5f);
    EXPECT_EQ(remapClamped(1, 0, 8, 6, 9), 1.0f);
    EXPECT_EQ(remapClamped(1, 0, 8, 6, 5), 0.0f);
    EXPECT_EQ(lerpEaseIn(0, 100, 0.5f), 25.0f);
    EXPECT_EQ(lerpEaseIn(0, 100, 2), 400.0f);
}

class RadialRingEffectTest : public StartupFixture {
protected:
    void SetUp() override { startGlobal(); }
    float radiusOf(const Vertex& v) { return std::hypot(v.x, v.y); }
};

TEST_F(RadialRingEffectTest, RadiiGrowByAFixedRatio)
{
    RadialRingEffect ring;
    // Radii start at 2, the first gap is 1.004, and each gap is 1.004 times the one before,
    // reaching about 909 by index 383.
    EXPECT_FLOAT_EQ(ring.ringRadius[0], 2.0f);
    EXPECT_FLOAT_EQ(ring.ringRadius[1], 3.004f);
    EXPECT_NEAR(ring.ringRadius[383], 909.0f, 1.0f);
    for (int i = 2; i < 384; ++i) {
        float gap = ring.ringRadius[size_t(i)] - ring.ringRadius[size_t(i - 1)];
        float previous = ring.ringRadius[size_t(i - 1)] - ring.ringRadius[size_t(i - 2)];
        EXPECT_NEAR(gap / previous, 1.004f, 1e-3);
    }
}

TEST_F(RadialRingEffectTest, LevelFollowsTheTargetAtOnePerSecond)
{
    RadialRingEffect ring;
    ring.level = 0.25f;
    ring.target = 1.0f;
    // The level moves toward the target at one per second: 0.25 + 0.5 = 0.75, then it stops at 1
    // instead of overshooting. Going back, 0.3 s gives 0.7, and a five-second tick stops at 0.
    ring.tick(0.0, 0.5);
    EXPECT_FLOAT_EQ(ring.level, 0.75f);
    ring.tick(0.0, 0.5);
    EXPECT_EQ(ring.level, 1.0f) << "cut to the target";
    ring.target = 0.0f;
    ring.tick(0.0, 0.3);
    EXPECT_FLOAT_EQ(ring.level, 0.7f);
    ring.tick(0.0, 5.0);
    EXPECT_EQ(ring.level, 0.0f);
}

TEST_F(RadialRingEffectTest, SpiralLengthAndThicknessFollowTheLevel)
{
    RadialRingEffect ring;
    ring.level = 0.5f; // n = 96: one and a half turns, a sixteenth of the gaps thick
    ring.buildStrips();
    // This is the radial width between the inner and outer core vertex of step i.
    auto bandWidth = [&](int i) {
        return radiusOf(ring.core.vertexData[size_t(2 * i + 1)]) - radiusOf(ring.core.vertexData[size_t(2 * i)]);
    };
    float gap40 = ring.ringRadius[40];
    EXPECT_NEAR(bandWidth(40), gap40 / 16.0f, 1e-3) << "inside the first turn the gap is the radius itself";
    // Radius 6 lies 64 steps before radius 70, which is one turn earlier. Past step 40 the band
    // tapers from full width at 40 to zero at 96, so at 70 it keeps (96 - 70) / 56 of its width.
    float gap70 = ring.ringRadius[70] - ring.ringRadius[6];
    EXPECT_NEAR(bandWidth(70), gap70 / 16.0f * remapClamped(1, 0, 40, 96, 70), 1e-3) << "tapering";
    EXPECT_NEAR(bandWidth(96), 0.0f, 1e-4);
    EXPECT_NEAR(bandWidth(200), 0.0f, 1e-4);
    // The core is opaque black, and the soft edge strips fade to transparent away from it.
    EXPECT_EQ(ring.core.vertexData[0].color, 0xFF000000u);
    EXPECT_EQ(ring.innerEdge.vertexData[0].color, 0x00000000u);
    EXPECT_EQ(ring.outerEdge.vertexData[1].color, 0x00000000u);

    ring.level = 1.0f;
    ring.buildStrips();
    // At level 1 the band at step 100 reaches inward to the radius one turn earlier (step 36), so
    // neighbouring turns meet with no gap.
    float mid100 = (ring.ringRadius[100] + ring.ringRadius[36]) / 2.0f;
    EXPECT_NEAR(radiusOf(ring.core.vertexData[200]), mid100 - (ring.ringRadius[100] - ring.ringRadius[36]) / 2.0f, 1e-3);
    EXPECT_NEAR(radiusOf(ring.core.vertexData[201]), ring.ringRadius[100], 1e-3) << "neighbouring turns touch";
    // Step 16 is a quarter of a 64-step turn, so its outer vertex lies on the positive y axis.
    const Vertex& v = ring.core.vertexData[2 * 16 + 1]; // a quarter turn
    EXPECT_NEAR(v.x, 0.0f, 1e-3);
    EXPECT_GT(v.y, 0.0f);
}

TEST_F(RadialRingEffectTest, DetailDecidesTheSoftEdges)
{
    RadialRingEffect ring;
    // Level 0 draws nothing. At detail 1 it makes three draws, the core plus two soft edges, and
    // each strip of 384 vertex pairs draws 768 - 2 = 766 triangles. At detail 0 only the core is
    // drawn, with blending off.
    int before = device->draws;
    ring.render();
    EXPECT_EQ(device->draws, before) << "level 0 draws nothing";
    ring.level = 1.0f;
    global->settings.detailLevel = 1;
    ring.render();
    EXPECT_EQ(device->draws - before, 3);
    EXPECT_EQ(device->lastDraw.primitiveCount, 766);
    global->settings.detailLevel = 0;
    before = device->draws;
    ring.render();
    EXPECT_EQ(device->draws - before, 1) << "the core only";
    EXPECT_FALSE(device->lastDraw.state.bAlphaBlendEnable) << "hard edges, unblended";
}
