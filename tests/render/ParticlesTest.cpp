/*
 * Checks the particle effects on a null graphics device against the engine's seeded random
 * generator. Each test builds a burst, particle, flare or fading sprite, ticks it with fixed time
 * steps, and compares positions, sizes, frames, colours and lifetimes with values worked out by
 * hand. The fixture starts the engine and writes small font-page images as loose texture files. It
 * registers them by name so that each sprite, and each of its sub-images as a skin, can be looked
 * up. Several tests reseed and replay the generator with draw(), so they depend on the exact order
 * of draws inside the code under test.
 */
#include "engine/Easing.h"
#include "engine/Qel.h"
#include "engine/QelRandom.h"
#include "engine/ResourceManager.h"
#include "engine/FileManager.h"
#include "platform/NullGraphicsDevice.h"
#include "render/BurstParticle.h"
#include "render/ExplosionParticleBurst.h"
#include "render/FadingSprite.h"
#include "render/Flare.h"
#include "render/FlareSparkBurst.h"
#include "render/GlintParticle.h"
#include "render/GlintParticleBurst.h"
#include "render/ParticleFlight.h"
#include "render/QelGraphics.h"
#include "render/SmokeParticleBurst.h"
#include "render/SparkParticle.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "support/EngineFixture.h"
#include "support/RegisteredTexture.h"
#include "support/TestFontPage.h"
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {
// Used as a spread, this makes a full circle, and the fan then keeps every distance unshortened.
constexpr float TWO_PI = 6.2831855f;

// Scales one qelRand() value by 1/32768 so that a test can predict a draw made by the code under
// test after the same reseed.
float draw() { return static_cast<float>(qelRand()) / 32768.0f; }

// Ticks an object in steps of dt until it marks itself removed; the time it took.
double lifetime(QelBase& object, double dt, double limit = 10.0)
{
    double t = 0.0;
    // The limit ends the loop for an object that never removes itself, so a broken object fails
    // the test instead of hanging it.
    while (!object.bRemoved && t < limit) {
        // t grows before the tick, so the returned time includes the tick that set bRemoved; it is
        // counted from this call, not from any earlier tick.
        t += dt;
        object.tick(t, dt);
    }
    return t;
}
}

// The sprites of the effects: "explosion", "smoke" and "flareSmall" with four
// 8 x 8 sub-images, "spark" with two of 16 x 4, "glint" and "flareBig" with one.
class ParticlesTest : public EngineFixture {
protected:
    void SetUp() override
    {
        // The engine must run before its file manager and graphics flag are replaced. Sprites are
        // then read as loose files rather than from a wad.
        startEngine();
        qel->pFileManager = std::make_unique<FileManager>(FileManagerSwitches{.bUseWad = false});
        qel->pQelGraphics->bSimulate256x256TextureHW = false;
        addSprite("explosion", std::vector<TestGlyph>(4, {8, 8}));
        addSprite("smoke", std::vector<TestGlyph>(4, {8, 8}));
        addSprite("flareSmall", std::vector<TestGlyph>(4, {8, 8}));
        addSprite("spark", {{16, 4}, {16, 4}});
        addSprite("glint", {{8, 8}});
        addSprite("flareBig", {{32, 32}});
        // Reseeding last puts every test at the same point in the random sequence.
        qelSrand(1234);
    }
    void TearDown() override
    {
        // Children are deleted while the engine still runs, before the base fixture stops it.
        scene.deleteChildren();
        resources.deleteChildren();
        EngineFixture::TearDown();
    }
    void addSprite(const std::string& name, const std::vector<TestGlyph>& frames)
    {
        // Each entry of frames becomes one sub-image of the page; elsewhere those sub-images are
        // found as "name:index" skins.
        writeFontPage(temp.file(name + ".tga"), frames);
        addRegisteredTexture(resources, name, name + ".tga");
    }
    Texture* sprite(const std::string& name)
    {
        // The cast is unchecked, so the name must be one registered in SetUp.
        return static_cast<Texture*>(qel->pResourceManager->find(name, true));
    }
    Skin* skin(const std::string& name) { return static_cast<Skin*>(qel->pResourceManager->find(name, true)); }

