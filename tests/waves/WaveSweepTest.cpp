/*
 * Checks the two sweep waves, in both variants each, by building them through the session fixture
 * and reading the enemies, groups, tracks and motion segments that appear on the server and the
 * client. Each test starts a wave, advances frames where timing matters, and then compares what it
 * finds with numbers written out in the test. trainsOn links every enemy back to its timed group,
 * so a train's members can be checked together. The CASES table drives the tests that run over
 * every wave, and those tests finish or soak each wave before the next one starts.
 */
#include "enemies/Chick.h"
#include "enemies/UfoPilotB.h"
#include "enemies/Vorlen.h"
#include "enemies/VorlenGunner.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "game/motion/MotionTrackEased.h"
#include "game/motion/MotionWait.h"
#include "game/PathTrack.h"
#include "support/WaveObjects.h"
#include "support/WaveSessionFixture.h"
#include "text/TextIds.h"
#include "waves/WaveSweep1.h"
#include "waves/WaveSweep2.h"
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Wave numbers passed to the game controller, which maps each one to a wave class and a variant.
constexpr int SURPRISE = 14;
constexpr int SURPRISE_ZOOMED = 84;
constexpr int SWOOP = 52;
constexpr int SWOOP_ZOOMED = 116;

// One expected wave setup: the controller's wave number, the class and variant it should resolve
// to, the title text, the view zoom, the speed of every eased run, and the object census that must
// match on both machines.
struct Case {
    int wave;
    const char* className;
    int variant;
    int title;
    float zoom;
    float rate;
    WaveCensus census;
};

// Vorlens (gunners included), chicks, shells, anchors, limited, timed and
// plain groups, tracks; the saucers last.
const Case CASES[] = {
    {SURPRISE, "WaveSweep1", 0, textid::WAVESWEEP1, 1.0f, 0.35f, {64, 0, 0, 0, 0, 8, 0, 16}},
    {SURPRISE_ZOOMED, "WaveSweep1", 1, textid::WAVESWEEP1, 1.5f, 0.5f, {64, 0, 0, 0, 0, 8, 0, 16}},
    {SWOOP, "WaveSweep2", 0, textid::WAVESWEEP2, 1.0f, 0.25f, {64, 0, 0, 0, 0, 8, 0, 8}},
    {SWOOP_ZOOMED, "WaveSweep2", 1, textid::WAVESWEEP2, 1.5f, 0.125f,
     {0, 48, 0, 0, 0, 8, 0, 8, 0, 0, 0, 0, 0, 0, 0, 16}},
};

class WaveSweepTest : public WaveSessionFixture {
protected:
    // Half the playfield width, read from the seen role's rect so that it follows the wave's zoom.
    float halfWidth() const
    {
        FloatRect field = seen->getPlayfieldRect();
        return 0.5f * (field.x1 - field.x0);
    }
    // Subtracts in the opposite order from halfWidth, so with y0 above y1 the result is positive.
    float halfHeight() const
    {
        FloatRect field = seen->getPlayfieldRect();
        return 0.5f * (field.y0 - field.y1);
    }
    // Each train's members in the order they were made.
    static std::vector<std::vector<Enemy*>> trainsOn(const NetRole& role)
    {
        // Scans every enemy once for each timed group. An enemy whose group is not a timed group
        // lands in no train, and the train order follows the order objectsOf returns the groups
        // in.
        std::vector<std::vector<Enemy*>> trains;
        std::vector<EnemyGroupTimed*> groups = objectsOf<EnemyGroupTimed>(role);
        for (EnemyGroupTimed* group : groups) {
            trains.emplace_back();
            for (Enemy* enemy : objectsOf<Enemy>(role))
                if (enemy->group.get() == group)
                    trains.back().push_back(enemy);
        }
        return trains;
    }
};

}

