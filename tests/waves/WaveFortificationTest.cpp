/*
 * Runs a server and a client side by side through the gyroscope-malfunction wave and both variants
 * of the fortification wave. It checks that each wave builds the same census of enemies and groups
 * on both machines and keeps its timetable. The fixture helpers read state directly: madeInOrder
 * walks a NetRole's object map, while inPlay and groups walk the child links of a group or of the
 * enemy layer. Each test builds or starts a wave through the server, then steps frames and
 * inspects the controller gc and the client's controller seen. Tests that loop over CASES finish
 * each wave on the server and step one frame before starting the next.
 */
#include "app/Global.h"
#include "effects/DangerZoneSign.h"
#include "enemies/Barrier.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/SafeBox.h"
#include "enemies/UfoSaucer.h"
#include "enemies/Vorlen.h"
#include "engine/NetRole.h"
#include "engine/Qel.h"
#include "enemies/groups/EnemyGroupLimited.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameController.h"
#include "render/QelGraphics.h"
#include "support/WaveCensus.h"
#include "support/WaveSessionFixture.h"
#include "text/TextIds.h"
#include "waves/WaveFortification.h"
#include "waves/WaveGyroscopeMalfunction.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <vector>

namespace {

// Zero-based wave indices, passed to rpc_local_setWave and GameController::waveClassName. The two
// fortification indices map to one class and are told apart by the variant that CASES expects, 0
// and 1.
constexpr int GYROSCOPE_WAVE = 22;
constexpr int FORTIFICATION_WAVE = 54;
constexpr int LATE_FORTIFICATION_WAVE = 114;
// Frame count that stands for one second. Loops run n * SECOND frames for n seconds, and runUntil
// timeouts are given in frames.
constexpr int SECOND = 64;

class WaveFortificationTest : public WaveSessionFixture {
protected:
    // Objects of that class on a machine, in the order they were made.
    template <class T> static std::vector<T*> madeInOrder(const NetRole& role)
    {
        // Keying by uid makes the map sort the matches by ascending uid, which the helper takes as
        // creation order, whatever order objectMap iterates in. No bRemoved check is made, so the
        // result is whatever objectMap holds at that moment.
        std::map<int, T*> byId;
        for (const auto& [uid, object] : role.objectMap)
            if (auto* made = dynamic_cast<T*>(object))
                byId[uid] = made;
        std::vector<T*> list;
        for (const auto& [uid, made] : byId)
            list.push_back(made);
        return list;
    }
    // Members that have left their group's reserve and are still in play.
    static int inPlay(const EnemyGroup* group)
    {
        int n = 0;
        for (BasicLink* node = group->firstChild; node; node = node->nextSibling)
            n += dynamic_cast<Enemy*>(node) && !node->bRemoved;
        return n;
    }
    // The groups of the wave-object layer, in the order they were added.
    template <class T> std::vector<T*> groups() const
    {
        std::vector<T*> list;
        // Scans only the direct children of the enemy layer, in link order. Because dynamic_cast
        // is used, subclasses of T match too.
        for (BasicLink* node = gc->enemyLayer->firstChild; node; node = node->nextSibling)
            if (auto* group = dynamic_cast<T*>(node))
                list.push_back(group);
        return list;
    }
    // Up to the frame in which the wave is built (its groups start counting then).
    void buildWave(int index)
    {
        // Only the server is told. The client sees the new wave only through later frames.
        onServer([&] {
            gc->rpc_local_setWave(index);
            gc->gotoState(GameController::STATE_WAVE_START, 0.0);
        });
        // Stops at the first frame whose state is STATE_WAVE_LAUNCH, which is when the groups
        // start counting. After ten seconds of frames it records a fatal failure, and that returns
        // from this helper only, not from the calling test.
        ASSERT_TRUE(runUntil([&] { return gc->state == GameController::STATE_WAVE_LAUNCH; }, SECOND * 10));
    }
    void killPatrols()
    {
        onServer([&] {
            // Deals 1 << 20 damage from no source at each Vorlen's own position. Vorlens that are
            // removed, invulnerable or already at zero hit points are skipped, so none is hit
            // twice.
            for (Vorlen* vorlen : madeInOrder<Vorlen>(*server))
                if (!vorlen->bRemoved && !vorlen->bInvulnerable && vorlen->hitPoints > 0)
                    vorlen->damage(nullptr, 1 << 20, 0, vorlen->position.x, vorlen->position.y, 0.0f, nullptr);
        });
    }
};

// One expected row per wave: the class GameController picks, the wave's variant, its title and
// subtitle text ids, whether it is a clean-sweep wave, and the census both machines must build.
struct Case {
    int wave;
    const char* className;
    int variant;
    int title;
    int subtitle;
    bool bCleanSweep;
    WaveCensus census;
};

// Fields: vorlens, chicks, shells, anchors, limited, timed, plain groups,
// tracks, bubbles, barriers, fences, feathers, bombs, droids, food bubbles,
// saucers, safe boxes, threshold groups.
const Case CASES[] = {
    {GYROSCOPE_WAVE, "WaveGyroscopeMalfunction", 0, textid::WAVEGYROSCOPEMALFUNCTION, 0, false,
     {32, 0, 0, 0, 1, 0, 0, 0}},
    {FORTIFICATION_WAVE, "WaveFortification", 0, textid::WAVEFORTIFICATION1, textid::WAVEFORTIFICATION2, true,
     {18, 0, 0, 0, 0, 6, 0, 3, 0, 24, 0, 0, 0, 0, 0, 0, 1, 0}},
    {LATE_FORTIFICATION_WAVE, "WaveFortification", 1, textid::WAVEFORTIFICATION1, textid::WAVEFORTIFICATION2, true,
     {8, 0, 0, 0, 0, 6, 0, 3, 0, 24, 0, 0, 0, 0, 0, 10, 1, 0}},
};

}

