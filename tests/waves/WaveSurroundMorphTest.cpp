/*
 * Checks WaveSurroundMorph on zero-based waves 13 and 87, which are variants 0 and 1. Both
 * machines must hold the same census and the same essential flags per ring. The nine looping
 * tracks, a rectangle, an ellipse and a star for each ring, must match the points shapePoint
 * derives from RING_TABLE and the playfield half extents. Each enemy's sequencer must hold four
 * follow-track legs with the expected tracks, offsets and blends. ringOf selects a ring's enemies
 * by class, which differs by variant, with ring index 0 meaning ring 1. The last tests check that
 * the zoomed wave ends once its gunners are gone and that clearing every enemy ends each variant.
 */
#include "enemies/Barrier1.h"
#include "enemies/Barrier2.h"
#include "enemies/Barrier3.h"
#include "enemies/Chick.h"
#include "enemies/Vorlen.h"
#include "enemies/VorlenGunner.h"
#include "game/GameController.h"
#include "game/motion/MotionFollowTrack.h"
#include "game/motion/MotionSequencer.h"
#include "game/PathTrack.h"
#include "support/WaveObjects.h"
#include "support/WaveSessionFixture.h"
#include "text/TextIds.h"
#include "waves/WaveSurroundMorph.h"
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Zero-based index of campaign wave 14; MORPH_ZOOMED is wave 88.
constexpr int MORPH = 13;
constexpr int MORPH_ZOOMED = 87;
constexpr float PI = std::numbers::pi_v<float>;

struct Case {
    int wave;
    int variant;
    float zoom;
    WaveCensus census;
};

// Vorlens (gunners included), chicks, shells, anchors, limited, timed and
// plain groups, tracks, bubbles, barriers.
const Case CASES[] = {
    {MORPH, 0, 1.0f, {24, 32, 0, 0, 0, 0, 0, 9, 0, 8}},
    {MORPH_ZOOMED, 1, 1.5f, {32, 0, 0, 0, 0, 0, 0, 9, 0, 32}},
};

using Shape = WaveSurroundMorph::Shape;

class WaveSurroundMorphTest : public WaveSessionFixture {
protected:
    // Half extents of the playfield as the observing machine sees it.
    float halfWidth() const
    {
        FloatRect field = seen->getPlayfieldRect();
        return 0.5f * (field.x1 - field.x0);
    }
    float halfHeight() const
    {
        // y0 - y1, so the half height comes out positive when y0 is the top edge.
        FloatRect field = seen->getPlayfieldRect();
        return 0.5f * (field.y0 - field.y1);
    }
    // The ring's enemies in the order they were made: ring 1 is made first.
    static std::vector<Enemy*> ringOf(const NetRole& role, int ring, int variant)
    {
        std::vector<Enemy*> list;
        for (Enemy* enemy : objectsOf<Enemy>(role)) {
            // Variant 0 rings are chicks, Vorlens and Barrier1s; variant 1 rings are
            // VorlenGunners, Barrier2s and Barrier3s.
            bool bRing[3] = {
                variant == 0 ? dynamic_cast<Chick*>(enemy) != nullptr : dynamic_cast<VorlenGunner*>(enemy) != nullptr,
                variant == 0 ? dynamic_cast<Vorlen*>(enemy) != nullptr : dynamic_cast<Barrier2*>(enemy) != nullptr,
                variant == 0 ? dynamic_cast<Barrier1*>(enemy) != nullptr : dynamic_cast<Barrier3*>(enemy) != nullptr,
            };
            // The ring index must be 0, 1 or 2.
            if (bRing[ring])
                list.push_back(enemy);
        }
        return list;
    }
};

}

TEST_F(WaveSurroundMorphTest, EachVariantBuildsItsRingsAlikeOnServerAndClient)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.wave);
        ASSERT_STREQ(GameController::waveClassName(c.wave), "WaveSurroundMorph");
        ASSERT_EQ(GameController::waveVariant(c.wave), c.variant);
        startWave(c.wave);
        ASSERT_NE(seen->currentWave, nullptr);
        EXPECT_EQ(seen->currentWave->titleText, textid::WAVESURROUNDMORPH);
        EXPECT_TRUE(seen->currentWave->bCleanSweep);
        EXPECT_EQ(seen->currentWave->zoom, c.zoom);
        EXPECT_EQ(seen->zoom, c.zoom);
        WaveCensus census = censusAlikeOnBothMachines();
        EXPECT_EQ(census, c.census) << census.describe();
        for (int r = 0; r < 3; ++r) {
            int essential = 0;
            for (Enemy* enemy : ringOf(*client, r, c.variant))
                essential += enemy->bEssential;
            // Variant 0 expects rings 1 and 2 fully essential; variant 1 expects only its gunner
            // ring. Barrier rings count 0 in both.
            EXPECT_EQ(essential, r == 0 || (c.variant == 0 && r == 1) ? WaveSurroundMorph::RING_TABLE[r].enemies : 0)
                << "ring " << r + 1;
        }
        onServer([&] { gc->currentWave->rpc_local_finish(); });
        frame();
    }
}

