/*
 * Tests the ship flame's index check and the rocket exhaust's puff stream. The rocket is ticked
 * for a quarter second in 5 ms steps, then every puff is checked against the stream's direction,
 * width, scale, colour and life rate. A last tick on one puff with a known life checks how its
 * alpha and life are derived.
 */
#include "effects/EffectFixture.h"
#include "effects/EffectTools.h"
#include "effects/ExhaustRocket.h"
#include "effects/ExhaustSpaceship.h"
#include "effects/RocketExhaustParticle.h"
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {
constexpr float PI = std::numbers::pi_v<float>;

// Counts the entries among the first count particles whose bDontDraw flag is clear.
int visibleParticles(const ExhaustRocket& exhaust)
{
    int n = 0;
    for (int i = 0; i < exhaust.count; ++i)
        n += exhaust.particles[size_t(i)].bDontDraw ? 0 : 1;
    return n;
}
}

using ExhaustTest = EffectFixture;

// An index outside the four flames stops with the assertion, negative ones too.
TEST_F(ExhaustTest, ShipFlameColourIndexIsChecked)
{
    ExhaustSpaceship exhaust;
    for (int index : {4, -1})
        EXPECT_EXIT(exhaust.colorizeExhaust(index, 0xFFFFFFFF), ::testing::ExitedWithCode(255), "colorIndex<4");
}

TEST_F(ExhaustTest, RocketStreamStartsStaggeredAndRecyclesItsPuffs)
{
    ExhaustRocket exhaust;
    EXPECT_EQ(visibleParticles(exhaust), 0);
    exhaust.position = {50, 60, 5};
    // A direction of π/2 aims the stream along +y, which is why every puff's velocity is (0, 100).
    exhaust.direction = PI / 2;
    exhaust.color = 0xFF20C0FF;
    const RocketExhaustParticle* first = &exhaust.particles[0];
    // 50 steps of 5 ms, ending at 0.25 s.
    for (double t = 0.005; t < 0.255; t += 0.005)
        exhaust.tick(t, 0.005);
    EXPECT_EQ(visibleParticles(exhaust), ExhaustRocket::PARTICLES) << "every puff out within a quarter second";
    EXPECT_EQ(&exhaust.particles[0], first) << "the same array throughout";
    for (int i = 0; i < exhaust.count; ++i) {
        const RocketExhaustParticle& p = exhaust.particles[size_t(i)];
        EXPECT_NEAR(p.velocity.x, 0.0f, 1e-3);
        EXPECT_NEAR(p.velocity.y, 100.0f, 1e-3);
        EXPECT_LE(std::fabs(p.position.x - 50.0f), 4.0f + 1e-3) << "across the stream's width";
        EXPECT_GE(p.position.y, 60.0f);
        EXPECT_EQ(p.position.z, 0.0f);
        EXPECT_GE(p.scale.x, 0.5f - 1e-5);
        EXPECT_LE(p.scale.x, 1.0f);
        EXPECT_EQ(p.color & 0xFFFFFF, 0x20C0FFu);
        EXPECT_GE(p.lifeRate, 4.0f);
        EXPECT_LE(p.lifeRate, 8.0f);
    }
    // One puff from a known life: alpha from the life before the step.
    RocketExhaustParticle& p = exhaust.particles[0];
    // The alpha of 127 is half of 255 with the fraction dropped, taken from the life of 0.5 held
    // before the step. The step then adds 4 × 0.01, which makes the life 0.54.
    p.life = 0.5f;
    p.lifeRate = 4.0f;
    exhaust.tick(1.0, 0.01);
    EXPECT_EQ(alphaOf(p.color), 127);
    EXPECT_FLOAT_EQ(p.life, 0.54f);
}
