#include "game/GameController.h"
#include "support/WaveCensus.h"
#include "support/WaveSessionFixture.h"
#include "text/TextIds.h"
#include "waves/Wave.h"
#include "waves/WaveCircus.h"
#include <gtest/gtest.h>

namespace {

using Census = WaveCensus;

class WaveCircusTest : public WaveSessionFixture {};

// Rings of 6, 7, 8, 10, 11 and 14 Vorlens on the default field; 1.5 times
// as many fit the zoomed one, less what the truncation drops.
constexpr int RINGS_DEFAULT = 56;
constexpr int RINGS_ZOOMED = 76;
// Wave 106: four limited groups, and one more at each of the three posts
// for its saucer pilots.
constexpr int LATE_LIMITED_GROUPS = 7;

struct Case {
    int wave;
    const char* className;
    int variant;
    int title;
    float zoom;
    Census census;
};

// Waves 2, 6, 8, 106 and 114 (indices one less). The circus draws its six
// squads of 8 to 20 (one Vorlen each, the rest chicks) from the shared
// generator, so its chicks are checked against that range. The rings' count
// follows the field's height: more Vorlens fit the rings of the zoomed field.
const Case CASES[] = {
    {1, "WaveCircus", 0, textid::WAVECIRCUS, 1.0f, {6, -1, 0, 6, 1, 6, 0, 2}},
    {5, "WaveVorlensNChicks", 0, textid::WAVEVORLENSNCHICKS, 1.0f, {12, 12, 0, 6, 6, 3, 0, 1}},
    {7, "WaveVorlenRings", 0, textid::WAVEVORLENRINGS, 1.0f, {RINGS_DEFAULT, 0, 0, 0, 0, 1, 0, 6}},
    {105, "WaveVorlensNChicksLate", 0, textid::WAVEVORLENSNCHICKS, 1.5f, {90, 96, 0, 6, LATE_LIMITED_GROUPS, 12, 0, 2, 0, 0, 0, 0, 0, 0, 0, 9}},
    {113, "WaveVorlenRings", 1, textid::WAVEVORLENRINGS, 1.5f, {RINGS_ZOOMED, 0, 0, 0, 0, 1, 0, 6, RINGS_ZOOMED}},
};

}

TEST_F(WaveCircusTest, EachWaveBuildsItsCensusAlikeOnServerAndClient)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.className);
        ASSERT_STREQ(GameController::waveClassName(c.wave), c.className);
        ASSERT_EQ(GameController::waveVariant(c.wave), c.variant);
        startWave(c.wave);
        ASSERT_NE(seen->currentWave, nullptr);
        EXPECT_EQ(seen->currentWave->titleText, c.title);
        EXPECT_EQ(seen->currentWave->zoom, c.zoom);
        EXPECT_EQ(seen->currentWave->bCleanSweep, c.wave == 1) << "only the circus pays for a clean sweep";
        Census made = WaveCensus::of(*server);
        EXPECT_EQ(made, WaveCensus::of(*client)) << made.describe() << " against " << WaveCensus::of(*client).describe();
        Census expected = c.census;
        if (expected.chicks < 0) {
            EXPECT_GE(made.chicks, 6 * 7);
            EXPECT_LE(made.chicks, 6 * 19);
            expected.chicks = made.chicks;
        }
        EXPECT_EQ(made, expected) << made.describe();
        onServer([&] { gc->currentWave->rpc_local_finish(); });
        frame();
    }
}

TEST_F(WaveCircusTest, HittingEveryEnemyInPlayEndsEachWave)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.className);
        startWave(c.wave);
        soakUntilTheWaveEnds(c.wave);
    }
}

TEST_F(WaveCircusTest, CircusSquadsThatGetAwayEndTheWaveWithoutACleanSweep)
{
    startWave(1);
    for (int frames = 0; frames < MAX_FRAMES && gc->state == GameController::STATE_WAVE; ++frames)
        frame();
    ASSERT_EQ(gc->state, GameController::STATE_WAVE_DONE) << "every squad left on the far side";
    // Only those that rammed the idle ship died; the clean sweep is spoilt.
    EXPECT_GE(gc->waveStats.enemiesSpawned.get(), 6 * WaveCircus::MIN_SQUAD);
    EXPECT_LT(gc->waveStats.enemiesKilled.get(), gc->waveStats.enemiesSpawned.get() / 2);
}
