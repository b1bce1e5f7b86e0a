/*
 * Tests ExhaustSpaceship through the public fields that setThrust, colorizeExhaust and tick leave
 * behind, on a scene fixture that supplies the sprites and the global settings. The first test
 * walks a table of thrust inputs. The second picks a flame frame and colour, then ticks once at
 * the peak of the flicker. The third ticks the exhaust for long stretches and checks when its
 * spray particles become visible, which depends on the detail level and on the particles' lives
 * running out.
 */
#include "app/Global.h"
#include "effects/ExhaustSpaceship.h"
#include "render/ParticleSprites.h"
#include "render/Skin.h"
#include "support/SceneFixture.h"
#include <cmath>

class ExhaustSpaceshipTest : public SceneFixture {};

TEST_F(ExhaustSpaceshipTest, ThrustSetsLengthWidthAndSpray)
{
    struct Case {
        float length;
        float strength;
        float wantLength;
        float wantWidth;
        float wantSpray;
    };
    // The cases show the length growing only once strength passes 1: at 0.5 and 1.0 it stays at
    // 20, and at 2.0 it doubles to 40. The width equals the strength, and the spray distance is
    // 100 times the strength.
    const Case cases[] = {
        {20.0f, 0.5f, 20.0f, 0.5f, 50.0f},
        {20.0f, 1.0f, 20.0f, 1.0f, 100.0f},
        {20.0f, 2.0f, 40.0f, 2.0f, 200.0f},
    };
    ExhaustSpaceship exhaust;
    for (const Case& c : cases) {
        exhaust.setThrust(c.length, c.strength);
        EXPECT_FLOAT_EQ(exhaust.length, c.wantLength) << c.strength;
        EXPECT_FLOAT_EQ(exhaust.widthScale, c.wantWidth) << c.strength;
        EXPECT_FLOAT_EQ(exhaust.sprayDistance, c.wantSpray) << c.strength;
        // lengthScale is the length divided by the current skin's height, so it changes with the
        // frame that pSkin holds.
        EXPECT_FLOAT_EQ(exhaust.lengthScale, c.wantLength / exhaust.pSkin->height) << c.strength;
    }
}

TEST_F(ExhaustSpaceshipTest, ColourFrameAndFlickerCap)
{
    ExhaustSpaceship exhaust;
    exhaust.colorizeExhaust(3, 0xFF000000);
    EXPECT_EQ(exhaust.pSkin, ParticleSprites::subImage("exhaustSpaceship", 3));
    for (const auto& p : exhaust.particles)
        EXPECT_EQ(p.color, 0xFF3F3F3Fu) << "a quarter of the way to white, fractions dropped";

    exhaust.setThrust(16.0f, 3.0f);
    const double peak = std::acos(-1.0) / 128.0; // sin(64 t) = 1
    exhaust.tick(peak, 0.0);
    // At strength 3 the capped flicker gives an x scale of 3 × 1.25 = 3.75. The y scale is
    // lengthScale divided by 1 + 0.25², which is 1.0625.
    EXPECT_NEAR(exhaust.scale.x, 3.0f * 1.25f, 1e-4) << "the flicker is capped at a quarter";
    EXPECT_NEAR(exhaust.scale.y, exhaust.lengthScale / (1.0f + 0.25f * 0.25f), 1e-4);
}

TEST_F(ExhaustSpaceshipTest, SprayAppearsAsTheFirstLivesRunOutAndOnlyInHighDetail)
{
    ExhaustSpaceship exhaust;
    for (const auto& p : exhaust.particles)
        EXPECT_TRUE(p.bDontDraw) << "a new exhaust shows no spray";
    global->settings.detailLevel = 0;
    // 100 ticks of 0.01 s, about one second, at detail level 0.
    for (int i = 0; i < 100; ++i)
        exhaust.tick(0.01 * i, 0.01);
    for (const auto& p : exhaust.particles)
        EXPECT_TRUE(p.bDontDraw) << "no spray in low detail";

    global->settings.detailLevel = 1;
    // The flame points along x from x = 100, so "backwards" means towards smaller x and each spray
    // starts near 100.
    exhaust.rotation.z = 0.0f;
    exhaust.position = {100.0f, 0.0f, 0.0f};
    // 78 ticks of 0.01 s reach 0.77 s, just past 1 / 1.3 ≈ 0.769 s.
    for (int i = 0; i < 78; ++i)
        exhaust.tick(0.01 * i, 0.01);
    for (const auto& p : exhaust.particles) {
        EXPECT_FALSE(p.bDontDraw) << "every life has run out within 1 / 1.3 s";
        EXPECT_LT(p.end.x, p.start.x) << "the spray flies backwards";
        EXPECT_NEAR(p.start.x, 100.0f, 1.0f) << "from the flame's root";
        EXPECT_NEAR(std::hypot(p.end.x - p.start.x, p.end.y - p.start.y), exhaust.sprayDistance, 1e-3);
    }
}