TEST_F(WaveFortificationTest, EachWaveBuildsItsCensusAlikeOnServerAndClient)
{
    // All cases run in one session, so each one must leave the controller ready for the next wave.
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.className);
        // Checks the index-to-class mapping first, so a wrong mapping fails here rather than
        // showing up as a census mismatch.
        ASSERT_STREQ(GameController::waveClassName(c.wave), c.className);
        startWave(c.wave);
        ASSERT_NE(seen->currentWave, nullptr);
        // These wave fields are read on the client's controller, seen, not on the server.
        EXPECT_EQ(seen->currentWave->variant, c.variant);
        EXPECT_EQ(seen->currentWave->titleText, c.title);
        EXPECT_EQ(seen->currentWave->subtitleText, c.subtitle);
        EXPECT_EQ(seen->currentWave->bCleanSweep, c.bCleanSweep);
        EXPECT_EQ(seen->currentWave->zoom, 1.0f);
        EXPECT_EQ(seen->currentWave->music, Wave::MUSIC_NONE);
        WaveCensus made = censusAlikeOnBothMachines();
        // When the census differs from the expected row, describe() prints the whole census.
        EXPECT_EQ(made, c.census) << made.describe();
        // Finishing on the server and stepping one frame ends this wave before the next case sets
        // its own.
        onServer([&] { gc->currentWave->rpc_local_finish(); });
        frame();
    }
}

// Outer, middle and inner wall settle one above the other; the middle one is
// laid from the right.
TEST_F(WaveFortificationTest, TheWallsSettleInOrderOneAboveTheOther)
{
    buildWave(FORTIFICATION_WAVE);
    // The last outer block leaves its group after 2.5 s and flies for 2 s.
    for (int i = 0; i < 5 * SECOND; ++i)
        frame();
    // Half the logical screen height. The outer wall's centre block settles at -hh/2, and each
    // inner wall sits 100 units higher.
    const float hh = 0.5f * static_cast<float>(qel->pQelGraphics->logicalHeight);
    // In creation order, blocks 0-10 form the outer wall, 11-17 the middle and 18-23 the inner.
    // middleY is where a wall's centre block ends up.
    const struct {
        int first, count;
        float middleY;
    } walls[] = {{0, 11, -0.5f * hh}, {11, 7, -0.5f * hh + 100.0f}, {18, 6, -0.5f * hh + 200.0f}};
    // Both machines are checked, so the client must reproduce the same layout as the server.
    for (const NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        std::vector<Barrier*> blocks = madeInOrder<Barrier>(*role);
        ASSERT_EQ(blocks.size(), 24u);
        for (const auto& wall : walls) {
            SCOPED_TRACE(wall.first);
            std::vector<float> xs;
            for (int k = 0; k < wall.count; ++k)
                xs.push_back(blocks[wall.first + k]->position.x);
            // Only the middle wall, which starts at block 11, is laid right to left, so its x
            // values must fall in creation order. is_sorted over the reversed range checks exactly
            // that.
            bool bRightToLeft = wall.first == 11;
            EXPECT_TRUE(bRightToLeft ? std::is_sorted(xs.rbegin(), xs.rend()) : std::is_sorted(xs.begin(), xs.end()));
            // Equal absolute x for the first and last block means the wall is centred on x = 0, to
            // within half a unit.
            EXPECT_NEAR(std::abs(xs.front()), std::abs(xs.back()), 0.5f) << "each wall is symmetric";
            // Only a wall with an odd count has a single centre block: block 5 of the outer wall
            // and block 11 + 7/2 = 14 of the middle one. The six-block inner wall is skipped.
            if (wall.count % 2 == 1) {
                EXPECT_NEAR(blocks[wall.first + wall.count / 2]->position.y, wall.middleY, 0.5f);
            }
        }
    }
}

