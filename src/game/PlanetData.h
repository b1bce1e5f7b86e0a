#pragma once
#include <string>

class SoundStream;

// The campaign's fixed table of its twelve planets: waves per planet, the
// hyperspace jump at the end, music and starfield style, the tip after a
// planet and the tip a game over shows. It has no state.
class PlanetData {
public:
    static constexpr int NUMPLANETS = 12;
    static constexpr int WAVES_PER_PLANET = 10;
    static constexpr int MUSIC_NUMBERS = 8;

    int getWaveCount(int planet) const;
    bool enterHyperspace(int planet) const;
    int getPlanetMusic(int planet) const;
    int getStarfieldStyle(int planet) const;
    // Null for music number 0.
    SoundStream* musicEnum2SoundStream(int music) const;
    // Empty when the planet has no tip.
    std::string getPlanetTip(int planet) const;
    // Empty when the place of the game over has none; some places pick one of
    // their tips with the C generator.
    std::string getGameOverTip(int planet, int waveInPlanet) const;
};
