/*
 * Tests the galaxy's twinkles. The first tick only schedules a glint. Over ten seconds of 0.05 s
 * ticks, at most one glint may appear per tick, each inside a ±1200 by ±900 area with an alpha of
 * at least 128. A lone GalaxyGlint is then ticked to check its growth, spin and removal.
 */
#include "effects/Galaxy.h"
#include "effects/GalaxyGlint.h"
#include "support/SceneFixture.h"
#include <cmath>
#include <vector>

class GalaxyTest : public SceneFixture {};

TEST_F(GalaxyTest, GlintsTwinkleAtMostOneATickWithinThreeScreens)
{
    Galaxy galaxy;
    galaxy.tick(0.05, 0.05);
    EXPECT_TRUE(liveChildren<GalaxyGlint>(galaxy).empty()) << "the first tick only schedules";
    // The first tick, at 0.05 s, schedules the next glint 0.1 to 0.5 s later, which gives the 0.15
    // to 0.55 window.
    double scheduled = galaxy.nextGlintTime;
    EXPECT_GE(scheduled, 0.15);
    EXPECT_LE(scheduled, 0.55);

    size_t made = 0;
    for (int i = 2; i <= 200; ++i) {
        size_t before = liveChildren<GalaxyGlint>(galaxy).size();
        galaxy.tick(0.05 * i, 0.05);
        auto glints = liveChildren<GalaxyGlint>(galaxy);
        if (glints.size() > before)
            ++made;
        EXPECT_LE(glints.size(), before + 1);
        for (GalaxyGlint* g : glints) {
            EXPECT_LE(std::fabs(g->position.x), 1200.0f);
            EXPECT_LE(std::fabs(g->position.y), 900.0f);
            EXPECT_GE(g->color >> 24, 128u);
        }
    }
    EXPECT_GE(made, 18u) << "one every 0.1 to 0.5 s over ten seconds";
    EXPECT_LE(made, 100u);

    // With a rate of 0.5, one second is half of the glint's life: it has reached full size and
    // turned 2.5 rad. A second tick of one second ends it.
    GalaxyGlint glint(0.0f, 0.0f, 0.0f);
    glint.rate = 0.5f;
    glint.tick(0.0, 1.0);
    EXPECT_FLOAT_EQ(glint.scale.x, 1.0f) << "full size half way";
    EXPECT_FLOAT_EQ(glint.rotation.z, 2.5f);
    glint.tick(0.0, 1.0);
    EXPECT_TRUE(glint.bRemoved);
}
