/*
 * Tests one-shot effects on an effect fixture with a view to add them to. Each effect is built,
 * added under the view and ticked directly or through the fixture's run and lifetime helpers. The
 * tests check lifetimes against the spans their random draws allow, worked radii and alphas of
 * RingWave, EnergyPull's streak count and growth, and the motion of streaks, zone signs, feathers,
 * fragments and the egg-break sheet.
 */
#include "effects/DangerZoneSign.h"
#include "effects/EffectTools.h"
#include "effects/EggBreak.h"
#include "effects/EnergyPull.h"
#include "effects/EnergyPullParticle.h"
#include "effects/FadingFlare.h"
#include "effects/FallingFeather.h"
#include "effects/RingWave.h"
#include "effects/SafeZoneSign.h"
#include "effects/TumblingFragment.h"
#include "effects/EffectFixture.h"
#include "render/ParticleSprites.h"
#include "render/RingQuad.h"
#include "render/TextLabel.h"
#include "render/Texture.h"
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

class SingleEffectsTest : public EffectFixture {
protected:
    // Builds a white wave of radius 100, with the given inner start and flags and a last argument
    // of 1.0, which makes it end at t = 1. It is added under the view.
    RingWave* ringWave(float innerStart, bool bReverse, bool bEased)
    {
        auto* wave = new RingWave(EffectTools::sprite("flareSmall:0"), 0, 0, 0, 0xFFFFFFFF, 100.0f, innerStart, 1.0);
        wave->bReverse = bReverse;
        wave->bEased = bEased;
        view->addChild(wave);
        return wave;
    }
    // The two radii of the ring's first segment, in the order they were set.
    static std::pair<float, float> radii(RingWave& wave)
    {
        // The first two vertices of the ring's strip; the hypot of each gives its distance from
        // the centre.
        const Vertex* v = wave.ring->vertexBuffer.vertexData.get();
        return {std::hypot(v[0].x, v[0].y), std::hypot(v[1].x, v[1].y)};
    }
};

// Each one-shot effect ends by itself within the span its random draws allow.
TEST_F(SingleEffectsTest, OneShotEffectsEndWithinTheirLifetimes)
{
    struct Case {
        const char* name;
        std::function<QelBase*()> make;
        double shortest;
        double longest;
    };
    Skin* flare = ParticleSprites::subImage("flareSmall", 0);
    // The bounds show the last argument acting as a rate: 2.0 gives a ring wave of half a second
    // and 4.0 a flare of a quarter second. The egg break's life falls between 1 / 1.5 and 1 / 0.75
    // s.
    const Case cases[] = {
        {"egg break", [] { return new EggBreak(0, 0, 0); }, 1 / 1.5, 1 / 0.75 + 0.01},
        {"fading flare", [&] { return new FadingFlare(flare, 0, 0, 0, 0xFFFFFFFF, 1.0f, 4.0); }, 0.25, 0.27},
        {"feather", [] { return new FallingFeather(1, 0, 0, 0, 0.0f, 50.0f); }, 1.0, 3.02},
        {"large feather", [] { return new FallingFeather(0, 0, 0, 0, 0.0f, 50.0f); }, 2.0, 6.02},
        {"ring wave", [&] { return new RingWave(static_cast<Quad*>(flare), 0, 0, 0, 0xFFFFFFFF, 50, 0.5, 2.0); }, 0.49,
         0.51},
        {"pull streak", [&] { return new EnergyPullParticle(flare, 0, 0, 0, 100.0f, 1.0f); }, 0.49, 0.51},
        {"zone sign", [] { return new SafeZoneSign(0, 0, 0, 80.0f); }, 3.0, 3.02},
    };
    for (const Case& c : cases) {
        // Each effect is made five times, so that several random draws are checked.
        for (int i = 0; i < 5; ++i) {
            QelBase* effect = c.make();
            view->addChild(effect);
            double t = lifetime(*effect);
            EXPECT_GE(t, c.shortest - 1e-6) << c.name;
            EXPECT_LE(t, c.longest + 1e-6) << c.name;
            effect->destroy();
        }
    }
}

