/*
 * Checks the swimming wave by building it through the session fixture. The wave is one master
 * timed group that releases sixteen school groups, and each school releases its Vorlens along a
 * single swaying line. schoolsOn skips the first timed group, taken as the master, and collects
 * each school's fish in order. The tests compare the client against the server, time the releases
 * frame by frame, and run the wave to its end both unshot and soaked.
 */
#include "enemies/Vorlen.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameController.h"
#include "game/motion/MotionBezierSway.h"
#include "game/motion/MotionRemove.h"
#include "game/motion/MotionSequencer.h"
#include "support/WaveObjects.h"
#include "support/WaveSessionFixture.h"
#include "text/TextIds.h"
#include "waves/WaveSwimming.h"
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

constexpr int SWIMMING = 12;

class WaveSwimmingTest : public WaveSessionFixture {
protected:
    float halfWidth() const
    {
        FloatRect field = seen->getPlayfieldRect();
        return 0.5f * (field.x1 - field.x0);
    }
    float halfHeight() const
    {
        FloatRect field = seen->getPlayfieldRect();
        return 0.5f * (field.y0 - field.y1);
    }
    // Returns the fish's first sway segment, or null when its sequence has none, so that callers
    // can assert on it.
    static MotionBezierSway* swimOf(Vorlen* fish)
    {
        std::vector<MotionBezierSway*> swims = childrenOf<MotionBezierSway>(fish->getMotionSequencer());
        return swims.empty() ? nullptr : swims.front();
    }
    // The schools in the order the wave made them, each with its fish.
    static std::vector<std::vector<Vorlen*>> schoolsOn(const NetRole& role)
    {
        std::vector<EnemyGroupTimed*> groups = objectsOf<EnemyGroupTimed>(role);
        std::vector<std::vector<Vorlen*>> schools;
        // Starts at index 1 because group 0 is the master, so schools[s] belongs to groups[s + 1].
        for (size_t g = 1; g < groups.size(); ++g) {
            schools.emplace_back();
            for (Vorlen* fish : objectsOf<Vorlen>(role))
                if (fish->group.get() == groups[g])
                    schools.back().push_back(fish);
        }
        return schools;
    }
};

}

// One master group holding sixteen schools of two to five Vorlens; no track.
TEST_F(WaveSwimmingTest, TheWaveBuildsItsSchoolsAlikeOnServerAndClient)
{
    ASSERT_STREQ(GameController::waveClassName(SWIMMING), "WaveSwimming");
    startWave(SWIMMING);
    ASSERT_NE(seen->currentWave, nullptr);
    EXPECT_EQ(seen->currentWave->titleText, textid::WAVESWIMMING);
    EXPECT_TRUE(seen->currentWave->bCleanSweep);
    EXPECT_EQ(seen->currentWave->zoom, 1.0f);
    WaveCensus census = censusAlikeOnBothMachines();
    // One master group plus one group per school. No PathTrack is made, because each fish carries
    // its own path inside its sway segment.
    EXPECT_EQ(census.timed, 1 + WaveSwimming::SCHOOLS);
    EXPECT_GE(census.vorlens, 2 * WaveSwimming::SCHOOLS);
    EXPECT_LE(census.vorlens, 5 * WaveSwimming::SCHOOLS);
    EXPECT_EQ(census.tracks, 0);
    std::vector<EnemyGroupTimed*> groups = objectsOf<EnemyGroupTimed>(*client);
    ASSERT_EQ(groups.size(), 17u);
    for (size_t g = 1; g < groups.size(); ++g)
        EXPECT_EQ(groups[g]->group.get(), groups[0]) << "school " << g - 1 << " waits in the master group";
    EXPECT_EQ(groups[0]->minInterval, 1.0);
    EXPECT_EQ(groups[0]->maxInterval, 3.0);
    EXPECT_EQ(groups[1]->minInterval, 0.5);
    EXPECT_EQ(groups[1]->maxInterval, 0.5);
}

