/*
 * Runs the mid-campaign waves on a server and a client through MidPlanetWaveFixture, where `gc`
 * drives the game and `seen` is the controller whose wave the checks read. Each row of CASES ties
 * a campaign index to its wave class, variant, title, clean-sweep flag, zoom and the WaveCensus
 * both machines must count once the wave is built. Further tests look at the motion queued on the
 * shoot-and-scoot saucers, their timed release, the formation an unnamed variant falls back to,
 * the safe-zone sign during the title, and whether hitting every enemy ends each wave. The waves
 * share one fixture, so most loops call finishWave before the next wave starts.
 */
#include "effects/SafeZoneSign.h"
#include "enemies/Bomb.h"
#include "enemies/Football.h"
#include "enemies/UfoPilotA.h"
#include "enemies/Vorlen.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameController.h"
#include "game/motion/MotionLinear.h"
#include "game/motion/MotionSequencer.h"
#include "game/motion/MotionShoot.h"
#include "text/TextIds.h"
#include "waves/MidPlanetWaveFixture.h"
#include "waves/Wave.h"
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

// One row of the table below; `census` is compared with WaveCensus equality, and describe() prints
// it when the comparison fails.
struct Case {
    int wave;
    const char* className;
    int variant;
    int title;
    bool bCleanSweep;
    float zoom;
    WaveCensus census;
};

// By campaign index (one less than the wave's number): what each wave
// builds on both machines, its title, clean-sweep flag and zoom.
const Case CASES[] = {
    {44, "WaveShootAndScoot", 0, textid::WAVESHOOTANDSCOOT, true, 1.0f, {.timed = 1, .saucers = 12}},
    {83, "WaveShootAndScoot", 1, textid::WAVESHOOTANDSCOOT, true, 1.5f, {.timed = 1, .saucers = 16}},
    {45, "WaveVendingRows", 0, textid::WAVEVENDINGROWS, true, 1.0f,
     {.vorlens = 30, .chicks = 15, .shells = 20, .anchors = 1, .limited = 5, .tracks = 5, .barriers = 15}},
    {106, "WaveVendingRows", 1, textid::WAVEVENDINGROWS, true, 1.0f,
     {.vorlens = 30, .shells = 20, .anchors = 1, .limited = 5, .tracks = 5, .barriers = 15, .saucers = 15}},
    {46, "WaveRecursiveSquare", 0, textid::WAVERECURSIVESQUARE, false, 1.0f,
     {.vorlens = 64, .anchors = 21, .bombs = 1}},
    {107, "WaveRecursiveSquare", 1, textid::WAVERECURSIVESQUARE, false, 1.0f,
     {.vorlens = 64, .anchors = 21, .bombs = 1}},
    {47, "WaveSurroundFences", 0, textid::WAVESURROUNDFENCES, false, 1.0f,
     {.vorlens = 8, .chicks = 2, .limited = 1, .plainGroups = 25, .tracks = 1, .fences = 19, .saucers = 10}},
    {51, "WaveRoulette", 0, textid::WAVEROULETTE, true, 1.0f,
     {.vorlens = 40, .anchors = 1, .limited = 1, .timed = 3, .plainGroups = 1, .barriers = 50, .bombs = 3}},
    {112, "WaveRoulette", 1, textid::WAVEROULETTE, true, 1.0f,
     {.vorlens = 5, .anchors = 1, .limited = 1, .timed = 3, .plainGroups = 1, .barriers = 50, .bombs = 3,
      .astronauts = 5}},
    {55, "WaveSurroundFootball", 0, textid::WAVESURROUNDFOOTBALL, true, 1.0f,
     {.vorlens = 32, .tracks = 2, .barriers = 16, .footballs = 1}},
    {111, "WaveSurroundFootball", 1, textid::WAVESURROUNDFOOTBALL, true, 1.0f,
     {.vorlens = 32, .tracks = 2, .barriers = 16, .footballs = 2}},
};

using WaveMidPlanetsTest = MidPlanetWaveFixture;

}