    // Parent of every registered texture; TearDown deletes them.
    QelBase resources;
    QelBase scene;
};

TEST_F(ParticlesTest, SpreadRoundsTheFrontOfAFan)
{
    struct Case {
        float w, spread, share;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 1.0f},         // the middle of the fan
        {0.5f, 1.0f, 0.70710677f},  // halfway to the edge
        {-0.5f, 3.0f, 0.70710677f},
        {1.0f, 1.0f, 0.0f},         // the very edge
        {0.5f, TWO_PI, 1.0f},       // a full circle keeps its distances
        {1.0f, 7.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        // share is cos(w·π/2): w = ±0.5 gives cos(π/4) ≈ 0.7071 and w = 1 gives 0, whatever the
        // sign. Once the spread reaches a full circle (2π, or 7), the distance is not shortened.
        EXPECT_NEAR(ParticleFlight::distanceAt(100.0f, c.w, c.spread), 100.0f * c.share, 1e-4f);
    }
}

TEST_F(ParticlesTest, BurstFollowsTheSeededGenerator)
{
    // The draws per particle: side, distance, rate, size, then the rotation.
    qelSrand(99);
    struct Expected {
        Vector3 end;
        float rate, size, rotation;
    };
    std::vector<Expected> expected;
    for (int i = 0; i < 5; ++i) {
        // w falls in [-1, 1) and picks the side of the fan.
        float w = 2 * draw() - 1;
        // The fan is centred on direction 1 rad and spans 0.5 rad, so w turns the angle by at most
        // ±0.25.
        float angle = 1.0f + w * 0.5f / 2;
        // A distance in [10, 50), shortened toward the fan's edges by the same cos(w·π/2) as in
        // the test above.
        float distance = (10 + draw() * 40) * std::cos(w * 1.5707964f);
        float rate = 1 + draw() * 3;
        float size = 0.5f + draw() * 1.0f;
        // The rotation is drawn last, after rate and size, which are drawn as rate in [1, 4) and
        // size in [0.5, 1.5).
        float rotation = TWO_PI * draw();
        // The end point is offset from the origin (5, 6) in the plane and keeps z = 7.
        expected.push_back({{5 + std::cos(angle) * distance, 6 + std::sin(angle) * distance, 7}, rate, size, rotation});
    }
    // The same seed makes the constructor repeat the draws replayed above, in the same order.
    qelSrand(99);
    // The arguments line up with the replay: count 5, origin (5, 6, 7), distances 10 to 50,
    // direction 1 with spread 0.5, rates 1 to 4, sizes 0.5 to 1.5, then the colour and the sprite.
    ParticleBurst burst(5, 5, 6, 7, 10, 50, 1.0f, 0.5f, 1.0, 4.0, 0.5f, 1.5f, false, 0xFFFF0000, sprite("explosion"));
    ASSERT_EQ(burst.countChildren(), 5);
    size_t i = 0;
    double longest = 0.0;
    for (BasicLink* c = burst.firstChild; c; c = c->nextSibling, ++i) {
        SCOPED_TRACE(i);
        auto* p = static_cast<BurstParticle*>(c);
        EXPECT_NEAR(p->endPos.x, expected[i].end.x, 1e-4f);
        EXPECT_NEAR(p->endPos.y, expected[i].end.y, 1e-4f);
        EXPECT_EQ(p->endPos.z, 7.0f);
        // Exact equality holds because the float rate is only widened to double.
        EXPECT_EQ(p->rate, static_cast<double>(expected[i].rate));
        // Only x and y take the drawn size; z stays 1.
        EXPECT_EQ(p->scale, (Vector3{expected[i].size, expected[i].size, 1}));
        EXPECT_FLOAT_EQ(p->rotation.z, expected[i].rotation);
        EXPECT_EQ(p->color, 0xFFFF0000u);
        longest = std::max(longest, 1.0 / p->rate);
    }
    // Each particle lives 1 / rate; the burst goes with its last one.
    double life = lifetime(burst, 1.0 / 64);
    EXPECT_GT(life, longest);
    // life is a whole number of 1/64 s steps, so up to two steps past the longest life are
    // accepted.
    EXPECT_LE(life, longest + 2.0 / 64);
}