// Every school's line, its fish and their swim as the wave gives them, the
// same on the client as on the server: even schools from the left, odd ones
// from the right, both ends between -0.5 and 0.9 half heights.
TEST_F(WaveSwimmingTest, EachSchoolSwimsOneLineFromItsSideWithItsFramesAndSway)
{
    startWave(SWIMMING);
    float hw = halfWidth();
    float hh = halfHeight();
    std::vector<std::vector<Vorlen*>> made = schoolsOn(*server);
    std::vector<std::vector<Vorlen*>> seenThere = schoolsOn(*client);
    ASSERT_EQ(made.size(), size_t(WaveSwimming::SCHOOLS));
    ASSERT_EQ(seenThere.size(), made.size());
    bool bSlanted = false;
    for (int s = 0; s < WaveSwimming::SCHOOLS; ++s) {
        SCOPED_TRACE("school " + std::to_string(s));
        ASSERT_EQ(seenThere[s].size(), made[s].size());
        ASSERT_GE(made[s].size(), 2u);
        ASSERT_LE(made[s].size(), 5u);
        // d is +1 for schools that enter from the left and -1 for schools that enter from the
        // right.
        float d = s % 2 == 0 ? 1.0f : -1.0f;
        for (size_t j = 0; j < made[s].size(); ++j) {
            Vorlen* fish = seenThere[s][j];
            EXPECT_EQ(fish->skinStyle, Vorlen::STYLE_STRIPES);
            // The frames run three per school. For example, school 2's second fish uses frame 7.
            EXPECT_EQ(fish->skinFrame, 3 * s + static_cast<int>(j));
            EXPECT_EQ(fish->lookMode, Vorlen::LOOK_AT_SHIP);
            MotionBezierSway* swim = swimOf(fish);
            ASSERT_NE(swim, nullptr);
            // The speed is a fraction of the path per second, so 0.1 takes a fish across in 10 s.
            EXPECT_TRUE(swim->bFractionPerSecond);
            EXPECT_FLOAT_EQ(swim->speed, 0.1f);
            EXPECT_FLOAT_EQ(swim->amplitude, 10.0f);
            EXPECT_NEAR(swim->frequency, std::numbers::pi, 1e-6);
            // A fish whose parent is not yet its school group is still waiting, and its phase must
            // still be 0.
            if (fish->parent != fish->group.get()) {
                EXPECT_FLOAT_EQ(swim->phase, 0.0f) << "a waiting fish has not wagged yet";
            }
            EXPECT_FLOAT_EQ(swim->turn, 0.25f);
            EXPECT_EQ(swim->pathStyle, 1);
            Vector3 from = swim->path.evaluateFraction(0.0f);
            Vector3 to = swim->path.evaluateFraction(1.0f);
            EXPECT_NEAR(from.x, -d * 1.1f * hw, 0.01f);
            EXPECT_NEAR(to.x, d * 1.1f * hw, 0.01f);
            for (float y : {from.y, to.y}) {
                EXPECT_GE(y, -0.5f * hh);
                EXPECT_LT(y, 0.9f * hh);
            }
            // This is recorded, not asserted per school: at least one school in the wave must have
            // end heights more than one unit apart.
            bSlanted |= std::fabs(from.y - to.y) > 1.0f;
            MotionBezierSway* there = swimOf(made[s][j]);
            ASSERT_NE(there, nullptr);
            EXPECT_EQ(there->path.evaluateFraction(0.0f), from) << "the same line on both machines";
            EXPECT_EQ(there->path.evaluateFraction(1.0f), to);
            std::vector<MotionSegment*> queue = childrenOf<MotionSegment>(fish->getMotionSequencer());
            // Two segments: the swim, then a MotionRemove that takes the fish out at the end.
            ASSERT_EQ(queue.size(), 2u);
            EXPECT_NE(dynamic_cast<MotionRemove*>(queue[1]), nullptr) << "the fish leaves at the far side";
            if (j > 0) {
                EXPECT_EQ(swimOf(seenThere[s][j - 1])->path.evaluateFraction(0.0f), from) << "the school follows one line";
            }
        }
    }
    EXPECT_TRUE(bSlanted) << "two heights drawn per school";
}

