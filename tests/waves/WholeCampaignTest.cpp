#include "app/Global.h"
#include "effects/StoryPages.h"
#include "engine/SavePacket.h"
#include "game/GameController.h"
#include "menus/ContextHighScores.h"
#include "support/CampaignRunFixture.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// The whole campaign, one planet per test so that the planets run side by
// side: a fresh user folder and the first start every time; the first planet
// from a new mission, every later one continued from the saved game that the
// end of the planet before it leaves. The scripted player turns every story
// page and flies every wave and boss of the planet, and the test ends when the
// next planet's story has been read and its chapter begins; after the last
// planet, with the victory pages, the closing titles and the Hall of Fame.

namespace {

constexpr int PLANETS = GameController::NUMPLANETS;
constexpr int WAVES_PER_PLANET = PlanetData::WAVES_PER_PLANET;
// Ten waves with their titles, a boss, the planet's end and two stories,
// with room to spare; a hang is caught much sooner.
constexpr int MAX_SECONDS = 30 * 60;
constexpr int ENDING_STORY = 13;

// The code names of a story stack's pages, in showing order.
std::vector<std::string> storyPages(int stackType)
{
    std::vector<std::string> names;
    for (const StoryPages::Page* page = StoryPages::pagesOf(stackType); page->className; ++page)
        names.emplace_back(page->className);
    return names;
}

// The campaign position at the start of a saved game.
int savedWave(int kind)
{
    std::unique_ptr<SavePacket> packet(global->profileManager.current().loadSavegamePacket(kind));
    int wave = -1;
    if (packet)
        packet->doInt(wave);
    return wave;
}

class WholeCampaignTest : public CampaignRunFixture, public ::testing::WithParamInterface<int> {
protected:
    // 1 to 12, as the chapters count them.
    int chapter() const { return GetParam(); }
    int firstWave() const { return (chapter() - 1) * WAVES_PER_PLANET; }
    bool isLast() const { return chapter() == PLANETS; }
};

std::string planetName(const ::testing::TestParamInfo<int>& info)
{
    return (info.param < 10 ? "Planet0" : "Planet") + std::to_string(info.param);
}

}

TEST_P(WholeCampaignTest, EveryWaveBossAndStoryPageOfThePlanet)
{
    passFirstStart();
    if (chapter() == 1) {
        startMission(false);
    } else {
        startMission(false);
        saveAsAtTheEndOfPlanet(chapter() - 2);
        quitToMainMenu();
        startMission(true);
        EXPECT_TRUE(gc->bResumed) << "the session continues the saved game";
        EXPECT_EQ(gc->wave, firstWave());
    }
    if (HasFatalFailure())
        return;

    std::vector<std::string> expectedPages;
    if (chapter() == 1)
        expectedPages = storyPages(1);
    CampaignFlight flight;
    if (isLast()) {
        flight = fly([&] { return topAs<ContextHighScores>() != nullptr; }, MAX_SECONDS * FRAMES_PER_SECOND);
        for (const std::string& page : storyPages(ENDING_STORY))
            expectedPages.push_back(page);
    } else {
        flight = fly(
            [&] {
                return gc && gc->planet == chapter() && gc->state == GameController::STATE_CHAPTER;
            },
            MAX_SECONDS * FRAMES_PER_SECOND);
        for (const std::string& page : storyPages(chapter() + 1))
            expectedPages.push_back(page);
    }
    RecordProperty("frames", flight.frames);
    std::printf("%s: %d frames (%d s of play)\n", ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                flight.frames, flight.frames / FRAMES_PER_SECOND);
    ASSERT_EQ(flight.failure, "") << "after " << flight.frames / FRAMES_PER_SECOND << " s of play";

    std::vector<int> expectedWaves;
    for (int wave = firstWave(); wave < firstWave() + WAVES_PER_PLANET; ++wave)
        expectedWaves.push_back(wave);
    EXPECT_EQ(flight.flown, expectedWaves) << "every wave of the planet in order, its boss last";
    EXPECT_EQ(flight.pages, expectedPages) << "every story page shown in order";

    if (isLast()) {
        EXPECT_EQ(flight.watched, std::vector<std::string>{"CutsceneTheEnd"}) << "the closing titles rolled to their end";
        int slot = global->profileManager.newHighScoreSlot;
        ASSERT_GE(slot, 0) << "the won game's score enters the Hall of Fame";
        const HighScoreEntry& entry = global->settings.highScores[slot];
        EXPECT_STREQ(entry.playerName, PILOT_NAME);
        EXPECT_EQ(entry.waveReached, GameController::WAVES + 1) << "past the last wave";
        EXPECT_EQ(entry.bCheated, 0);
        EXPECT_FALSE(global->profileManager.current().bSavedGame[ProfileData::SAVEGAME_PLANET])
            << "a won campaign leaves no saved game";
    } else {
        // What the next planet's test continues from.
        EXPECT_EQ(savedWave(ProfileData::SAVEGAME_PLANET), chapter() * WAVES_PER_PLANET);
    }
}

INSTANTIATE_TEST_SUITE_P(Campaign, WholeCampaignTest, ::testing::Range(1, PLANETS + 1), planetName);