// The three shapes of every ring on the field of the variant: the rectangle
// and the ellipse at k half extents, the star's outer points at R half
// heights and its inner ones at qR, tangents growing with the zoom.
TEST_F(WaveSurroundMorphTest, TheTracksAreTheRingsShapesOnTheFieldOfTheVariant)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.wave);
        startWave(c.wave);
        float hw = halfWidth();
        float hh = halfHeight();
        // The zoom scales the tangent lengths below.
        float s = c.zoom;
        std::vector<PathTrack*> made = objectsOf<PathTrack>(*server);
        std::vector<PathTrack*> tracks = objectsOf<PathTrack>(*client);
        // Three tracks per ring, ordered rectangle, ellipse, star within each ring.
        ASSERT_EQ(tracks.size(), 9u);
        for (int r = 0; r < 3; ++r) {
            const WaveSurroundMorph::Ring& ring = WaveSurroundMorph::RING_TABLE[r];
            PathTrack* rectangle = tracks[3 * r];
            PathTrack* ellipse = tracks[3 * r + 1];
            PathTrack* star = tracks[3 * r + 2];
            EXPECT_EQ(rectangle->style, 2);
            EXPECT_EQ(ellipse->style, 0);
            EXPECT_EQ(star->style, 0);
            for (PathTrack* track : {rectangle, ellipse, star}) {
                EXPECT_TRUE(track->bLooping);
                EXPECT_FLOAT_EQ(track->rate, ring.rate);
            }
            // The replicated paths must evaluate to exactly the server's points.
            EXPECT_EQ(made[3 * r]->path.evaluateFraction(0.3f), rectangle->path.evaluateFraction(0.3f));
            EXPECT_EQ(made[3 * r + 2]->path.evaluateFraction(0.7f), star->path.evaluateFraction(0.7f));
            // The rectangle starts at its corner (size·hw, size·hh) and the ellipse at (size·hw,
            // 0). A quarter of the way round, the ellipse is near the top, with loose bounds
            // because the fraction need not equal the angle.
            Vector3 corner = rectangle->path.evaluateFraction(0.0f);
            EXPECT_NEAR(corner.x, ring.size * hw, 0.01f);
            EXPECT_NEAR(corner.y, ring.size * hh, 0.01f);
            Vector3 right = ellipse->path.evaluateFraction(0.0f);
            EXPECT_NEAR(right.x, ring.size * hw, 0.01f);
            EXPECT_NEAR(right.y, 0.0f, 0.01f);
            Vector3 top = ellipse->path.evaluateFraction(0.25f);
            EXPECT_NEAR(top.x, 0.0f, 0.05f * hw);
            EXPECT_GT(top.y, 0.9f * ring.size * hh);
            // Even points are outer, at starRadius·hh, and odd points are inner, scaled by
            // starInner. The angle is 2πn/10 plus π/10 (0.31415927), wrapped by remainder into
            // (-π, π]; point 0 sits at 18°. The tangent length is r0·s/8.
            for (int n = 0; n < 10; ++n) {
                WaveSurroundMorph::TrackPoint p = WaveSurroundMorph::shapePoint(WaveSurroundMorph::STAR, ring, n, hw, hh, s);
                float r0 = std::hypot(p.point.x, p.point.y);
                EXPECT_NEAR(r0, (n % 2 == 0 ? 1.0f : ring.starInner) * ring.starRadius * hh, 0.01f);
                EXPECT_NEAR(std::atan2(p.point.y, p.point.x), std::remainder(2.0f * PI * n / 10 + 0.31415927f, 2.0f * PI),
                            1e-4f);
                EXPECT_NEAR(std::hypot(p.tangent.x, p.tangent.y), r0 * s / 8.0f, 0.01f);
            }
            // With s = 1.5, these tangents come to 300 and -225.
            EXPECT_NEAR(WaveSurroundMorph::shapePoint(WaveSurroundMorph::RECTANGLE, ring, 2, hw, hh, s).tangent.x,
                        200.0f * s, 1e-3f);
            EXPECT_NEAR(WaveSurroundMorph::shapePoint(WaveSurroundMorph::ELLIPSE, ring, 1, hw, hh, s).tangent.x,
                        -150.0f * s, 1e-3f);
        }
        onServer([&] { gc->currentWave->rpc_local_finish(); });
        frame();
    }
}