// Each squad starts 2.0 s after the build and has left its group's reserve
// after 9.0, 8.665 and 8.0 s.
TEST_F(WaveFortificationTest, ThePatrolsAreReleasedOnTheirTimes)
{
    buildWave(FORTIFICATION_WAVE);
    // The sampling loop counts from i = 1 to match this extra frame, so i * FRAME is the time
    // since the build frame.
    frame();
    std::vector<EnemyGroupTimed*> timed = groups<EnemyGroupTimed>();
    ASSERT_EQ(timed.size(), 6u);
    // Of the six timed groups, the odd-indexed ones are the three patrol squads. Each is paired
    // with its own last-release time.
    const EnemyGroupTimed* squads[3] = {timed[1], timed[3], timed[5]};
    const double lastRelease[3] = {9.0, 8.665, 8.0};
    double first[3] = {-1.0, -1.0, -1.0};
    double last[3] = {-1.0, -1.0, -1.0};
    // For each squad, records the first time a member is in play and the first time its reserve
    // holds no member. A value of -1 means not yet seen.
    for (int i = 1; i < 10 * SECOND; ++i) {
        for (int s = 0; s < 3; ++s) {
            if (first[s] < 0.0 && inPlay(squads[s]) > 0)
                first[s] = i * FRAME;
            if (last[s] < 0.0 && !squads[s]->reserve.holdsMember())
                last[s] = i * FRAME;
        }
        frame();
    }
    for (int s = 0; s < 3; ++s) {
        // Every squad must start within two and a half frames of PATROL_DELAY. Its last release
        // may differ from the expected time by up to 0.1 s.
        EXPECT_NEAR(first[s], WaveFortification::PATROL_DELAY, 2.5 * FRAME) << s;
        EXPECT_NEAR(last[s], lastRelease[s], 0.1) << s;
    }
    // After ten seconds the three squads together must have exactly PATROLS members in play.
    EXPECT_EQ(inPlay(squads[0]) + inPlay(squads[1]) + inPlay(squads[2]), WaveFortification::PATROLS);
}

TEST_F(WaveFortificationTest, TheSafeBoxLeavesWithTheWallsTwoSecondsAfterTheLastPatrol)
{
    startWave(FORTIFICATION_WAVE);
    // The i == 0 test forces one pass before essentialCount is read. Patrols are then killed every
    // frame, for at most 12 seconds, until nothing essential is left.
    for (int i = 0; i < 12 * SECOND && (i == 0 || gc->essentialCount > 0); ++i) {
        killPatrols();
        frame();
    }
    ASSERT_EQ(gc->essentialCount, 0);
    // Killed Vorlens must already be gone from the server's object map, while exactly one SafeBox
    // remains.
    ASSERT_TRUE(madeInOrder<Vorlen>(*server).empty());
    std::vector<SafeBox*> boxes = madeInOrder<SafeBox>(*server);
    ASSERT_EQ(boxes.size(), 1u);
    int frames = 0;
    // Counts frames from the last patrol's death until the controller moves on to the next wave,
    // for at most three seconds.
    for (; frames < 3 * SECOND && gc->wave == FORTIFICATION_WAVE; ++frames) {
        // With integer division, SECOND * 19 / 10 is 121 frames, just short of two seconds. At
        // that point the box and all 24 walls must still be present and the box unharmed.
        if (frames == SECOND * 19 / 10) {
            EXPECT_EQ(madeInOrder<SafeBox>(*server).size(), 1u) << "the box stays for 2 s";
            EXPECT_EQ(madeInOrder<Barrier>(*server).size(), 24u) << "so do the walls";
            EXPECT_GT(boxes.front()->hitPoints, 0);
        }
        frame();
    }
    EXPECT_EQ(gc->wave, FORTIFICATION_WAVE + 1);
    // The wave must end about 2.0 s after the last patrol, within 0.15 s, because it waits for the
    // walls and the box to leave.
    EXPECT_NEAR(frames * FRAME, 2.0, 0.15) << "the wave ends when walls and box have left";
}