// Runs through every case in sequence on the same session, so each wave has to be finished before
// the next one is started.
TEST_F(WaveSweepTest, EachWaveBuildsItsTrainsAlikeOnServerAndClient)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.className + std::string(" ") + std::to_string(c.variant));
        ASSERT_STREQ(GameController::waveClassName(c.wave), c.className);
        ASSERT_EQ(GameController::waveVariant(c.wave), c.variant);
        startWave(c.wave);
        ASSERT_NE(seen->currentWave, nullptr);
        EXPECT_EQ(seen->currentWave->titleText, c.title);
        EXPECT_FALSE(seen->currentWave->bCleanSweep);
        // The zoom is compared exactly, because the table holds the same literals the wave is
        // expected to set.
        EXPECT_EQ(seen->currentWave->zoom, c.zoom);
        WaveCensus census = censusAlikeOnBothMachines();
        EXPECT_EQ(census, c.census) << census.describe();
        std::vector<EnemyGroupTimed*> trains = objectsOf<EnemyGroupTimed>(*client);
        // Eight trains per wave, each releasing at a fixed 0.25 s, since the minimum and maximum
        // intervals are equal.
        ASSERT_EQ(trains.size(), 8u);
        for (size_t g = 0; g < trains.size(); ++g) {
            EXPECT_EQ(trains[g]->minInterval, 0.25);
            EXPECT_EQ(trains[g]->maxInterval, 0.25);
        }
        std::vector<std::vector<Enemy*>> members = trainsOn(*client);
        for (size_t g = 0; g < members.size(); ++g) {
            ASSERT_EQ(members[g].size(), 8u);
            for (Enemy* enemy : members[g]) {
                MotionSequencer* sequencer = enemy->getMotionSequencer();
                // Members loop their sequence, so a wave only ends when its essential members are
                // destroyed.
                EXPECT_EQ(sequencer->repeatMode, MotionSequencer::REPEAT_LOOP);
                for (MotionTrackEased* run : childrenOf<MotionTrackEased>(sequencer))
                    EXPECT_FLOAT_EQ(run->trackParam.speed, c.rate);
                EXPECT_TRUE(enemy->bEssential);
            }
        }
        // Finishing on the server and stepping one frame carries the finish to the client and
        // clears the layers before the next case starts.
        onServer([&] { gc->currentWave->rpc_local_finish(); });
        frame();
    }
}

// Train g sets off g/8 s after the wave and lets its members go a quarter
// second apart.
TEST_F(WaveSweepTest, TrainsSetOffAnEighthOfASecondApart)
{
    onServer([&] {
        gc->rpc_local_setWave(SURPRISE);
        gc->gotoState(GameController::STATE_WAVE_START, 0.0);
    });
    // Waits up to 64*10 frames for all eight groups. Time zero for the measurements below is the
    // first frame after they exist.
    ASSERT_TRUE(runUntil([&] { return objectsOf<EnemyGroupTimed>(*server).size() == 8; }, 64 * 10));
    std::vector<EnemyGroupTimed*> trains = objectsOf<EnemyGroupTimed>(*server);
    std::vector<double> firstOut(8, -1.0), lastOut(8, -1.0);
    // The loop has to run past train 7's last release, at 0.875 + 7 * 0.25 = 2.625 s after the
    // groups appear.
    for (int f = 0; f < 64 * 4; ++f) {
        for (size_t g = 0; g < 8; ++g) {
            // A train counts as having set off once it has a first child. It counts as emptied
            // once its reserve holds no member.
            if (firstOut[g] < 0.0 && trains[g]->firstChild)
                firstOut[g] = f * FRAME;
            if (lastOut[g] < 0.0 && !trains[g]->reserve.holdsMember())
                lastOut[g] = f * FRAME;
        }
        frame();
    }
    for (size_t g = 0; g < 8; ++g) {
        EXPECT_NEAR(firstOut[g], 0.125 * g, 1.5 * FRAME) << g;
        // Eight members released 0.25 s apart give seven gaps, so the last one leaves 1.75 s after
        // the first.
        EXPECT_NEAR(lastOut[g] - firstOut[g], 7 * 0.25, 1.5 * FRAME) << g;
    }
}