// Enemy i of a ring starts 1.5 half extents out an eighth of a turn past
// its place, then runs ellipse, star, rectangle, star, 4 s each, blending
// linearly over the whole 4 s; on the ellipse it runs an eighth ahead.
TEST_F(WaveSurroundMorphTest, EveryEnemyFliesInAndLoopsThroughTheFourShapes)
{
    startWave(MORPH);
    std::vector<PathTrack*> tracks = objectsOf<PathTrack>(*client);
    ASSERT_EQ(tracks.size(), 9u);
    for (int r = 0; r < 3; ++r) {
        std::vector<Enemy*> ring = ringOf(*client, r, 0);
        int n = WaveSurroundMorph::RING_TABLE[r].enemies;
        ASSERT_EQ(static_cast<int>(ring.size()), n);
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE("ring " + std::to_string(r + 1) + ", enemy " + std::to_string(i));
            MotionSequencer* sequencer = ring[i]->getMotionSequencer();
            std::vector<MotionFollowTrack*> legs = childrenOf<MotionFollowTrack>(sequencer);
            ASSERT_EQ(legs.size(), 4u);
            // Enemy i's place on the loop; with 32 enemies, enemy 8 sits at 0.25 and its ellipse
            // leg at 0.375.
            float t = static_cast<float>(i) / n;
            // The legs run ellipse, star, rectangle, star.
            PathTrack* expected[4] = {tracks[3 * r + 1], tracks[3 * r + 2], tracks[3 * r], tracks[3 * r + 2]};
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(legs[k]->getTrack(), expected[k]) << "leg " << k;
                EXPECT_FLOAT_EQ(legs[k]->offset, k == 0 ? t + 0.125f : t);
                EXPECT_EQ(legs[k]->blendEasing, 1);
                // A blend rate of 0.25 per second blends fully over the 4 s duration of a leg.
                EXPECT_FLOAT_EQ(legs[k]->blendRate, 0.25f);
                EXPECT_EQ(legs[k]->duration, 4.0);
            }
            EXPECT_EQ(sequencer->repeatMode, 2);
            // Ring 1 expects heading mode 1, and the other rings expect 5.
            EXPECT_EQ(sequencer->headingMode, r == 0 ? 1 : r == 1 ? 5 : 5);
        }
    }
    // Just before the ellipse has fully blended in, every chick of ring 1 that
    // has not met the ship is on the ellipse at its own offset, an eighth of
    // the loop ahead of its place on the other shapes.
    auto ellipseLegOf = [](Enemy* chick) {
        // While the ellipse blends in, the next segment is the ellipse leg; the checks below
        // assert this.
        return dynamic_cast<MotionFollowTrack*>(chick->getMotionSequencer()->getNext());
    };
    ASSERT_TRUE(runUntil(
        [&] {
            std::vector<Chick*> alive = objectsOf<Chick>(*client);
            MotionFollowTrack* leg = alive.empty() ? nullptr : ellipseLegOf(alive.front());
            // Stops once no chick remains or the first chick's blend weight reaches 0.985, within
            // five seconds.
            return !leg || leg->blendWeight >= 0.985f;
        },
        64 * 5));
    PathTrack* ellipse = tracks[1];
    std::vector<Chick*> chicks = objectsOf<Chick>(*client);
    // More than 24 of the 32 chicks must still be alive.
    EXPECT_GT(chicks.size(), 24u);
    for (Chick* chick : chicks) {
        MotionFollowTrack* leg = ellipseLegOf(chick);
        ASSERT_NE(leg, nullptr);
        ASSERT_EQ(leg->getTrack(), ellipse);
        // The unblended remainder of 0.015 and the frame's travel are covered by the tolerance of
        // 12.
        Vector3 on = ellipse->evaluate(leg->offset);
        EXPECT_NEAR(chick->position.x, on.x, 12.0f) << leg->offset;
        EXPECT_NEAR(chick->position.y, on.y, 12.0f) << leg->offset;
    }
}

// In wave 88 the 32 gunners alone keep the wave running: once they are gone
// the wave ends with every barrier still circling.
TEST_F(WaveSurroundMorphTest, TheBarriersNeverKeepTheZoomedWaveRunning)
{
    startWave(MORPH_ZOOMED);
    // For up to three seconds while the wave lasts, every living gunner takes overwhelming damage
    // on the server each frame.
    for (int f = 0; f < 64 * 3 && gc->wave == MORPH_ZOOMED; ++f) {
        onServer([&] {
            for (VorlenGunner* gunner : objectsOf<VorlenGunner>(*server))
                if (!gunner->bRemoved && gunner->hitPoints > 0)
                    gunner->damage(nullptr, 100000, 0, gunner->position.x, gunner->position.y, 0.0f, nullptr);
        });
        frame();
    }
    // Removed gunners must have left the server's object map.
    EXPECT_EQ(objectsOf<VorlenGunner>(*server).size(), 0u);
    // Up to thirty seconds for the wave to advance with only barriers left.
    ASSERT_TRUE(runUntil([&] { return gc->wave != MORPH_ZOOMED; }, 64 * 30)) << "the barriers leave by themselves";
    EXPECT_EQ(gc->wave, MORPH_ZOOMED + 1);
}

TEST_F(WaveSurroundMorphTest, HittingEveryEnemyInPlayEndsEachVariant)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.wave);
        startWave(c.wave);
        soakUntilTheWaveEnds(c.wave);
    }
}