TEST_F(WaveFortificationTest, TheGyroscopeTurnsTheScrollOnTheServerEveryThreeSeconds)
{
    // The sign's y is 0.8 of the half-height below the middle. It is truncated so it can be
    // compared with == against the sign's position.
    const float signY = std::trunc(-0.8f * 0.5f * static_cast<float>(qel->pQelGraphics->logicalHeight));
    auto dangerSigns = [&] {
        int n = 0;
        // Counts live signs on the client's back-effect layer that sit exactly at (0, signY).
        for (BasicLink* node = seen->backEffectLayer->firstChild; node; node = node->nextSibling)
            if (auto* sign = dynamic_cast<DangerZoneSign*>(node))
                n += !sign->bRemoved && sign->position.x == 0.0f && sign->position.y == signY;
        return n;
    };
    onServer([&] {
        gc->rpc_local_setWave(GYROSCOPE_WAVE);
        gc->gotoState(GameController::STATE_WAVE_START, 0.0);
    });
    // The sign must appear within one second of the wave start being requested.
    EXPECT_TRUE(runUntil([&] { return dangerSigns() == 1; }, SECOND)) << "the lower part of the field is marked";
    startWave(GYROSCOPE_WAVE);
    ASSERT_NE(dynamic_cast<WaveGyroscopeMalfunction*>(gc->currentWave.get()), nullptr);

    std::vector<double> changes;
    // The starting target. Each later change of the target is timed from this value onward.
    float angle = gc->scrollAngle.target;
    for (int i = 1; i <= 10 * SECOND; ++i) {
        frame();
        // An angle that has been reached is wrapped into one turn.
        if (std::abs(angleDifference(gc->scrollAngle.target, angle)) > 1e-4f) {
            angle = gc->scrollAngle.target;
            // Stores the time of the change in seconds since the loop began.
            changes.push_back(i * FRAME);
        }
        // Once per second, half a second past each whole second, the client's target must equal
        // the server's.
        if (i % SECOND == SECOND / 2) {
            EXPECT_FLOAT_EQ(seen->scrollAngle.target, gc->scrollAngle.target) << "the client follows";
        }
    }
    // At least three changes must occur in ten seconds, and each consecutive pair must be spaced
    // by GYRO_INTERVAL to within a frame and a half.
    ASSERT_GE(changes.size(), 3u);
    for (size_t n = 1; n < changes.size(); ++n)
        EXPECT_NEAR(changes[n] - changes[n - 1], WaveGyroscopeMalfunction::GYRO_INTERVAL, 1.5 * FRAME);
    // gyroTimer on the client's copy of the wave stays exactly 0.0, so the client never turns by
    // itself and only the server drives turns.
    EXPECT_EQ(static_cast<WaveGyroscopeMalfunction*>(seen->currentWave.get())->gyroTimer, 0.0)
        << "a client never turns by itself";

    // The first limited group on the layer; the gyroscope census has one. at() throws if none is
    // present.
    EnemyGroupLimited* group = groups<EnemyGroupLimited>().at(0);
    EXPECT_EQ(inPlay(group), WaveGyroscopeMalfunction::MAX_ACTIVE);
    // Killing every Vorlen in play must bring the group back to MAX_ACTIVE members within three
    // frames.
    killPatrols();
    frame();
    EXPECT_TRUE(runUntil([&] { return inPlay(group) == WaveGyroscopeMalfunction::MAX_ACTIVE; }, 3))
        << "the next four enter at once";
}

// A scroll angle or rate that is not a number never reaches the starfield.
TEST_F(WaveFortificationTest, AClientRefusesAScrollAngleThatIsNotFinite)
{
    // Each bad pair must leave the target where it was and the speed finite.
    const float before = seen->scrollAngle.target;
    const float bad = std::numeric_limits<float>::quiet_NaN();
    const float endless = std::numeric_limits<float>::infinity();
    // The cases are a NaN angle, an infinite angle, and a finite angle with an infinite rate. The
    // last case shows that the rate is checked on its own.
    for (auto [angle, rate] : {std::pair{bad, 1.0f}, std::pair{endless, 1.0f}, std::pair{1.0f, endless}}) {
        seen->local_setScrollAngle(angle, rate);
        EXPECT_EQ(seen->scrollAngle.target, before);
        EXPECT_TRUE(std::isfinite(seen->scrollAngle.speed));
    }
}

TEST_F(WaveFortificationTest, HittingEveryEnemyInPlayEndsEachWave)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.className);
        startWave(c.wave);
        soakUntilTheWaveEnds(c.wave);
    }
}