// Across, pause, up, pause, the mirror train's across and up run backwards
// facing their way, pause; the mirror of train 0 is train 4 and back.
TEST_F(WaveSweepTest, TheSurpriseRunsItsOwnArcsThenItsMirrorTrainsBackwards)
{
    startWave(SURPRISE);
    std::vector<PathTrack*> tracks = objectsOf<PathTrack>(*client);
    // The client holds two tracks per train: the across arc at index 2g and the upward track at
    // 2g+1.
    ASSERT_EQ(tracks.size(), 16u);
    std::vector<std::vector<Enemy*>> members = trainsOn(*client);
    for (int g = 0; g < 8; ++g) {
        int mirror = WaveSweep1::mirrorTrain(g);
        // For example, train 1 borrows train 5's tracks, and train 5 borrows train 1's.
        EXPECT_EQ(mirror, (g + 4) % 8);
        for (Enemy* enemy : members[g]) {
            SCOPED_TRACE("train " + std::to_string(g));
            auto* vorlen = dynamic_cast<Vorlen*>(enemy);
            ASSERT_NE(vorlen, nullptr);
            EXPECT_EQ(vorlen->skinStyle, Vorlen::STYLE_STRIPES);
            // The skin frame repeats every four trains. For example, trains 1 and 5 both use frame
            // 2.
            EXPECT_EQ(vorlen->skinFrame, 2 * (g % 4));
            EXPECT_EQ(vorlen->lookMode, Vorlen::LOOK_AT_SHIP);
            std::vector<MotionSegment*> legs = childrenOf<MotionSegment>(enemy->getMotionSequencer());
            ASSERT_EQ(legs.size(), 8u);
            // Legs 0 and 2 run the train's own across and upward tracks. Legs 4 and 6 run the
            // mirror train's, from parameter 1 down to 0. Each run is followed by a 1 s wait.
            PathTrack* expected[4] = {tracks[2 * g], tracks[2 * g + 1], tracks[2 * mirror], tracks[2 * mirror + 1]};
            for (int k = 0; k < 4; ++k) {
                auto* run = dynamic_cast<MotionTrackEased*>(legs[2 * k]);
                ASSERT_NE(run, nullptr) << k;
                EXPECT_EQ(run->getTrack(), expected[k]) << k;
                EXPECT_EQ(run->fromParam, k < 2 ? 0.0f : 1.0f);
                EXPECT_EQ(run->toParam, k < 2 ? 1.0f : 0.0f);
                EXPECT_EQ(run->bReversed, k >= 2);
                auto* pause = dynamic_cast<MotionWait*>(legs[2 * k + 1]);
                ASSERT_NE(pause, nullptr) << k;
                EXPECT_EQ(pause->duration, 1.0);
            }
        }
    }
}

// Trains 0-3 use the lower half, 4-7 the upper; train 3's arc bulges to
// 0.83 half heights and train 7's to 0.9; upward tracks in the left and
// right halves; every end lies outside the field.
TEST_F(WaveSweepTest, TheSurprisesArcsBulgeDeeperTrainByTrainAndEndOutsideTheField)
{
    startWave(SURPRISE);
    float hw = halfWidth();
    float hh = halfHeight();
    std::vector<PathTrack*> tracks = objectsOf<PathTrack>(*client);
    ASSERT_EQ(tracks.size(), 16u);
    float bulge[8];
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        PathTrack* across = tracks[2 * i];
        PathTrack* upward = tracks[2 * i + 1];
        // The parameter-0.5 point of the across arc is taken as its bulge. For trains 0-3 it must
        // lie below the centre line, and for the others above it.
        Vector3 middle = across->path.evaluateFraction(0.5f);
        bulge[i] = middle.y;
        EXPECT_EQ(middle.y < 0.0f, i < 4);
        EXPECT_NEAR(middle.x, 0.0f, 1.0f);
        EXPECT_NEAR(across->path.evaluateFraction(0.0f).x, -1.1f * hw, 0.01f);
        EXPECT_NEAR(across->path.evaluateFraction(1.0f).x, 1.1f * hw, 0.01f);
        EXPECT_NEAR(upward->path.evaluateFraction(0.0f).y, -1.15f * hh, 0.01f);
        EXPECT_NEAR(upward->path.evaluateFraction(1.0f).y, 1.15f * hh, 0.01f);
        EXPECT_EQ(upward->path.evaluateFraction(0.5f).x < 0.0f, i < 4);
        // The track itself is static: it neither loops nor advances at a rate of its own.
        EXPECT_FALSE(across->bLooping);
        EXPECT_EQ(across->rate, 0.0f);
    }
    // 0.5 * 6/7 is about 0.43, so train 3 bulges to about -0.83 half heights. The tolerance is an
    // absolute 0.5 units.
    EXPECT_NEAR(bulge[3], -(0.4f + 0.5f * 6.0f / 7.0f) * hh, 0.5f);
    EXPECT_NEAR(bulge[7], 0.9f * hh, 0.5f);
    // Within each half, a later train bulges further from the centre: lower for trains 0-3 and
    // higher for trains 4-7.
    for (int i = 1; i < 4; ++i) {
        EXPECT_LT(bulge[i], bulge[i - 1]) << i;
        EXPECT_GT(bulge[i + 4], bulge[i + 3]) << i;
    }
}