TEST_F(WaveMidPlanetsTest, EachWaveBuildsItsCensusAlikeOnServerAndClient)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.className + std::string(" ") + std::to_string(c.variant));
        // The static lookup is checked before anything is built, so a wrong table entry fails here
        // rather than as a census mismatch later.
        ASSERT_STREQ(GameController::waveClassName(c.wave), c.className);
        ASSERT_EQ(GameController::waveVariant(c.wave), c.variant);
        startWave(c.wave);
        ASSERT_NE(seen->currentWave, nullptr);
        EXPECT_STREQ(seen->currentWave->getClass()->codeName, c.className);
        EXPECT_EQ(seen->currentWave->titleText, c.title);
        EXPECT_EQ(seen->currentWave->bCleanSweep, c.bCleanSweep);
        // The zoom is read from both the `seen` wave and `gc`'s wave, so both controllers must
        // apply the same zoom.
        EXPECT_EQ(seen->currentWave->zoom, c.zoom);
        EXPECT_EQ(gc->currentWave->zoom, c.zoom);
        WaveCensus census = censusAlikeOnBothMachines();
        EXPECT_EQ(census, c.census) << census.describe();
        // Ends the wave so the next row starts from an empty field.
        finishWave();
    }
}

// Each saucer enters just outside one side edge, stops over a point of the
// field's band on its own side (up to 0.2 half widths past the middle), shows
// its warning, fires and leaves straight back out the same side at the same
// speed; wave 84 measures all this on the field zoomed to 1.5.
TEST_F(WaveMidPlanetsTest, SaucersStopOverTheirOwnSideAndLeaveTheWayTheyCame)
{
    // Keeps wave 44's half width so wave 83 can be measured against it; the loop must run 44 first
    // for this to be set.
    float unzoomed = 0.0f;
    for (int wave : {44, 83}) {
        SCOPED_TRACE(wave);
        startWave(wave);
        FloatRect field = gc->getPlayfieldRect();
        float hw = 0.5f * (field.x1 - field.x0);
        // The half height is y0 minus y1, which is positive only when y0 is the upper edge, as the
        // bounds below assume.
        float hh = 0.5f * (field.y0 - field.y1);
        if (wave == 44)
            unzoomed = hw;
        else
            EXPECT_NEAR(hw, 1.5f * unzoomed, 0.01f * hw);
        int fromLeft = 0, fromRight = 0;
        for (UfoPilotA* saucer : made<UfoPilotA>(*server)) {
            std::vector<MotionLinear*> legs;
            std::vector<int> shots;
            // Walks the saucer's queued motions in order, keeping its linear legs and the shot
            // types it fires between them.
            for (BasicLink* node = saucer->getMotionSequencer()->firstChild; node; node = node->nextSibling) {
                if (auto* leg = dynamic_cast<MotionLinear*>(node))
                    legs.push_back(leg);
                if (auto* shot = dynamic_cast<MotionShoot*>(node))
                    shots.push_back(shot->shotType);
            }
            // The first leg flies to the stop point and the second flies out of the field.
            ASSERT_EQ(legs.size(), 2u);
            EXPECT_EQ(shots, (std::vector<int>{UfoPilotA::FIRE_WARNING, UfoPilotA::FIRE_BEAM}));
            Vector3 stop = legs[0]->target;
            Vector3 exit = legs[1]->target;
            // A saucer leaving towards negative x entered from the left, so d is +1; multiplying
            // stop.x by d turns every saucer's stop into a distance measured from its own side.
            float d = exit.x < 0.0f ? 1.0f : -1.0f;
            (d > 0.0f ? fromLeft : fromRight)++;
            // The exit lies 1.1 half widths out; with hw = 400 that is 440 units from the middle.
            EXPECT_NEAR(std::fabs(exit.x), 1.1f * hw, 0.01f);
            EXPECT_EQ(stop.y, exit.y);
            EXPECT_GE(stop.y, -0.5f * hh - 0.01f);
            EXPECT_LE(stop.y, 0.8f * hh + 0.01f);
            // With hw = 400 and d = +1, stop.x must lie between -280 and +80, which is 0.7 half
            // widths left of the middle and 0.2 past it.
            EXPECT_GE(d * stop.x, -0.7f * hw - 0.01f);
            EXPECT_LE(d * stop.x, 0.2f * hw + 0.01f);
            EXPECT_EQ(legs[0]->speed, legs[1]->speed);
            EXPECT_GE(legs[0]->speed, 100.0f);
            EXPECT_LT(legs[0]->speed, 200.0f);
            EXPECT_EQ(legs[0]->easing, 2);
            EXPECT_EQ(legs[1]->easing, 1);
        }
        // Both counts must be non-zero, so each wave needs saucers entering from each side.
        EXPECT_GT(fromLeft, 0);
        EXPECT_GT(fromRight, 0);
        finishWave();
    }
}