TEST_F(ParticlesTest, EmptyBurstRemovesItselfAtOnce)
{
    // A count of 0 creates no particles.
    ExplosionParticleBurst none(0, 0, 0, 0, 10, 20, 0, TWO_PI, 1, 2, 1, 1, 0xFFFFFFFF);
    EXPECT_EQ(none.firstChild, nullptr);
    none.tick(0.0, 0.01);
    // With no children, the first tick removes the burst.
    EXPECT_TRUE(none.bRemoved);

    SmokeParticleBurst smoke(3, 0, 0, 0, 10, 20, 0, TWO_PI, 1, 2, 1, 1, 0xFFFFFFFF);
    // The smoke burst picks its own "smoke" sprite, since no sprite is passed to it.
    EXPECT_EQ(static_cast<BurstParticle*>(smoke.firstChild)->sprite, sprite("smoke"));
    // A full circle: distances anywhere between the limits.
    for (BasicLink* c = smoke.firstChild; c; c = c->nextSibling) {
        auto* p = static_cast<BurstParticle*>(c);
        float d = p->startPos.distance(p->endPos);
        // The small tolerance covers float rounding at the exact limits of 10 and 20.
        EXPECT_GE(d, 10.0f - 1e-4f);
        EXPECT_LE(d, 20.0f + 1e-4f);
    }
}

TEST_F(ParticlesTest, BurstParticlePlaysItsFramesOnceAndDecelerates)
{
    Texture* explosion = sprite("explosion");
    // Rate 2 gives a half-second life. With four sub-images, frames 0 to 2 take a third of it
    // each, and frame 3 shows only when t reaches 1.
    BurstParticle p(0, 0, 0, 100, 0, 1, true, 0xFFFFFFFF, explosion, 2.0);
    EXPECT_EQ(p.rotation.z, 0.0f) << "aligned to the flight";
    EXPECT_TRUE(p.bSkipVisibility);
    struct Step {
        double time;
        int frame;
        float x;
    };
    // t = 2 x time; frame = truncate(3 t); x = 100 (1 - (1 - t)^2).
    const Step steps[] = {{0.0625, 0, 23.4375f}, {0.125, 0, 43.75f}, {0.1875, 1, 60.9375f}, {0.25, 1, 75.0f},
                          {0.3125, 1, 85.9375f}, {0.375, 2, 93.75f}, {0.4375, 2, 98.4375f}, {0.5, 3, 100.0f}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.time);
        // For example, time 0.1875 gives t = 0.375, frame truncate(1.125) = 1 and x = 100 (1 −
        // 0.625²) = 60.9375.
        p.tick(s.time, 0.0625);
        EXPECT_FALSE(p.bRemoved);
        EXPECT_EQ(p.pSkin, explosion->skins[size_t(s.frame)].get());
        EXPECT_FLOAT_EQ(p.position.x, s.x);
    }
    // This tick takes t past 1, so the particle removes itself.
    p.tick(0.5625, 0.0625);
    EXPECT_TRUE(p.bRemoved);
}

TEST_F(ParticlesTest, GlintsSpinAndShrink)
{
    // The last argument, 4.0, is the rate; the spread of 2π scatters the three glints all round.
    GlintParticleBurst burst(3, 0, 0, 0, 10, 20, 0, TWO_PI, 0xFF00FFFF, 4.0);
    ASSERT_EQ(burst.countChildren(), 3);
    auto* glint = static_cast<GlintParticle*>(burst.firstChild);
    EXPECT_EQ(glint->pSkin, skin("glint:0"));
    EXPECT_EQ(glint->color, 0xFF00FFFFu);
    float spin = glint->spin;
    // One tick both spins and shrinks: spin grows by 2 and scale.x drops from 1.5 by a quarter to
    // 1.125, while scale.z stays 1.
    burst.tick(0.125, 0.125);
    EXPECT_FLOAT_EQ(glint->scale.x, 1.5f - 1.5f * 0.25f);
    EXPECT_EQ(glint->scale.z, 1.0f);
    EXPECT_FLOAT_EQ(glint->spin, spin + 2.0f);
    EXPECT_EQ(glint->rotation.z, glint->spin);
    // lifetime() restarts its clock at 0, so the 0.25 is counted after the tick above.
    EXPECT_NEAR(lifetime(burst, 0.125), 0.25, 1e-9) << "1 / rate, then one more tick";
}

