/*
 * Answers PlanetData's questions from constant tables: one row per planet, a stream name per music
 * number, and the places where a game over shows tips. Tips are looked up in the current language,
 * and planet tips 1 and 8 get key or button names filled in from the settings. Planet and music
 * numbers out of range go to fatalError or qelAssert, except in the two tip functions, which
 * return an empty string.
 */
#include "game/PlanetData.h"
#include "app/Global.h"
#include "engine/ErrorManager.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "engine/Utilities.h"
#include "render/SoundStream.h"
#include "text/Language.h"
#include "text/TextIds.h"
#include <cstdlib>
#include <vector>

namespace {
struct Planet {
    bool bHyperspace;
    int music;
    int starfieldStyle;
    int tip;  // text id, or 0 for none
};

const Planet PLANETS[PlanetData::NUMPLANETS] = {
    {true,  1, 0, textid::TIPAUTOFIRE},
    {false, 2, 0, textid::TIPMISSILES},
    {true,  3, 0, textid::TIPHEAT},
    {true,  6, 0, textid::TIPSIMULTANEOUSFIRE},
    {true,  1, 0, textid::TIPOVERHEAT},
    {false, 2, 0, textid::TIPSLOWFIRE},
    {true,  3, 2, textid::TIPKEYS},
    {true,  6, 1, textid::TIPWEAKNESS},
    {true,  1, 0, textid::TIPPAUSE},
    {true,  2, 3, textid::TIPRESISTMISSILES},
    {true,  3, 0, 0},
    {false, 7, 0, 0},
};

// Indexed by music number; number 0 has no stream, and the names are resource names looked up by
// musicEnum2SoundStream.
const char* const MUSIC_STREAMS[PlanetData::MUSIC_NUMBERS] = {
    nullptr, "musicGame1", "musicGame2", "musicGame3", "musicBossFight", "musicEggCannon", "musicWin", "musicTheme",
};

// Where a game over shows a tip: the planet, the wave within it (-1: waves 0
// to 7) and the tips to choose from.
struct GameOverTips {
    int planet;
    int wave;
    std::vector<int> tips;
};

// Scanned in order and the first match wins; planet 7's two rows never overlap, since -1 covers
// waves 0 to 7, so wave 8 there gets no tip.
const GameOverTips GAME_OVER_TIPS[] = {
    {1, 9, {textid::TIPCRAB1, textid::TIPCRAB2}},
    {4, 9, {textid::TIPCRAB1, textid::TIPCRAB2}},
    {8, 9, {textid::TIPCRAB1, textid::TIPCRAB2}},
    {7, -1, {textid::TIPSUPERNOVA1, textid::TIPSUPERNOVA2, textid::TIPSUPERNOVA3}},
    {7, 9, {textid::TIPAPPLECORE}},
    {9, 9, {textid::TIPCHEF1, textid::TIPCHEF2}},
};

constexpr int MISSILE_KEY_BINDING = 12;
constexpr int MISSILE_MOUSE_BUTTON = 2;
constexpr int ESCAPE_KEY = 1;

std::string textOf(int id) { return qel->pLanguage->text(id); }

std::string keyName(int code)
{
    // Codes outside the key slots give an empty name instead of reading past keyNames.
    return code >= 0 && code < QelInput::KEY_SLOTS ? qel->pQelInput->keyNames[code] : std::string();
}

// A planet the columns below answer for; another is a fault of the caller.
const Planet& planetAt(int planet, const char* function)
{
    if (planet < 0 || planet >= PlanetData::NUMPLANETS)
        fatalError(function, "Should not be here");
    return PLANETS[planet];
}
}

// Every planet has the same count; the argument is ignored.
int PlanetData::getWaveCount(int) const { return WAVES_PER_PLANET; }

bool PlanetData::enterHyperspace(int planet) const
{
    qelAssert(planet >= 0 && planet < NUMPLANETS, "planet<12", "PlanetData::enterHyperspace");
    return PLANETS[planet].bHyperspace;
}

int PlanetData::getPlanetMusic(int planet) const { return planetAt(planet, "PlanetData::getPlanetMusic").music; }

int PlanetData::getStarfieldStyle(int planet) const
{
    return planetAt(planet, "PlanetData::getStarfieldStyle").starfieldStyle;
}

SoundStream* PlanetData::musicEnum2SoundStream(int music) const
{
    if (music < 0 || music >= MUSIC_NUMBERS)
        fatalError("PlanetData::musicEnum2SoundStream", "Should not be here.");
    if (!MUSIC_STREAMS[music])
        return nullptr;
    return static_cast<SoundStream*>(qel->pResourceManager->find(MUSIC_STREAMS[music], true));
}

std::string PlanetData::getPlanetTip(int planet) const
{
    // Planets 10 and 11, the only rows with tip 0, are cut off here along with numbers out of
    // range, so textOf never sees id 0.
    if (planet < 0 || planet > 9)
        return std::string();
    const std::string tip = textOf(PLANETS[planet].tip);
    const Settings& settings = global->settings;
    // Tip 1 is a format string taking the missile's mouse-button name and key name;
    // mouseButtons[2] holding 1 picks ENUMCONTROLSMOUSEBUTTON0 + 1, and a setting outside 0 to 2
    // leaves the button name empty.
    if (planet == 1) {
        int button = settings.mouseButtons[MISSILE_MOUSE_BUTTON];
        std::string mouse = button >= 0 && button <= 2 ? textOf(textid::ENUMCONTROLSMOUSEBUTTON0 + button)
                                                        : std::string();
        return formatString(tip.c_str(), mouse.c_str(), keyName(settings.keyBindings[MISSILE_KEY_BINDING]).c_str());
    }
    // Tip 8 takes the name of key code ESCAPE_KEY.
    if (planet == 8)
        return formatString(tip.c_str(), keyName(ESCAPE_KEY).c_str());
    return tip;
}

std::string PlanetData::getGameOverTip(int planet, int waveInPlanet) const
{
    for (const GameOverTips& place : GAME_OVER_TIPS) {
        bool bWave = place.wave < 0 ? waveInPlanet >= 0 && waveInPlanet <= 7 : waveInPlanet == place.wave;
        if (place.planet != planet || !bWave)
            continue;
        // A single tip is taken without calling rand; with three tips, rand() returning 7 picks 7
        // % 3 = 1, the second.
        size_t pick = place.tips.size() > 1 ? static_cast<size_t>(std::rand()) % place.tips.size() : 0;
        return textOf(place.tips[pick]);
    }
    return std::string();
}
