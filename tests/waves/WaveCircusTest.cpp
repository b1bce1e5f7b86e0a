#include "app/Global.h"
#include "enemies/Chick.h"
#include "enemies/EnemyGroup.h"
#include "enemies/FormationAnchor.h"
#include "enemies/Vorlen.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ServerScope.h"
#include "game/ClientRole.h"
#include "game/EnemyGroupLimited.h"
#include "game/EnemyGroupTimed.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "game/PathTrack.h"
#include "game/PlayerInfo.h"
#include "game/RoleSession.h"
#include "game/ServerRole.h"
#include "net/QelNetwork.h"
#include "support/WaveSessionFixture.h"
#include "text/Language.h"
#include "text/TextIds.h"
#include "waves/Wave.h"
#include "waves/WaveCircus.h"
#include <gtest/gtest.h>
#include <string>

namespace {
constexpr int MAX_FRAMES = 64 * 240;
constexpr int HIT_EVERY = 8;

// What a wave has built on one machine.
struct Census {
    int vorlens = 0;
    int chicks = 0;
    int anchors = 0;
    int limited = 0;
    int timed = 0;
    int tracks = 0;
    bool operator==(const Census&) const = default;
};

Census censusOf(const NetRole& role)
{
    Census c;
    for (const auto& [id, object] : role.objectMap) {
        c.vorlens += dynamic_cast<Vorlen*>(object) != nullptr;
        c.chicks += dynamic_cast<Chick*>(object) != nullptr;
        c.anchors += dynamic_cast<FormationAnchor*>(object) != nullptr;
        c.limited += dynamic_cast<EnemyGroupLimited*>(object) != nullptr;
        c.timed += dynamic_cast<EnemyGroupTimed*>(object) != nullptr;
        c.tracks += dynamic_cast<PathTrack*>(object) != nullptr;
    }
    return c;
}

std::string describe(const Census& c)
{
    return std::to_string(c.vorlens) + " vorlens, " + std::to_string(c.chicks) + " chicks, " +
           std::to_string(c.anchors) + " anchors, " + std::to_string(c.limited) + "+" + std::to_string(c.timed) +
           " groups, " + std::to_string(c.tracks) + " tracks";
}

class WaveCircusTest : public WaveSessionFixture {};

// Rings of 6, 7, 8, 10, 11 and 14 Vorlens on the default field; 1.5 times
// as many fit the zoomed one, less what the truncation drops.
constexpr int RINGS_DEFAULT = 56;
constexpr int RINGS_ZOOMED = 76;
// The saucer pilots of wave 106 and their three groups come with their own
// class; this build has none.
constexpr int LATE_LIMITED_GROUPS = 4;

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
    {1, "WaveCircus", 0, textid::WAVECIRCUS, 1.0f, {6, -1, 6, 1, 6, 2}},
    {5, "WaveVorlensNChicks", 0, textid::WAVEVORLENSNCHICKS, 1.0f, {12, 12, 6, 6, 3, 1}},
    {7, "WaveVorlenRings", 0, textid::WAVEVORLENRINGS, 1.0f, {RINGS_DEFAULT, 0, 0, 0, 1, 6}},
    {105, "WaveVorlensNChicksLate", 0, textid::WAVEVORLENSNCHICKS, 1.5f, {90, 96, 6, LATE_LIMITED_GROUPS, 12, 2}},
    {113, "WaveVorlenRings", 1, textid::WAVEVORLENRINGS, 1.5f, {RINGS_ZOOMED, 0, 0, 0, 1, 6}},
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
        Census made = censusOf(*server);
        EXPECT_EQ(made, censusOf(*client)) << describe(made) << " against " << describe(censusOf(*client));
        Census expected = c.census;
        if (expected.chicks < 0) {
            EXPECT_GE(made.chicks, 6 * 7);
            EXPECT_LE(made.chicks, 6 * 19);
            expected.chicks = made.chicks;
        }
        EXPECT_EQ(made, expected) << describe(made);
        onServer([&] { gc->currentWave->rpc_local_finish(); });
        frame();
    }
}

TEST_F(WaveCircusTest, HittingEveryEnemyInPlayEndsEachWave)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.className);
        startWave(c.wave);
        soak(c.wave, MAX_FRAMES, HIT_EVERY);
        ASSERT_NE(gc->state, GameController::STATE_GAME_OVER);
        EXPECT_EQ(gc->wave, c.wave + 1) << "the wave ended within " << MAX_FRAMES / 64 << " s";
        EXPECT_EQ(seen->wave, c.wave + 1);
    }
}

TEST_F(WaveCircusTest, CircusSquadsThatGetAwayEndTheWaveWithoutACleanSweep)
{
    startWave(1);
    for (int frames = 0; frames < MAX_FRAMES && gc->state == GameController::STATE_WAVE; ++frames)
        frame();
    ASSERT_EQ(gc->state, GameController::STATE_WAVE_DONE) << "every squad left on the far side";
    // Only those that rammed the idle ship died; the clean sweep is spoilt.
    EXPECT_GE(gc->waveStats.enemiesMet.get(), 6 * WaveCircus::MIN_SQUAD);
    EXPECT_LT(gc->waveStats.enemiesKilled.get(), gc->waveStats.enemiesMet.get() / 2);
}