TEST_F(ParticlesTest, FlaresPickTheirSpriteAndShrinkAway)
{
    // A size of 3 picks the big sprite and is stored halved as 1.5, while the small flare below
    // keeps its size of 1 and uses the sub-image given by the last argument.
    Flare big(1, 2, 3, 0xFFFFFFFF, 3.0f, 2.0, 0);
    EXPECT_EQ(big.pSkin, skin("flareBig:0"));
    EXPECT_EQ(big.size, 1.5f);
    Flare small(0, 0, 0, 0xFFFFFFFF, 1.0f, 2.0, 2);
    EXPECT_EQ(small.pSkin, skin("flareSmall:2"));
    EXPECT_EQ(small.size, 1.0f);
    // The small sprite has only four sub-images, so index 9 finds no skin and ends the process
    // with code 255, naming the missing skin.
    EXPECT_EXIT(Flare(0, 0, 0, 0xFFFFFFFF, 1.0f, 2.0, 9), ::testing::ExitedWithCode(255), "flareSmall:9");

    qelSrand(5);
    // Replays the flicker draw, a factor in [0.75, 1.25), which the tick below makes after the
    // same reseed.
    float flicker = 0.75f + 0.5f * draw();
    qelSrand(5);
    big.tick(0.0, 0.125);
    // life grows by rate × dt = 2.0 × 0.125 = 0.25, and the scale is size × (1 − life) × flicker.
    EXPECT_FLOAT_EQ(big.life, 0.25f);
    EXPECT_FLOAT_EQ(big.scale.x, 1.5f * 0.75f * flicker);
    EXPECT_EQ(big.scale.y, big.scale.x);
    EXPECT_GE(big.scale.x, 1.5f * 0.75f * 0.75f);
    EXPECT_LE(big.scale.x, 1.5f * 0.75f * 1.25f);
    // life passes 1 in the tick after 0.5 s.
    EXPECT_NEAR(lifetime(big, 0.125) + 0.125, 0.625, 1e-9);
    // Once the flare is removed, its scale is left at exactly 0.
    EXPECT_EQ(big.scale.x, 0.0f);
}

TEST_F(ParticlesTest, FlareSparkBurstColoursAndLifetime)
{
    // Colour 0 asks for the default look: an orange flash and white sparks from the second spark
    // sub-image. The last two arguments are the spark rate and the flash size.
    FlareSparkBurst plain(4, 0, 0, 0, 40, 60, 0, TWO_PI, 0, 1.0, 2.0f);
    EXPECT_EQ(plain.color, 0xFFFF4000u) << "orange without a colour";
    EXPECT_EQ(plain.pSkin, skin("flareBig:0"));
    auto* spark = static_cast<SparkParticle*>(plain.firstChild);
    EXPECT_EQ(spark->pSkin, skin("spark:1"));
    EXPECT_EQ(spark->color, 0xFFFFFFFFu);
    EXPECT_EQ(spark->rate, 1.0);

    FlareSparkBurst tinted(4, 0, 0, 0, 40, 60, 0, TWO_PI, 0xFF00FF00, 1.0, 2.0f);
    EXPECT_EQ(tinted.color, 0xFF00FF00u);
    spark = static_cast<SparkParticle*>(tinted.firstChild);
    // A given colour tints both the flash and the sparks, and the sparks switch to the first
    // sub-image.
    EXPECT_EQ(spark->pSkin, skin("spark:0"));
    EXPECT_EQ(spark->color, 0xFF00FF00u);

    tinted.tick(0.125, 0.125);
    // The flash of size 2 shrinks linearly over 0.25 s: 2 × (1 − 0.125 / 0.25) = 1.
    EXPECT_FLOAT_EQ(tinted.scale.x, 1.0f) << "half of the flash is gone after 0.125 s";
    tinted.tick(0.25, 0.125);
    EXPECT_EQ(tinted.scale.x, 0.0f);
    EXPECT_FALSE(tinted.bRemoved) << "the sparks are still flying";
    // Adding 0.25 counts the two ticks already made before lifetime() started its own clock.
    double life = lifetime(tinted, 0.0625) + 0.25;
    EXPECT_GT(life, 0.75);
    EXPECT_LE(life, 0.8125 + 1e-9);

    int before = device->draws;
    plain.render();
    // render() draws the children before the burst's own flash, so the last draw is the flash.
    EXPECT_EQ(device->draws - before, 5) << "four sparks, then the flash";
    // Only the low 24 bits are compared, since the flash's alpha is not checked here.
    EXPECT_EQ(device->lastDraw.firstVertex.color & 0xFFFFFFu, 0xFF4000u);
}