// Counted from the frame that builds the wave: the first school sets off at
// once, each next one 1 to 3 s later; in the first school the fish go half a
// second apart, and a fish crosses in 10 s.
TEST_F(WaveSwimmingTest, SchoolsSetOffOneToThreeSecondsApartAndFishCrossInTenSeconds)
{
    onServer([&] {
        gc->rpc_local_setWave(SWIMMING);
        gc->gotoState(GameController::STATE_WAVE_START, 0.0);
    });
    // Waits up to 64*10 frames for the master and all sixteen schools to exist. The frame counter
    // below starts from there.
    ASSERT_TRUE(runUntil([&] { return objectsOf<EnemyGroupTimed>(*server).size() == 17; }, 64 * 10));
    std::vector<EnemyGroupTimed*> groups = objectsOf<EnemyGroupTimed>(*server);
    std::vector<std::vector<Vorlen*>> schools = schoolsOn(*server);
    std::vector<double> schoolOut(groups.size(), -1.0);
    std::vector<double> fishOut(schools[0].size(), -1.0);
    Vorlen* first = schools[0][0];
    float hw = halfWidth();
    Vector3 atFive{};
    // Stops once the last school has set off, or after 64*60 frames. Sixteen schools at most 3 s
    // apart need at most 45 s.
    for (int f = 0; f < 64 * 60 && schoolOut.back() < 0.0; ++f) {
        for (size_t g = 1; g < groups.size(); ++g)
            if (schoolOut[g] < 0.0 && groups[g]->group.get() && groups[g]->parent == groups[0])
                schoolOut[g] = f * FRAME;
        for (size_t j = 0; j < fishOut.size(); ++j)
            if (fishOut[j] < 0.0 && schools[0][j]->parent == groups[1])
                fishOut[j] = f * FRAME;
        // The first fish's position is sampled at frame 64*5, so it should be about half way
        // across after 5 s.
        if (f == 64 * 5)
            atFive = first->position;
        frame();
    }
    for (size_t g = 1; g < groups.size(); ++g)
        ASSERT_GE(schoolOut[g], 0.0) << "school " << g - 1 << " set off";
    EXPECT_LE(schoolOut[1], 2 * FRAME);
    for (size_t g = 2; g < groups.size(); ++g) {
        EXPECT_GE(schoolOut[g] - schoolOut[g - 1], 1.0 - 1.5 * FRAME) << g - 1;
        EXPECT_LE(schoolOut[g] - schoolOut[g - 1], 3.0 + 1.5 * FRAME) << g - 1;
    }
    for (size_t j = 1; j < fishOut.size(); ++j)
        EXPECT_NEAR(fishOut[j] - fishOut[j - 1], 0.5, 1.5 * FRAME) << j;
    // The tolerance adds 10 units to 5% of the half width, which allows for the 10-unit sway
    // amplitude.
    EXPECT_NEAR(atFive.x, 0.0f, 0.05f * hw + 10.0f) << "half way across after 5 s";
}

// Nobody shoots: every fish swims out and is taken out of the game, and the
// wave ends once the last school has gone.
TEST_F(WaveSwimmingTest, FishThatSwimOutLeaveAndTheWaveEndsUnshot)
{
    startWave(SWIMMING);
    // Allows 64*80 frames. The last school sets off within about 45 s, its fish within a further 2
    // s, and each crossing takes 10 s.
    ASSERT_TRUE(runUntil([&] { return gc->wave != SWIMMING; }, 64 * 80));
    EXPECT_EQ(gc->wave, SWIMMING + 1);
    // One more frame carries the new wave number to the client.
    frame();
    EXPECT_EQ(seen->wave, SWIMMING + 1);
}

TEST_F(WaveSwimmingTest, HittingEveryFishInPlayEndsTheWave)
{
    startWave(SWIMMING);
    soakUntilTheWaveEnds(SWIMMING);
}