TEST_F(SingleEffectsTest, RingWaveRadiiAndAlphaFollowItsProgress)
{
    struct Case {
        float innerStart;
        bool bReverse;
        bool bEased;
        double t;
        float outer;
        float inner;
        int alpha;
    };
    // Take the t = 0.625 case. The outer radius is 100 × 0.625 = 62.5. The inner radius starts
    // once the progress passes 0.25: 100 × (0.375 / 0.75) = 50. The alpha is 255 × (1 − 0.625²) =
    // 155.4, truncated to 155. Easing changes the radii only: at t = 0.75 the outer radius is 100
    // × (1 − 0.25²) = 93.75, while the alpha still uses t, giving 111. Reversing runs the progress
    // from 1 down to 0.
    const Case cases[] = {
        {0.25f, false, false, 0.2, 20.0f, 0.0f, 244},   // a full disc for the first quarter
        {0.25f, false, false, 0.625, 62.5f, 50.0f, 155}, // hollowing out
        {0.25f, false, false, 1.0, 100.0f, 100.0f, 0},   // a thin ring at the end
        {0.0f, false, false, 0.5, 50.0f, 50.0f, 191},    // no width at all
        {0.25f, true, false, 0.0, 100.0f, 100.0f, 0},    // reversed: starts at the rim, unseen
        {0.25f, true, false, 1.0, 0.0f, 0.0f, 255},      // and ends at the centre, opaque
        {0.5f, false, true, 0.5, 75.0f, 0.0f, 191},      // eased out
        {0.5f, false, true, 0.75, 93.75f, 75.0f, 111},
        {1.0f, false, false, 0.5, 50.0f, 0.0f, 191},     // never hollows
    };
    for (const Case& c : cases) {
        RingWave* wave = ringWave(c.innerStart, c.bReverse, c.bEased);
        // A new wave gets a single tick, with the time and the delta both set to t.
        wave->tick(c.t, c.t);
        auto [outer, inner] = radii(*wave);
        EXPECT_NEAR(outer, c.outer, 1e-3) << "t " << c.t;
        EXPECT_NEAR(inner, c.inner, 1e-3) << "t " << c.t;
        EXPECT_EQ(alphaOf(wave->color), c.alpha) << "t " << c.t;
        EXPECT_EQ(wave->bRemoved, c.t >= 1.0);
    }
}

TEST_F(SingleEffectsTest, EnergyPullGathersUpToFiftyStreaksAndGrows)
{
    // The wanted counts fit (1 + 6t)² capped at 50: t = 0.5 gives 16 and t = 1 gives 49. t = 1.02
    // goes past 50 and is capped. Type 1 colours the pull red and its inner part orange.
    auto* pull = new EnergyPull(10, 20, 0, 6.0, 2.0f, 0.5, 1);
    view->addChild(pull);
    EXPECT_EQ(pull->wantedParticles(0.0), 1);
    EXPECT_EQ(pull->wantedParticles(0.5), 16);
    EXPECT_EQ(pull->wantedParticles(1.0), 49);
    EXPECT_EQ(pull->wantedParticles(1.02), 50);
    EXPECT_EQ(pull->wantedParticles(60.0), 50);
    EXPECT_EQ(pull->color, 0xFFFF0000u);
    EXPECT_EQ(pull->inner.color, 0xFFFF4000u);

    pull->tick(0.0, 0.0);
    EXPECT_EQ(pull->countChildren(), 1) << "one streak at once";
    run(*pull, 0.0, 1.0, 0.01);
    EXPECT_LE(pull->countChildren(), 50);
    // Growing at 0.5 per second towards a scale of 2.0, the pull reaches 1 after one second and 2
    // after three.
    EXPECT_NEAR(pull->scale.x, 1.0f, 0.01f) << "half grown after a second at growRate 0.5";
    // The inner part turns by exactly the opposite angle.
    EXPECT_FLOAT_EQ(pull->rotation.z, -pull->inner.rotation.z);
    run(*pull, 1.0, 3.0, 0.01);
    EXPECT_FLOAT_EQ(pull->scale.x, 2.0f);
    EXPECT_FALSE(pull->bRemoved) << "only its owner ends it";

    EnergyPull unknown(0, 0, 0, 6.0, 1.0f, 1.0, 3);
    unknown.tick(0.0, 0.0);
    EXPECT_EQ(unknown.countChildren(), 0) << "an unknown type has no streak sprite";
}

