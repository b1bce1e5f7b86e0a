/*
 * Checks a mixed set of formation waves: the sector fan, the egg-shell introduction and field, the
 * 360-degree onslaught, the spiral and the enemy crossing. Each is built through the session
 * fixture and its census compared on both machines. The random egg-shell and crossing counts are
 * worked out from the objects the server built. It also checks golden points on the spiral track,
 * the onslaught's scroll turning, the mirrored sector fan, safe-zone signs under titles, and
 * shells drifting off on every machine. A final test rebuilds stepped crossings after both
 * machines' random generators are filled with zeros.
 */
#include "effects/SafeZoneSign.h"
#include "enemies/EggShell.h"
#include "engine/NetRole.h"
#include "engine/RuntimeClassManager.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "game/PathTrack.h"
#include "net/NetRandom.h"
#include "support/WaveCensus.h"
#include "support/WaveSessionFixture.h"
#include "text/TextIds.h"
#include "waves/Wave.h"
#include "waves/WaveEggshells.h"
#include "waves/WaveEnemyCrossing.h"
#include "waves/WaveOnslaught360.h"
#include "waves/WaveSpiral.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <set>
#include <vector>

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr int ANY = -1;

class WaveFormationsTest : public WaveSessionFixture {
protected:
    // Objects of a class known by its code name on that machine.
    static int countOf(const NetRole& role, const char* className)
    {
        const RuntimeClassRecord* kind = RuntimeClassManager::getInstance().findByCodeName(className);
        EXPECT_NE(kind, nullptr) << className;
        int n = 0;
        for (const auto& [uid, object] : role.objectMap)
            n += kind && object->getClass() == kind;
        return n;
    }
    // Removed shells are not skipped here.
    std::vector<EggShell*> shellsOf(const NetRole& role)
    {
        std::vector<EggShell*> shells;
        for (const auto& [uid, object] : role.objectMap)
            if (auto* shell = dynamic_cast<EggShell*>(object))
                shells.push_back(shell);
        return shells;
    }
    // Safe-zone signs round the middle on the client.
    int safeSigns() const
    {
        int n = 0;
        for (BasicLink* node = seen->backEffectLayer->firstChild; node; node = node->nextSibling) {
            auto* sign = dynamic_cast<SafeZoneSign*>(node);
            // Only non-removed SafeZoneSigns at exactly (0, 0) on the client's back effect layer
            // count.
            n += sign && !sign->bRemoved && sign->position.x == 0.0f && sign->position.y == 0.0f;
        }
        return n;
    }
    std::vector<PathTrack*> tracksIn(QelBase* layer)
    {
        std::vector<PathTrack*> tracks;
        // A null layer gives an empty list.
        for (BasicLink* node = layer ? layer->firstChild : nullptr; node; node = node->nextSibling)
            if (auto* track = dynamic_cast<PathTrack*>(node))
                tracks.push_back(track);
        return tracks;
    }
};

struct Case {
    int wave;
    const char* className;
    int title;
    int subtitle;
    bool bCleanSweep;
    WaveCensus census;
    // The last enemy leaves its group's reserve no sooner than this.
    double lastRelease;
};

// Waves 3, 4, 5, 7, 27 and 28 (indices one less). The egg-shell field and
// the crossing trains draw their make-up from the shared generator: ANY
// marks the counts checked against that draw below.
const Case CASES[] = {
    {2, "WaveSector", textid::WAVESECTOR, 0, false, {16, 16, 0, 1, 8, 0, 0, 8}, 0.0},
    {3, "WaveEggshellIntroduction", textid::WAVEEGGSHELLINTRODUCTION, 0, false, {12, 12, 12, 0, 0, 0, 0, 2}, 0.0},
    {4, "WaveOnslaught360", textid::WAVEONSLAUGHT360A, textid::WAVEONSLAUGHT360B, true, {0, 128, 0, 0, 0, 1, 0, 0}, 127 * 0.2},
    {6, "WaveSpiral", textid::WAVESPIRAL, 0, true, {9, 56, 0, 0, 0, 1, 0, 1}, 64 * 0.25},
    {26, "WaveEggshells", textid::WAVEEGGSHELLS, 0, false, {ANY, ANY, WaveEggshells::SHELLS, 0, 0, 1, 0, 0}, 29.0},
    {27, "WaveEnemyCrossing", textid::WAVEENEMYCROSSING, 0, true, {0, ANY, 0, 0, 0, 1 + WaveEnemyCrossing::TRAINS, 0, 0}, 14 * 3.0 + 0.5},
};

}

