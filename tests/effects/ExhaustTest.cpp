#include "effects/EffectFixture.h"
#include "effects/EffectTools.h"
#include "effects/ExhaustRocket.h"
#include "effects/ExhaustSpaceship.h"
#include "effects/RocketExhaustParticle.h"
#include "effects/ShipExhaustParticle.h"
#include "render/Quad.h"
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {
constexpr float PI = std::numbers::pi_v<float>;

template <class Exhaust>
int visibleParticles(const Exhaust& exhaust)
{
    int n = 0;
    for (int i = 0; i < exhaust.count; ++i)
        n += exhaust.particles[size_t(i)].bHidden ? 0 : 1;
    return n;
}
}

using ExhaustTest = EffectFixture;

TEST_F(ExhaustTest, ShipThrustSetsFlameLengthWidthAndSpray)
{
    struct Case {
        float length, strength;
        float wantLength, wantWidth, wantSpray;
    };
    const Case cases[] = {{20, 0.5f, 20, 0.5f, 50}, {20, 2, 40, 2, 200}, {16, 1, 16, 1, 100}};
    ExhaustSpaceship exhaust;
    float flameHeight = exhaust.pSkin->height;
    for (const Case& c : cases) {
        exhaust.setThrust(c.length, c.strength);
        EXPECT_FLOAT_EQ(exhaust.length, c.wantLength);
        EXPECT_FLOAT_EQ(exhaust.widthScale, c.wantWidth);
        EXPECT_FLOAT_EQ(exhaust.sprayDistance, c.wantSpray);
        EXPECT_FLOAT_EQ(exhaust.lengthScale, c.wantLength / flameHeight);
    }
}

TEST_F(ExhaustTest, ShipColourPicksTheFlameAndLightensTheSparks)
{
    ExhaustSpaceship exhaust;
    exhaust.colorizeExhaust(3, 0xFF000000);
    EXPECT_EQ(exhaust.pSkin, EffectTools::frame("exhaustSpaceship", 3));
    EXPECT_NE(exhaust.pSkin, EffectTools::frame("exhaustSpaceship", 0));
    for (int i = 0; i < exhaust.count; ++i)
        EXPECT_EQ(exhaust.particles[size_t(i)].color, 0xFF3F3F3Fu);
    exhaust.colorizeExhaust(1, 0x80FF0040);
    EXPECT_EQ(exhaust.particles[0].color, 0x9FFF3F6Fu);
    for (int index : {4, -1})
        EXPECT_EXIT(exhaust.colorizeExhaust(index, 0xFFFFFFFF), ::testing::ExitedWithCode(255), "colorIndex<4");
}

// The flame gets wider as it gets shorter; the flicker's amplitude grows with
// the strength up to a quarter.
TEST_F(ExhaustTest, ShipFlameFlickerIsCapped)
{
    struct Case {
        float strength;
        float amplitude;
    };
    const Case cases[] = {{1, 0.125f}, {3, 0.25f}};
    for (const Case& c : cases) {
        ExhaustSpaceship exhaust;
        exhaust.setThrust(16, c.strength);
        float widest = 0.0f;
        for (int i = 0; i < 400; ++i) {
            double time = i * 0.001;
            exhaust.tick(time, 0.001);
            float w = exhaust.scale.x / exhaust.widthScale - 1.0f;
            EXPECT_NEAR(exhaust.scale.y, exhaust.lengthScale / (1.0f + 0.25f * w), 1e-4);
            widest = std::max(widest, std::fabs(w));
        }
        EXPECT_LE(widest, c.amplitude + 1e-5) << c.strength;
        EXPECT_GE(widest, c.amplitude * 0.99f) << c.strength;
    }
}

TEST_F(ExhaustTest, ShipSparksAppearAsTheirLivesRunOutAndFlyBackwards)
{
    ExhaustSpaceship exhaust;
    exhaust.setPosition(10, 20, 0);
    EXPECT_EQ(visibleParticles(exhaust), 0);
    for (double t = 0.01; t < 1 / 1.3 + 0.01; t += 0.01)
        exhaust.tick(t, 0.01);
    EXPECT_EQ(visibleParticles(exhaust), exhaust.count) << "every spark shows within 1 / 1.3 s";
    for (int i = 0; i < exhaust.count; ++i) {
        const ShipExhaustParticle& p = exhaust.particles[size_t(i)];
        Vector3 flight = p.end - p.start;
        EXPECT_NEAR(flight.length(), 100.0f, 1e-3);
        float heading = std::atan2(flight.y, flight.x);
        EXPECT_GE(std::fabs(heading), PI - PI / 16 - 1e-4) << "backwards, fanned over pi/8";
        EXPECT_LE(std::fabs(p.start.y - 20.0f), 4.0f + 1e-3) << "within a quarter of the flame's length";
        EXPECT_GE(p.baseAlpha, 32);
    }
    exhaust.reset();
    EXPECT_EQ(visibleParticles(exhaust), 0);
}

TEST_F(ExhaustTest, ShipSprayIsSkippedWithLowDetail)
{
    global->settings.detailLevel = 0;
    ExhaustSpaceship exhaust;
    float lives[ExhaustSpaceship::PARTICLES];
    for (int i = 0; i < exhaust.count; ++i)
        lives[i] = exhaust.particles[size_t(i)].life;
    for (double t = 0.01; t < 2.0; t += 0.01)
        exhaust.tick(t, 0.01);
    EXPECT_EQ(visibleParticles(exhaust), 0);
    for (int i = 0; i < exhaust.count; ++i)
        EXPECT_EQ(exhaust.particles[size_t(i)].life, lives[i]) << "not ticked";
}

TEST_F(ExhaustTest, RocketStreamStartsStaggeredAndRecyclesItsPuffs)
{
    ExhaustRocket exhaust;
    EXPECT_EQ(visibleParticles(exhaust), 0);
    exhaust.position = {50, 60, 5};
    exhaust.direction = PI / 2;
    exhaust.color = 0xFF20C0FF;
    const RocketExhaustParticle* first = &exhaust.particles[0];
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
    p.life = 0.5f;
    p.lifeRate = 4.0f;
    exhaust.tick(1.0, 0.01);
    EXPECT_EQ(alphaOf(p.color), 127);
    EXPECT_FLOAT_EQ(p.life, 0.54f);
}
