/*
 * Checks the backdrop effects: light shards, portals and their particles, a sun and its corona,
 * and a supernova planet. Each effect is built under the effect fixture's view and stepped with
 * tick or the fixture's run. The tests then read its scale, colour alpha, rotation and child count
 * against hand-worked values.
 */
#include "effects/EffectFixture.h"
#include "effects/LightShard.h"
#include "effects/Portal.h"
#include "effects/PortalParticle.h"
#include "effects/Sun.h"
#include "render/Camera.h"
#include "effects/SupernovaPlanet.h"
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}

using BackdropTest = EffectFixture;

TEST_F(BackdropTest, LightShardGrowsAndFades)
{
    struct Case {
        double t;
        int alpha;
        float length;
        bool bRemoved;
    };
    // The shard has a 2.0 length scale and a 1 s life. Its length grows as 2 x t, for example 0.5
    // at 0.25 s. Alpha rises over the first quarter second, holds at 255 until 0.75 s and falls
    // over the last quarter. Past 1 s the shard is removed.
    const Case cases[] = {
        {0.125, 127, 0.25f, false}, {0.25, 255, 0.5f, false}, {0.5, 255, 1.0f, false},
        {0.75, 255, 1.5f, false},   {0.875, 127, 1.75f, false}, {1.01, 0, 2.02f, true},
    };
    LightShard shard(0, 0, 0, 2.0f, 1.0);
    double now = 0.0;
    for (const Case& c : cases) {
        // tick takes the absolute time and the time since the previous case, so the cases must
        // stay in increasing order.
        shard.tick(c.t, c.t - now);
        now = c.t;
        EXPECT_NEAR(alphaOf(shard.color), c.alpha, 1) << c.t;
        EXPECT_NEAR(shard.scale.x, c.length, 1e-4) << c.t;
        // The thickness peaks at mid-life. At progress 0.5 it is 2 x 0.5 x sin(pi/2) = 1.
        EXPECT_NEAR(shard.scale.y, 2.0f * shard.progress * std::sin(PI * shard.progress), 1e-4);
        EXPECT_EQ(shard.bRemoved, c.bRemoved) << c.t;
    }
}

TEST_F(BackdropTest, PortalOpensDrawingDarknessInAndCloses)
{
    // The number of streaks wanted while opening is 1 at 0 s, 9 at 1 s and 25 at 2 s, and stays 25
    // from then on.
    EXPECT_EQ(Portal::wantedWhileOpening(0.0), 1);
    EXPECT_EQ(Portal::wantedWhileOpening(1.0), 9);
    EXPECT_EQ(Portal::wantedWhileOpening(2.0), 25);
    EXPECT_EQ(Portal::wantedWhileOpening(9.0), 25);

    // This portal has a full size of 2, so after one second of opening its scale of about 1 is
    // half open.
    auto* portal = new Portal(0, 0, 0, 2.0f, 0xFFFFFFFF, false);
    view->addChild(portal);
    run(*portal, 0.0, 1.0);
    EXPECT_NEAR(portal->scale.x, 1.0f, 0.02f) << "half open after a second";
    EXPECT_GT(portal->countChildren(), 0);
    EXPECT_LE(portal->countChildren(), 9);
    auto* particle = static_cast<PortalParticle*>(portal->firstChild);
    // The streaks have a colour of 0x80000000: half-alpha black.
    EXPECT_EQ(particle->color, 0x80000000u);
    portal->setState(Portal::STATE_OPEN);
    run(*portal, 1.0, 3.0);
    EXPECT_FLOAT_EQ(portal->scale.x, 2.0f);
    EXPECT_LE(portal->countChildren(), 25);
    portal->setState(Portal::STATE_CLOSING);
    run(*portal, 3.0, 5.0);
    EXPECT_NEAR(portal->scale.x, 0.0f, 0.02f);
    run(*portal, 5.0, 6.0);
    EXPECT_EQ(portal->scale.x, 0.0f);
    EXPECT_EQ(portal->countChildren(), 0) << "no new streaks while closing";
    // Six seconds of opening, open and closing turn the portal to -6 about z, that is, -1 per
    // second.
    EXPECT_NEAR(portal->rotation.z, -6.0f, 1e-3);
}

// The portal turns about its vertical axis with its place across the view.
TEST_F(BackdropTest, PortalTiltFollowsItsPlaceOnScreen)
{
    FloatRect r = view->pCamera->getVisibleRect(0.0f);
    struct Case {
        float x;
        bool bFlip;
        float tilt;
    };
    // An unflipped portal at the view's left edge has no tilt, and one at the right edge is tilted
    // pi/2. Flipping negates the tilt: -pi/4 at the centre and -pi/2 at the left edge.
    const Case cases[] = {{r.x0, false, 0.0f}, {r.x1, false, PI / 2}, {0.5f * (r.x0 + r.x1), true, -PI / 4},
                          {r.x0, true, -PI / 2}};
    for (const Case& c : cases) {
        auto* portal = new Portal(c.x, 0, 0, 1.0f, 0xFFFFFFFF, c.bFlip);
        view->addChild(portal);
        // One tick is needed before the tilt is set from the portal's place.
        portal->tick(0.1, 0.1);
        EXPECT_NEAR(portal->rotation.y, c.tilt, 1e-4) << c.x;
        EXPECT_EQ(portal->rotation.x, 0.0f);
    }
}

TEST_F(BackdropTest, SunAndPlanetAnimateTheirCoronas)
{
    Sun sun(10, 20, 0, 1.5f, 0xFFFFFF80, "godcorona2:0", 3.0f, 0xFFFF8000);
    EXPECT_EQ(sun.corona.color, 0xFFFF8000u);
    EXPECT_EQ(sun.corona.position, (Vector3{10, 20, 0}));
    EXPECT_EQ(sun.scale.x, 1.5f);
    sun.tick(1.0, 1.0);
    // A sun's tick advances its corona but not its own state time.
    EXPECT_EQ(sun.timeInState, 0.0) << "only the corona runs";

    auto* planet = new SupernovaPlanet(5, 5, 0);
    view->addChild(planet);
    planet->spawnLightShard(2.0f);
    planet->spawnLightShard(2.0f);
    // The two new shards join one child the planet already had. After 1.1 s, one shard lifetime,
    // only that child remains.
    EXPECT_EQ(planet->countChildren(), 3);
    auto* shard = static_cast<LightShard*>(planet->lastChild);
    EXPECT_EQ(shard->color, 0xFFFF8000u);
    EXPECT_EQ(shard->position, (Vector3{5, 5, 0}));
    run(*planet, 0.0, 1.1);
    EXPECT_EQ(planet->countChildren(), 1) << "the shafts are gone after a second";
}