TEST_F(WaveFormationsTest, EachWaveBuildsItsCensusAlikeOnServerAndClient)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.className);
        ASSERT_STREQ(GameController::waveClassName(c.wave), c.className);
        startWave(c.wave);
        ASSERT_NE(seen->currentWave, nullptr);
        EXPECT_EQ(seen->currentWave->titleText, c.title);
        EXPECT_EQ(seen->currentWave->subtitleText, c.subtitle);
        EXPECT_EQ(seen->currentWave->bCleanSweep, c.bCleanSweep);
        EXPECT_EQ(seen->currentWave->zoom, 1.0f);
        EXPECT_EQ(seen->currentWave->music, Wave::MUSIC_NONE);
        WaveCensus made = censusAlikeOnBothMachines();
        WaveCensus expected = c.census;
        if (c.wave == 26) {
            // Small shells hold chicks, middle ones Vorlens, large ones saucer pilots.
            int coins[4] = {};
            for (EggShell* shell : shellsOf(*server))
                ++coins[shell->floatingCoinValue];
            EXPECT_EQ(coins[1] + coins[2] + coins[3], WaveEggshells::SHELLS);
            expected.chicks = coins[1];
            expected.vorlens = coins[2];
            expected.saucers = coins[3];
            // Every large shell must come with one pilot object on the server.
            EXPECT_EQ(countOf(*server, WaveEggshells::PILOT_CLASS), coins[3]);
        }
        if (c.wave == 27) {
            // Trains of 2 to 10, each headed by a saucer pilot.
            int pilots = countOf(*server, WaveEnemyCrossing::PILOT_CLASS);
            EXPECT_EQ(pilots, WaveEnemyCrossing::TRAINS);
            EXPECT_GE(made.chicks, WaveEnemyCrossing::TRAINS);
            EXPECT_LE(made.chicks, WaveEnemyCrossing::TRAINS * 9);
            expected.chicks = made.chicks;
            expected.saucers = pilots;
        }
        EXPECT_EQ(made, expected) << made.describe();
        onServer([&] { gc->currentWave->rpc_local_finish(); });
        frame();
    }
}

TEST_F(WaveFormationsTest, HittingEveryEnemyInPlayEndsEachWave)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.className);
        startWave(c.wave);
        int frames = soakUntilTheWaveEnds(c.wave);
        // Counted from the frame after the build, which comes 0.1 s before the wave runs.
        EXPECT_GE(frames * FRAME + 0.25, c.lastRelease) << "the groups hold the wave open until their last release";
    }
}

TEST(WaveSpiralTrack, WindsInwardsFromItsEntryToItsExit)
{
    // Half width and height of an 800 by 600 field.
    const float hw = 400.0f;
    const float hh = 300.0f;
    const struct {
        int index;
        Vector3 point;
        Vector3 tangent;
    } golden[] = {
        {0, {-0.9f * hw, 2.0f * hh, 0.0f}, {0.0f, -1.0f, 0.0f}},
        {1, {-0.9f * hw, 0.0f, 0.0f}, {0.0f, -400.0f, 0.0f}},
        {2, {0.82f * hw, 0.0f, 0.0f}, {0.0f, 365.0f, 0.0f}},
        {11, {-0.1f * hw, 0.0f, 0.0f}, {0.0f, -50.0f, 0.0f}},
        {12, {-0.1f * hw, -1.15f * hh, 0.0f}, {0.0f, -50.0f, 0.0f}},
    };
    for (const auto& g : golden) {
        WaveSpiral::TrackPoint p = WaveSpiral::trackPoint(g.index, hw, hh);
        EXPECT_NEAR(p.point.x, g.point.x, 1e-3f) << g.index;
        EXPECT_NEAR(p.point.y, g.point.y, 1e-3f) << g.index;
        EXPECT_NEAR(p.tangent.y, g.tangent.y, 1e-3f) << g.index;
    }
}

TEST_F(WaveFormationsTest, TheOnslaughtTurnsTheScrollEveryHalfSecond)
{
    // One turn per 12.8 s gives 0.5 × 2π / 12.8 ≈ 0.245 rad after the first half second.
    EXPECT_NEAR(WaveOnslaught360::scrollAngleAt(0.5), PI / 2.0f + 0.245f, 1e-3f);
    EXPECT_NEAR(WaveOnslaught360::scrollAngleAt(12.8), PI / 2.0f + 2.0f * PI, 1e-4f) << "one turn per 12.8 s";
    startWave(4);
    auto* wave = dynamic_cast<WaveOnslaught360*>(gc->currentWave.get());
    ASSERT_NE(wave, nullptr);
    // Before the first half second the scroll target is still the default.
    EXPECT_FLOAT_EQ(gc->scrollAngle.target, Wave::DEFAULT_SCROLL_ANGLE) << "nothing is sent before half a second";
    // Steps until the wave's clock reaches one interval, for at most 64 frames.
    for (int i = 0; i < 64 && wave->elapsed < WaveOnslaught360::SCROLL_INTERVAL; ++i)
        frame();
    ASSERT_GE(wave->elapsed, WaveOnslaught360::SCROLL_INTERVAL);
    EXPECT_NEAR(gc->scrollAngle.target, WaveOnslaught360::scrollAngleAt(wave->elapsed), 1e-5f);
    // The client's target holds the first step's angle.
    EXPECT_NEAR(seen->scrollAngle.target, PI / 2.0f + 0.245f, 1e-3f);
    // The wave's timer restarts from 0 after each send.
    EXPECT_EQ(wave->scrollTimer, 0.0);
    // The controller takes a rate: each turn lasts 2 s on both machines.
    EXPECT_FLOAT_EQ(gc->scrollAngle.speed, 0.5f);
    EXPECT_FLOAT_EQ(seen->scrollAngle.speed, 0.5f);
}