// A streak's head reaches the centre at 0.25 s; the tail follows by 0.5 s.
TEST_F(SingleEffectsTest, PullStreakRunsHeadThenTailIntoTheCentre)
{
    Skin* sprite = ParticleSprites::subImage("energyPull", 0);
    EnergyPullParticle streak(sprite, 100, 0, 0, 200.0f, 0.0f);
    struct Case {
        double t;
        float headX;
        float length;
    };
    const Case cases[] = {{0.125, 100 + 150, 50}, {0.25, 100, 200}, {0.375, 100, 150}};
    double now = 0.0;
    for (const Case& c : cases) {
        // The delta is the gap from the previous case, so the streak's age builds up across the
        // cases.
        streak.tick(c.t, c.t - now);
        now = c.t;
        EXPECT_NEAR(streak.position.x, c.headX, 1e-3) << c.t;
        EXPECT_NEAR(streak.scale.x * sprite->width, c.length, 1e-3) << c.t;
        EXPECT_FLOAT_EQ(streak.scale.y, streak.scale.x / 2);
    }
    // A rotation of π points the streak back towards the centre.
    EXPECT_FLOAT_EQ(streak.rotation.z, 3.1415927f);
}

TEST_F(SingleEffectsTest, ZoneSignSpreadsItsStripAndFades)
{
    EXPECT_FLOAT_EQ(ZoneSign::stripSpan(50.0f), 1.0f);
    EXPECT_FLOAT_EQ(ZoneSign::stripSpan(60.0f), 1.25f);

    auto* sign = new DangerZoneSign(0, 0, 0, 60.0f);
    view->addChild(sign);
    EXPECT_EQ(sign->label->text, "DANGER ZONE!");
    EXPECT_EQ(sign->label->alignment & 0x10, 0x10);
    EXPECT_FALSE(sign->label->bShadow);
    EXPECT_EQ(sign->color & 0xFFFFFF, 0xFF4000u);
    EXPECT_EQ(SafeZoneSign(0, 0, 0, 60.0f).label->text, "SAFE ZONE");

    struct Case {
        double t;
        int alpha;
    };
    // The sign fades in over 0.5 s, holds, then fades out so that it reaches 127 at 2.75 s and
    // ends at 3 s, which matches the zone sign's 3 s life.
    const Case cases[] = {{0.25, 127}, {0.5, 255}, {2.0, 255}, {2.75, 127}};
    double now = 0.0;
    for (const Case& c : cases) {
        // Steps of 5 ms. The tolerance of 4 allows for the alpha being sampled between steps.
        run(*sign, now, c.t, 0.005);
        now = c.t;
        EXPECT_NEAR(alphaOf(sign->color), c.alpha, 4) << c.t;
    }
    // The sign turns at 0.125 rad per second.
    EXPECT_NEAR(sign->rotation.z, 0.125f * 2.75f, 1e-3);
}

TEST_F(SingleEffectsTest, FeatherKindsSetSizeLifeAndTint)
{
    struct Case {
        int kind;
        double lifeMin, lifeMax;
        float scaleMin, scaleMax;
        bool bTinted;
    };
    // Kind 0 is the large feather, kind 1 the normal one, and kind 2 the small one tinted
    // 0xFFFFDB6A.
    const Case cases[] = {{0, 2, 6, 2.0f, 2.8f, false}, {1, 1, 3, 1.0f, 1.4f, false}, {2, 1, 3, 0.5f, 0.7f, true}};
    for (const Case& c : cases)
        for (int i = 0; i < 20; ++i) {
            FallingFeather feather(c.kind, 0, 0, 0, 0.0f, 10.0f);
            EXPECT_GE(feather.lifetime, c.lifeMin);
            EXPECT_LE(feather.lifetime, c.lifeMax);
            EXPECT_GE(feather.featherScale, c.scaleMin);
            EXPECT_LE(feather.featherScale, c.scaleMax);
            EXPECT_EQ(feather.color == 0xFFFFDB6Au, c.bTinted);
            EXPECT_TRUE(feather.bSkipVisibility);
        }
}