// One loop of the surprise lasts four runs and four pauses: 4/0.35 + 4 s in
// wave 15.
TEST_F(WaveSweepTest, OneLoopOfTheSurpriseLastsFourRunsAndFourPauses)
{
    startWave(SURPRISE);
    // The last train runs high and to the right, clear of the ship.
    Enemy* first = trainsOn(*server)[7][0];
    // The first segment of the sequence is the across run, so each fresh entry into it marks the
    // start of a loop.
    MotionSegment* across = childrenOf<MotionSegment>(first->getMotionSequencer()).front();
    std::vector<double> starts;
    bool bWasRunning = false;
    // Stops after three loop starts or 64*40 frames. Two measured periods show that the loop
    // repeats at a steady length.
    for (int f = 0; f < 64 * 40 && starts.size() < 3; ++f) {
        // getNext() matching the across segment is taken to mean that the run is in progress. The
        // rising edge is recorded, not every frame of it.
        bool bRunning = first->getMotionSequencer()->getNext() == across;
        if (bRunning && !bWasRunning)
            starts.push_back(f * FRAME);
        bWasRunning = bRunning;
        frame();
    }
    ASSERT_EQ(starts.size(), 3u);
    // Each run covers parameter 0 to 1 at 0.35 per second, which takes about 2.857 s. Four runs
    // plus four 1 s pauses come to about 15.43 s.
    EXPECT_NEAR(starts[1] - starts[0], 4.0 / 0.35 + 4.0, 0.15);
    EXPECT_NEAR(starts[2] - starts[1], 4.0 / 0.35 + 4.0, 0.15);
}