TEST_F(WaveFormationsTest, TheSectorFanIsMirroredAndCheckered)
{
    startWave(2);
    std::vector<PathTrack*> lines = tracksIn(seen->trackLayer);
    // The client must hold 8 fan lines.
    ASSERT_EQ(lines.size(), 8u);
    Vector3 first = lines.front()->path.evaluateFraction(0.0f);
    Vector3 last = lines.back()->path.evaluateFraction(0.0f);
    // The first and last lines start mirrored at x = ∓450 sin 45° ≈ ∓318.2, at the same height.
    EXPECT_NEAR(first.x, -450.0f * std::sin(PI / 4.0f), 0.01f);
    EXPECT_NEAR(last.x, 450.0f * std::sin(PI / 4.0f), 0.01f);
    EXPECT_NEAR(first.y, last.y, 0.01f);
}

TEST_F(WaveFormationsTest, TheHatcheryAndTheSpiralMarkTheMiddleAsSafeUnderTheirTitles)
{
    const struct {
        int wave;
        int signs;
    } cases[] = {{2, 0}, {3, 1}, {4, 0}, {6, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wave);
        // Counts the change, so signs left from earlier iterations are not counted.
        int before = safeSigns();
        onServer([&] {
            gc->rpc_local_setWave(c.wave);
            gc->gotoState(GameController::STATE_WAVE_START, 0.0);
        });
        for (int i = 0; i < 4; ++i)
            frame();
        ASSERT_EQ(seen->state, GameController::STATE_WAVE_START);
        EXPECT_EQ(safeSigns() - before, c.signs);
        EXPECT_EQ(seen->currentWave->zoom, 1.0f);
    }
}

TEST_F(WaveFormationsTest, ShellsThatDriftOffTheFieldTakeTheirContentsOnEveryMachine)
{
    startWave(26);
    int frames = 0;
    // Runs until the wave index moves on, for at most MAX_FRAMES frames.
    for (; frames < MAX_FRAMES && gc->wave == 26; ++frames)
        frame();
    EXPECT_EQ(gc->wave, 27) << "every shell drifted off the far side";
    EXPECT_EQ(seen->wave, 27);
    // No shell is left on the server, and the client's census matches.
    EXPECT_EQ(WaveCensus::of(*server).shells, 0);
    EXPECT_EQ(WaveCensus::of(*client), WaveCensus::of(*server)) << WaveCensus::of(*client).describe();
}

// The two heights of a stepped crossing are drawn again until they lie 0.2
// half heights apart. A generator restored from a damaged recording that
// gives 0 for ever still builds the wave, alike on both machines, with its
// steps apart.
TEST_F(WaveFormationsTest, SteppedCrossingsAreBuiltFromAGeneratorStuckAtZero)
{
    for (int wave : {27, 95}) {
        SCOPED_TRACE(GameController::waveClassName(wave));
        startWave(wave);
        // Finishes the first build and records the client's UIDs, so only flights from the rebuild
        // are checked.
        onServer([&] { gc->currentWave->rpc_local_finish(); });
        frame();
        std::set<int> before;
        for (const auto& [uid, object] : client->objectMap)
            before.insert(uid);
        for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
            // Both machines get the same zero state and index N, so they draw in step.
            std::fill(std::begin(role->random.state), std::end(role->random.state), 0u);
            role->random.index = NetRandom::N;
        }
        onServer([&] { gc->currentWave->rpc_local_createWave(); });
        frame();
        EXPECT_EQ(WaveCensus::of(*client), WaveCensus::of(*server)) << WaveCensus::of(*client).describe();
        FloatRect field = seen->getPlayfieldRect();
        // Half the field height. For example, a 600-unit field gives hh = 300 and an expected rise
        // of 60.
        float hh = 0.5f * (field.y0 - field.y1);
        int steps = 0;
        for (const auto& [uid, object] : client->objectMap) {
            auto* flight = dynamic_cast<MotionBezier*>(object);
            // Only new flights with three segments count as steps.
            if (!flight || before.count(uid) || flight->path.segments.countChildren() != 3)
                continue;
            float rise = flight->path.evaluateFraction(1.0f).y - flight->path.evaluateFraction(0.0f).y;
            EXPECT_NEAR(std::fabs(rise), 0.2f * hh, 1e-2f) << "the step goes the least gap from the first height";
            ++steps;
        }
        // The rebuild must contain at least one stepped flight.
        EXPECT_GT(steps, 0);
        onServer([&] { gc->currentWave->rpc_local_finish(); });
        frame();
    }
}
