/*
 * Tests the per-planet table in PlanetData: the wave count, music, starfield style and hyperspace
 * flag of all twelve planets, the tips shown after a planet and after a game over, and the fatal
 * checks for planet numbers outside the table. The fixture starts the engine, selects language 0
 * so tips match the expected English text, and installs a TestGlobal whose settings hold the
 * bindings the tips name. TearDown deletes that global before the engine fixture tears down.
 */
#include "app/Global.h"
#include "engine/KeyCode.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/PlanetData.h"
#include "support/StartupFixture.h"
#include "text/Language.h"
#include <cstdlib>
#include <gtest/gtest.h>

namespace {
class PlanetDataTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        startEngine();
        qel->pLanguage->setCurrentLanguage(0);
        global = new TestGlobal;
    }
    void TearDown() override
    {
        delete global;
        global = nullptr;
        EngineFixture::TearDown();
    }
    PlanetData planets;
};
}

TEST_F(PlanetDataTest, ColumnsOfTheTwelvePlanets)
{
    // Both arrays are indexed by planet number, 0 to 11.
    const int music[] = {1, 2, 3, 6, 1, 2, 3, 6, 1, 2, 3, 7};
    const int style[] = {0, 0, 0, 0, 0, 0, 2, 1, 0, 3, 0, 0};
    for (int p = 0; p < PlanetData::NUMPLANETS; ++p) {
        EXPECT_EQ(planets.getWaveCount(p), 10);
        EXPECT_EQ(planets.getPlanetMusic(p), music[p]) << p;
        EXPECT_EQ(planets.getStarfieldStyle(p), style[p]) << p;
        // Only planets 1, 5 and 11 must skip hyperspace.
        EXPECT_EQ(planets.enterHyperspace(p), p != 1 && p != 5 && p != 11) << p;
    }
    EXPECT_EQ(planets.musicEnum2SoundStream(0), nullptr);
}

TEST_F(PlanetDataTest, TipsAfterAPlanetNameTheBoundControls)
{
    // These two bindings decide the control names in planet 1's tip: the expected text holds
    // "Right-click" and the engine's name for the left control key.
    global->settings.mouseButtons[2] = 1;
    global->settings.keyBindings[12] = DIK_LCONTROL;
    EXPECT_EQ(planets.getPlanetTip(0), "Tip: Tap the fire button for single shots,|or hold it down for continuous fire.");
    EXPECT_EQ(planets.getPlanetTip(1), "Tip: Collect food items to earn missiles.|Launch missiles with "
                                       "\036{ffff00}Right-click\036{000001} or \036{ffff00}" +
                                           qel->pQelInput->keyNames[DIK_LCONTROL] + "\036{000001}.");
    // Planet 8's tip must name the key whose engine index is 1.
    EXPECT_NE(planets.getPlanetTip(8).find(qel->pQelInput->keyNames[1]), std::string::npos) << "the Escape key";
    // Planet -1 and planets 10 to 12 have no tip and return an empty string rather than failing.
    for (int none : {-1, 10, 11, 12})
        EXPECT_EQ(planets.getPlanetTip(none), "") << none;
}

TEST_F(PlanetDataTest, GameOverTipsByPlaceOfTheLoss)
{
    const struct {
        int planet, wave;
        const char* oneOf;  // a word every tip of the place holds; null: no tip
    } cases[] = {
        {1, 9, "Space Crab|vertically"}, {4, 9, "Space Crab|vertically"}, {8, 9, "Space Crab|vertically"},
        {7, 0, "debris|trigger"},        {7, 7, "debris|trigger"},        {7, 9, "Core fires"},
        {9, 9, "Iron Chef|horizontally"}, {7, 8, nullptr},                {1, 8, nullptr},
        {0, 9, nullptr},                 {11, 9, nullptr},
    };
    // The tip is picked with rand, so each place is checked under seeds 1 to 3. oneOf lists the
    // alternatives split at '|', and one of them must appear in whichever tip comes back.
    for (const auto& c : cases)
        for (int seed = 1; seed <= 3; ++seed) {
            std::srand(static_cast<unsigned>(seed));
            std::string tip = planets.getGameOverTip(c.planet, c.wave);
            if (!c.oneOf) {
                EXPECT_EQ(tip, "") << c.planet << "/" << c.wave;
                continue;
            }
            std::string words = c.oneOf;
            std::string first = words.substr(0, words.find('|'));
            // Without a '|', both halves are the same word.
            std::string second = words.find('|') == std::string::npos ? first : words.substr(words.find('|') + 1);
            EXPECT_TRUE(tip.find(first) != std::string::npos || tip.find(second) != std::string::npos)
                << c.planet << "/" << c.wave << ": " << tip;
        }
}

TEST_F(PlanetDataTest, PlanetsOutsideTheTableAreFatal)
{
    // Planet 12 is one past the table, and music value 8 has no stream, so each call must stop the
    // process with the message of its failed check.
    EXPECT_DEATH(planets.getPlanetMusic(12), "Should not be here");
    EXPECT_DEATH(planets.enterHyperspace(12), "planet<12");
    EXPECT_DEATH(planets.musicEnum2SoundStream(8), "Should not be here");
}