TEST_F(ParticlesTest, SparkTailCatchesItsHead)
{
    // The heading of π/2 sends the spark along y from (10, 0), over a distance of 100 at rate 1.
    SparkParticle spark(10, 0, 0, 100, 1.5707964f, 0xFFFFFFFF, 1.0, skin("spark:0"));
    EXPECT_EQ(spark.rotation.z, 1.5707964f);
    spark.tick(0.125, 0.125);
    // Head 100 (1 - 0.875^2); the tail has not started.
    EXPECT_NEAR(spark.position.x, 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(spark.position.y, 23.4375f);
    // Both scales follow the head-to-tail length of 23.4375: x as length / 16, the sprite's width,
    // and y as half of that.
    EXPECT_FLOAT_EQ(spark.scale.x, 23.4375f / 16);
    EXPECT_FLOAT_EQ(spark.scale.y, 23.4375f / 32);
    double t = 0.125;
    // Up to 0.75 s the spark lives, and its height never drops below 0.25.
    while (t < 0.74) {
        t += 0.0625;
        spark.tick(t, 0.0625);
        EXPECT_FALSE(spark.bRemoved) << t;
        EXPECT_GE(spark.scale.y, 0.25f);
    }
    // The tick at 0.8125 s removes it.
    spark.tick(0.8125, 0.0625);
    EXPECT_TRUE(spark.bRemoved);
}

TEST_F(ParticlesTest, FadingSpriteWaitsFadesAndGoes)
{
    FadingSprite sprite;
    sprite.pSkin = skin("glint:0");
    sprite.bSkipVisibility = true;
    sprite.delay = 0.5;
    sprite.duration = 1.0;
    // The spread over the ticks: 0.5 s of delay, then 1.0 s shown, faded in over 0.25 s and out
    // over the last 0.5 s.
    sprite.fadeInTime = 0.25;
    sprite.fadeOutTime = 0.5;
    sprite.updateVisual();
    struct Step {
        int alpha;
        bool bDrawn;
    };
    // Ticks of 0.125 s: the delay takes four of them in full.
    const Step steps[] = {{255, false}, {255, false}, {255, false}, {255, true},   {127, true},
                          {255, true},  {255, true},  {255, true},  {191, true},   {127, true},
                          {63, true},   {0, true}};
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        // The time argument is 0 each tick, so only dt moves the sprite through its phases.
        sprite.tick(0.0, 0.125);
        EXPECT_FALSE(sprite.bRemoved);
        // Fading out over 0.5 s truncates 255 × remaining / 0.5; for example 0.375 s left gives
        // 191.25 and so 191.
        EXPECT_EQ(static_cast<int>(sprite.color >> 24), s.alpha);
        int before = device->draws;
        sprite.render();
        // While the delay lasts, render() draws nothing.
        EXPECT_EQ(device->draws > before, s.bDrawn);
    }
    sprite.tick(0.0, 0.125);
    EXPECT_TRUE(sprite.bRemoved);

    // A tick that runs past the end gives alpha 0, not a wrapped one.
    FadingSprite late;
    late.duration = 1.0;
    late.fadeOutTime = 0.5;
    // 0.95 + 0.125 = 1.075 runs 0.075 s past the duration of 1.0.
    late.shownTime = 0.95;
    late.tick(0.0, 0.125);
    EXPECT_EQ(late.color >> 24, 0u);
}
