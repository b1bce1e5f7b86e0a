#include "enemies/Astronaut.h"
#include "enemies/Barrier3.h"
#include "enemies/Bomb.h"
#include "enemies/Chick.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/UfoPilotB.h"
#include "enemies/UfoPilotC.h"
#include "enemies/Vorlen.h"
#include "game/GameController.h"
#include "game/motion/MotionSpin.h"
#include "support/WaveObjects.h"
#include "support/WaveSessionFixture.h"
#include "text/TextIds.h"
#include "waves/WaveRecursiveBall.h"
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int BUNDLE = 23;
constexpr int BUNDLE_ZOOMED = 81;
constexpr float PI = std::numbers::pi_v<float>;
// Units a ring member may trail its place by while the bundle moves.
constexpr float LAG = 6.0f;

struct Case {
    int wave;
    int variant;
    float zoom;
    int astronauts;
    WaveCensus census;
};

// Vorlens, chicks, shells, anchors, limited, timed and plain groups, tracks,
// bubbles, barriers, fences, feathers, bombs, droids, food bubbles, saucers.
const Case CASES[] = {
    {BUNDLE, 0, 1.0f, 0, {12, 36, 0, 0, 0, 0, 34, 0, 0, 0, 0, 0, 1, 0, 0, 4}},
    {BUNDLE_ZOOMED, 1, 1.5f, 1, {0, 60, 0, 0, 0, 0, 52, 0, 0, 5, 0, 0, 0, 0, 0, 20, 0, 0, 1}},
};

class WaveRecursiveBallTest : public WaveSessionFixture {
protected:
    // The centre piece of a bundle group: its first member that is no group.
    static Enemy* centreOf(EnemyGroup* bundle)
    {
        for (Enemy* member : childrenOf<Enemy>(bundle))
            if (!dynamic_cast<EnemyGroup*>(member))
                return member;
        return nullptr;
    }
    // The group that turns round a bundle's centre: its one member group.
    static EnemyGroup* spinnerOf(EnemyGroup* bundle)
    {
        std::vector<EnemyGroup*> groups = childrenOf<EnemyGroup>(bundle);
        return groups.size() == 1 ? groups.front() : nullptr;
    }
    // The ring of bundles round a bundle: the members of its spinner.
    static std::vector<EnemyGroup*> ringOf(EnemyGroup* bundle) { return childrenOf<EnemyGroup>(spinnerOf(bundle)); }
    static float distance(const Enemy* a, const Enemy* b)
    {
        return std::hypot(a->position.x - b->position.x, a->position.y - b->position.y);
    }
    static float angleFrom(const Enemy* centre, const Enemy* other)
    {
        return std::atan2(other->position.y - centre->position.y, other->position.x - centre->position.x);
    }
};

}

TEST_F(WaveRecursiveBallTest, EachVariantBuildsItsBundleAlikeOnServerAndClient)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.wave);
        ASSERT_STREQ(GameController::waveClassName(c.wave), "WaveRecursiveBall");
        ASSERT_EQ(GameController::waveVariant(c.wave), c.variant);
        startWave(c.wave);
        ASSERT_NE(seen->currentWave, nullptr);
        EXPECT_EQ(seen->currentWave->titleText, textid::WAVERECURSIVEBALL);
        EXPECT_TRUE(seen->currentWave->bCleanSweep);
        EXPECT_EQ(seen->currentWave->zoom, c.zoom);
        WaveCensus census = censusAlikeOnBothMachines();
        EXPECT_EQ(census, c.census) << census.describe();
        EXPECT_EQ(static_cast<int>(objectsOf<Astronaut>(*server).size()), c.astronauts);
        EXPECT_EQ(objectsOf<Astronaut>(*client).size(), objectsOf<Astronaut>(*server).size());
        EXPECT_EQ(census.chicks + census.vorlens + census.saucers + census.barriers + census.bombs + c.astronauts,
                  WaveRecursiveBall::enemies(c.variant));
        for (Barrier3* block : objectsOf<Barrier3>(*client))
            EXPECT_FALSE(block->bEssential);
        for (Bomb* bomb : objectsOf<Bomb>(*server))
            EXPECT_EQ(bomb->blastRadius, 300.0f);
        EXPECT_EQ(objectsOf<UfoPilotB>(*client).size(), c.variant == 0 ? 4u : 0u);
        EXPECT_EQ(objectsOf<UfoPilotC>(*client).size(), c.variant == 0 ? 0u : 20u);
        onServer([&] { gc->currentWave->rpc_local_finish(); });
        frame();
    }
}