// The flight ends after one second whatever the lifetime; from then on the
// feather only sinks and sways, and shrinks in the last 15 % of its life.
TEST_F(SingleEffectsTest, FeatherFliesOutThenSinks)
{
    // The feather is set to fly straight up at 100, and its random lifetime is replaced by exactly
    // 3 s.
    FallingFeather feather(1, 0, 0, 0, 3.1415927f / 2, 100.0f);
    feather.lifetime = 3.0;
    run(feather, 0.0, 1.0);
    // The flight adds the full 100 upwards during the first second, and the feather sinks 64 per
    // second the whole time. That gives 36 at 1 s and −28 at 2 s.
    EXPECT_NEAR(feather.position.y, 100.0f - 64.0f, 0.1f);
    EXPECT_LE(std::fabs(feather.position.x), 16.0f / 3.0f + 0.01f);
    EXPECT_NEAR(feather.scale.x, feather.featherScale, 1e-4);
    run(feather, 1.0, 2.0);
    EXPECT_NEAR(feather.position.y, 100.0f - 128.0f, 0.1f);
    run(feather, 2.0, 2.9);
    // The shrink covers the last 15 % of 3 s, which is 0.45 s. At 2.9 s there is 0.1 s left, so
    // the scale is 0.1 / 0.45 of its full size.
    EXPECT_NEAR(feather.scale.x, feather.featherScale * (0.1f / 0.45f), 0.02f);
    EXPECT_FALSE(feather.bRemoved);
    run(feather, 2.9, 3.02);
    EXPECT_TRUE(feather.bRemoved);
}

TEST_F(SingleEffectsTest, FragmentFallsAndDiesOffScreen)
{
    Skin* sprite = ParticleSprites::subImage("flareSmall", 0);
    // After 0.5 s the y velocity has lost 128, so it is −78. The position then moves with the
    // updated velocity: x = 100 × 0.5 = 50 and y = −78 × 0.5 = −39.
    TumblingFragment inside(0, 0, 0, 100, 50, 0, sprite);
    inside.tick(0.5, 0.5);
    EXPECT_FALSE(inside.bRemoved);
    EXPECT_FLOAT_EQ(inside.velocity.y, 50 - 128);
    EXPECT_FLOAT_EQ(inside.position.x, 50);
    EXPECT_FLOAT_EQ(inside.position.y, -39);
    EXPECT_EQ(inside.color, 0xFFCCCCCCu);

    // Starting at y = 299 and moving up at 2000, one tick of 0.1 s carries the fragment off
    // screen.
    TumblingFragment thrownUp(0, 299, 0, 0, 2000, 0, sprite);
    thrownUp.tick(0.1, 0.1);
    EXPECT_TRUE(thrownUp.bRemoved) << "removed at the first tick off screen";
}

TEST_F(SingleEffectsTest, EggBreakPlaysItsSheetOnce)
{
    EggBreak egg(0, 0, 0);
    int frames = static_cast<int>(egg.frames->skins.size());
    ASSERT_GT(frames, 1);
    egg.rate = 1.0f;
    egg.tick(0.0, 0.0);
    EXPECT_EQ(egg.pSkin, egg.frames->skins[0].get());
    // At rate 1, 0.999 s still shows the second-to-last frame. Passing 1 s shows the last frame
    // and removes the egg in the same tick.
    egg.tick(0.999, 0.999);
    EXPECT_EQ(egg.pSkin, egg.frames->skins[size_t(frames - 2)].get());
    EXPECT_FALSE(egg.bRemoved);
    egg.tick(1.01, 0.01);
    EXPECT_EQ(egg.pSkin, egg.frames->skins[size_t(frames - 1)].get());
    EXPECT_TRUE(egg.bRemoved);
}