// One saucer at once, then one per interval: 3 s in wave 45, 1.5 s in wave 84.
TEST_F(WaveMidPlanetsTest, SaucersAreReleasedOnePerInterval)
{
    for (auto [wave, interval] : {std::pair{44, 3.0}, std::pair{83, 1.5}}) {
        SCOPED_TRACE(wave);
        buildWave(wave);
        EnemyGroupTimed* release = made<EnemyGroupTimed>(*server).front();
        // These totals match the saucer counts in the CASES census rows for the two variants.
        int total = wave == 44 ? 12 : 16;
        // Counts the saucers still waiting in the reserve group and subtracts them from the total
        // to get how many have left it.
        auto released = [&] {
            int waiting = 0;
            for (BasicLink* node = release->reserve.get()->firstChild; node; node = node->nextSibling)
                ++waiting;
            return total - waiting;
        };
        EXPECT_EQ(released(), 1);
        // After 2.5 intervals two more releases have fallen due but not a third; for wave 44 that
        // is 7.5 s, with releases at 0, 3 and 6 s.
        seconds(interval * 2.5);
        EXPECT_EQ(released(), 3);
        finishWave();
    }
}

// A variant the classes do not name builds the formation of the second
// variant, or for the football the first one's single ball.
TEST_F(WaveMidPlanetsTest, AnUnknownVariantBuildsTheSecondFormation)
{
    struct Other {
        int wave;
        WaveCensus census;
    };
    // Variant 5 matches no named formation; the expected counts equal the variant-1 rows of CASES,
    // except for 55, which keeps variant 0's single football.
    const Other others[] = {
        {44, {.timed = 1, .saucers = 16}},
        {45, {.vorlens = 30, .shells = 20, .anchors = 1, .limited = 5, .tracks = 5, .barriers = 15, .saucers = 15}},
        {51, {.vorlens = 5, .anchors = 1, .limited = 1, .timed = 3, .plainGroups = 1, .barriers = 50, .bombs = 3,
              .astronauts = 5}},
        {55, {.vorlens = 32, .tracks = 2, .barriers = 16, .footballs = 1}},
    };
    for (const Other& o : others) {
        SCOPED_TRACE(o.wave);
        startWave(o.wave);
        // The wave is finished before it is rebuilt, so the census that follows is expected to
        // hold only the variant-5 formation.
        onServer([&] {
            gc->currentWave->rpc_local_finish();
            gc->currentWave->rpc_local_setVariant(5);
            gc->currentWave->rpc_local_createWave();
        });
        // One frame lets the client take up the new variant before it is read from `seen`.
        frame();
        EXPECT_EQ(seen->currentWave->variant, 5);
        WaveCensus census = censusAlikeOnBothMachines();
        EXPECT_EQ(census, o.census) << census.describe();
        finishWave();
    }
}

TEST_F(WaveMidPlanetsTest, HittingEveryEnemyInPlayEndsEachWave)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.className + std::string(" ") + std::to_string(c.variant));
        startWave(c.wave);
        // No finishWave follows this call; the soak is expected to carry each wave to its end.
        soakUntilTheWaveEnds(c.wave);
    }
}

// The roulette and the football mark the middle as a safe zone while their
// title shows; the shoot-and-scoot shows none.
TEST_F(WaveMidPlanetsTest, TheRouletteAndTheFootballShowTheSafeZoneWithTheirTitle)
{
    for (auto [wave, bSign] : {std::pair{44, false}, std::pair{83, false}, std::pair{51, true}, std::pair{112, true},
                               std::pair{55, true}, std::pair{111, true}}) {
        SCOPED_TRACE(wave);
        // The wave is set and the game jumps straight to STATE_WAVE_START so the title phase can
        // be inspected while it shows.
        onServer([&] {
            gc->rpc_local_setWave(wave);
            gc->gotoState(GameController::STATE_WAVE_START, 0.0);
        });
        for (int i = 0; i < 4; ++i)
            frame();
        int signs = 0;
        // Counts the SafeZoneSign objects in the back effect layer of the `seen` controller.
        for (BasicLink* node = seen->backEffectLayer->firstChild; node; node = node->nextSibling)
            signs += dynamic_cast<SafeZoneSign*>(node) != nullptr;
        EXPECT_EQ(signs > 0, bSign);
        // Waits up to five seconds for the server to leave the title phase before finishing, so
        // the next wave starts from the playing state.
        ASSERT_TRUE(runUntil([&] { return gc->state == GameController::STATE_WAVE; }, SECOND * 5));
        finishWave();
    }
}