// The swoop's loops dive from above the top edge and dip lower for early
// tracks; variant 1 is the mirror image, tangents 1.5 times longer, with a
// saucer in every fourth place.
TEST_F(WaveSweepTest, TheZoomedSwoopMirrorsTheLoopsAndCarriesSaucersInEveryFourthPlace)
{
    const float hw = 400.0f, hh = 300.0f;
    for (int i = 0; i < 8; ++i)
        for (int n = 0; n < 5; ++n) {
            // Checks trackPoint directly, without a session. It is called with 400 by 300 half
            // sizes, a tangent scale and a horizontal sign, for every track i and point n.
            WaveSweep2::TrackPoint plain = WaveSweep2::trackPoint(i, n, hw, hh, 1.0f, 1.0f);
            WaveSweep2::TrackPoint mirrored = WaveSweep2::trackPoint(i, n, hw, hh, 1.5f, -1.0f);
            EXPECT_FLOAT_EQ(mirrored.point.x, -plain.point.x) << i << " " << n;
            EXPECT_FLOAT_EQ(mirrored.point.y, plain.point.y);
            EXPECT_FLOAT_EQ(mirrored.tangent.x, -1.5f * plain.tangent.x);
            EXPECT_FLOAT_EQ(mirrored.tangent.y, 1.5f * plain.tangent.y);
        }
    // Spot values: track 0 enters at the top left, above the field at 1.15 half heights. It
    // reaches the bottom edge at point 2, and track 7 leaves at the top right.
    EXPECT_EQ(WaveSweep2::trackPoint(0, 0, hw, hh, 1.0f, 1.0f).point, (Vector3{-hw, 1.15f * hh, 0.0f}));
    EXPECT_EQ(WaveSweep2::trackPoint(0, 2, hw, hh, 1.0f, 1.0f).point, (Vector3{0.0f, -hh, 0.0f}));
    EXPECT_EQ(WaveSweep2::trackPoint(7, 4, hw, hh, 1.0f, 1.0f).point, (Vector3{hw, 1.15f * hh, 0.0f}));

    startWave(SWOOP_ZOOMED);
    float fieldHw = halfWidth();
    std::vector<PathTrack*> tracks = objectsOf<PathTrack>(*client);
    ASSERT_EQ(tracks.size(), 8u);
    // In the mirrored variant, track 0 begins at the right edge of the actual playfield.
    EXPECT_NEAR(tracks[0]->path.evaluateFraction(0.0f).x, fieldHw, 0.01f) << "the first loop starts top right";
    std::vector<std::vector<Enemy*>> members = trainsOn(*client);
    for (int g = 0; g < 8; ++g)
        for (int j = 0; j < 8; ++j) {
            Enemy* enemy = members[g][j];
            bool bSaucer = dynamic_cast<UfoPilotB*>(enemy) != nullptr;
            // The saucer places rotate by train: train 0 has them at 0 and 4, train 1 at 3 and 7,
            // train 2 at 2 and 6, train 3 at 1 and 5, then the pattern repeats. That makes 16
            // saucers and 48 chicks in the 64 places.
            EXPECT_EQ(bSaucer, j == (4 - g % 4) % 4 || j == (4 - g % 4) % 4 + 4) << g << " " << j;
            EXPECT_EQ(dynamic_cast<Chick*>(enemy) != nullptr, !bSaucer);
            if (bSaucer) {
                EXPECT_EQ(enemy->getMotionSequencer()->headingMode, MotionSequencer::HEADING_BANK_QUARTER);
            }
            std::vector<MotionTrackEased*> runs = childrenOf<MotionTrackEased>(enemy->getMotionSequencer());
            ASSERT_EQ(runs.size(), 1u);
            EXPECT_EQ(runs[0]->getTrack(), tracks[g]);
        }
}

// Every machine puts a released swooper at the same place on its loop.
TEST_F(WaveSweepTest, ASwooperIsOnItsLoopAtTheSamePlaceOnBothMachines)
{
    startWave(SWOOP);
    // Lets 64*3 frames pass so that some members have been released onto their loops.
    for (int f = 0; f < 64 * 3; ++f)
        frame();
    std::vector<std::vector<Enemy*>> made = trainsOn(*server);
    std::vector<std::vector<Enemy*>> seenThere = trainsOn(*client);
    float hh = halfHeight();
    for (int g = 0; g < 8; ++g)
        for (int j = 0; j < 8; ++j) {
            Enemy* there = seenThere[g][j];
            // Only members that the client already has under the train group are compared. Members
            // still waiting in reserve are skipped.
            if (there->parent != objectsOf<EnemyGroupTimed>(*client)[g])
                continue;
            EXPECT_NEAR(there->position.x, made[g][j]->position.x, 2.0f) << g << " " << j;
            EXPECT_NEAR(there->position.y, made[g][j]->position.y, 2.0f);
            // No released swooper is placed above 1.16 half heights, just over the 1.15 at which
            // the loops begin.
            EXPECT_LE(there->position.y, 1.16f * hh);
        }
}

// Reuses the wave table. The fixture's soak is expected to hit everything in play until each wave
// ends.
TEST_F(WaveSweepTest, HittingEveryEnemyInPlayEndsEachWave)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.className + std::string(" ") + std::to_string(c.variant));
        startWave(c.wave);
        soakUntilTheWaveEnds(c.wave);
    }
}