// The rings stand at 150, 75 and 45 units (times the zoom) round their
// centres, evenly spaced, member 0 of every ring starting on the +x side of
// its centre; later they turn at +0.5, -1 and +1.5 radians a second, each
// relative to the ring above.
TEST_F(WaveRecursiveBallTest, RingsStandRoundTheirCentresAndTurnEachTheOtherWay)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.wave);
        onServer([&] {
            gc->rpc_local_setWave(c.wave);
            gc->gotoState(GameController::STATE_WAVE_START, 0.0);
        });
        ASSERT_TRUE(runUntil([&] { return !objectsOf<Chick>(*server).empty(); }, 64 * 10));
        frame();
        frame();
        // Each level rides a frame behind the one above while the bundle drops.
        float s = c.zoom;
        std::vector<EnemyGroup*> all = objectsOf<EnemyGroup>(*client, true);
        EnemyGroup* ball = all.front();
        Enemy* middle = centreOf(ball);
        ASSERT_NE(middle, nullptr);
        EXPECT_EQ(dynamic_cast<Bomb*>(middle) != nullptr, c.variant == 0);
        std::vector<EnemyGroup*> subs = ringOf(ball);
        ASSERT_EQ(static_cast<int>(subs.size()), WaveRecursiveBall::subBundles(c.variant));
        for (size_t k = 0; k < subs.size(); ++k) {
            SCOPED_TRACE("sub-bundle " + std::to_string(k));
            Enemy* subCentre = centreOf(subs[k]);
            ASSERT_NE(subCentre, nullptr);
            EXPECT_NEAR(distance(middle, subCentre), 150.0f * s, LAG);
            float expectedAngle = 2.0f * PI * k / subs.size();
            EXPECT_NEAR(std::remainder(angleFrom(middle, subCentre) - expectedAngle, 2.0f * PI), 0.0f, 0.1f);
            std::vector<EnemyGroup*> smalls = ringOf(subs[k]);
            ASSERT_EQ(static_cast<int>(smalls.size()), WaveRecursiveBall::smallBundles(c.variant));
            for (size_t m = 0; m < smalls.size(); ++m) {
                Enemy* smallCentre = centreOf(smalls[m]);
                ASSERT_NE(smallCentre, nullptr);
                EXPECT_NEAR(distance(subCentre, smallCentre), 75.0f * s, LAG);
                float spaced = 2.0f * PI * m / smalls.size();
                EXPECT_NEAR(std::remainder(angleFrom(subCentre, smallCentre) - spaced, 2.0f * PI), 0.0f, 0.1f) << m;
                std::vector<Chick*> chicks = childrenOf<Chick>(spinnerOf(smalls[m]));
                ASSERT_EQ(chicks.size(), 3u);
                for (int q = 0; q < 3; ++q) {
                    EXPECT_NEAR(distance(smallCentre, chicks[q]), 45.0f * s, LAG);
                    float chickAngle = 2.0f * PI * q / 3;
                    EXPECT_NEAR(std::remainder(angleFrom(smallCentre, chicks[q]) - chickAngle, 2.0f * PI), 0.0f, 0.15f);
                }
            }
        }
        // Two seconds on: the first ring has turned +1 rad, the second -1 in
        // all (its -2 on top of the first ring's +1), the third +2.
        Enemy* sub0 = centreOf(subs[0]);
        EnemyGroup* small0 = ringOf(subs[0])[0];
        Enemy* small0Centre = centreOf(small0);
        Chick* chick0 = childrenOf<Chick>(spinnerOf(small0))[0];
        float a1 = angleFrom(middle, sub0), a2 = angleFrom(sub0, small0Centre), a3 = angleFrom(small0Centre, chick0);
        for (int f = 0; f < 128; ++f)
            frame();
        EXPECT_NEAR(std::remainder(angleFrom(middle, sub0) - a1 - 1.0f, 2.0f * PI), 0.0f, 0.05f);
        EXPECT_NEAR(std::remainder(angleFrom(sub0, small0Centre) - a2 + 1.0f, 2.0f * PI), 0.0f, 0.05f);
        EXPECT_NEAR(std::remainder(angleFrom(small0Centre, chick0) - a3 - 2.0f, 2.0f * PI), 0.0f, 0.2f)
            << "the chick trails its moving centre by a few units";
        onServer([&] { gc->currentWave->rpc_local_finish(); });
        frame();
    }
}

// The bundle drops in from above the top edge and then circles a loop in
// the upper half of the field, 100 (times the zoom) to either side.
TEST_F(WaveRecursiveBallTest, TheBundleDropsInAndCirclesInTheUpperHalf)
{
    startWave(BUNDLE);
    EnemyGroup* ball = objectsOf<EnemyGroup>(*client, true).front();
    float hh = 0.5f * (seen->getPlayfieldRect().y0 - seen->getPlayfieldRect().y1);
    EXPECT_GT(ball->position.y, 1.2f * hh);
    float lowest = 1e9f, highest = -1e9f, left = 1e9f, right = -1e9f;
    for (int f = 0; f < 64 * 20; ++f) {
        frame();
        if (f < 64 * 3)
            continue;
        lowest = std::min(lowest, ball->position.y);
        highest = std::max(highest, ball->position.y);
        left = std::min(left, ball->position.x);
        right = std::max(right, ball->position.x);
    }
    EXPECT_GT(lowest, 0.0f);
    EXPECT_LT(highest, hh);
    EXPECT_NEAR(right, 100.0f, 10.0f);
    EXPECT_NEAR(left, -100.0f, 10.0f);
}

// Shooting the bomb blasts the bundle round it: every enemy of it is within
// the blast's 300 units.
TEST_F(WaveRecursiveBallTest, ShootingTheBombBlastsTheWholeBundle)
{
    startWave(BUNDLE);
    for (int f = 0; f < 64 * 3; ++f)
        frame();
    Bomb* bomb = objectsOf<Bomb>(*server).front();
    for (Enemy* enemy : objectsOf<Enemy>(*server))
        if (!dynamic_cast<EnemyGroup*>(enemy) && enemy != bomb) {
            EXPECT_LE(distance(bomb, enemy), 271.0f);
        }
    onServer([&] { bomb->damage(nullptr, 100, 0, bomb->position.x, bomb->position.y, 0.0f, nullptr); });
    EXPECT_TRUE(runUntil([&] { return objectsOf<Chick>(*server).size() < 36; }, 64 * 2)) << "the blast reaches them";
}

TEST_F(WaveRecursiveBallTest, HittingEveryEnemyInPlayEndsEachVariant)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.wave);
        startWave(c.wave);
        soakUntilTheWaveEnds(c.wave);
    }
}
