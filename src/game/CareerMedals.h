#pragma once
#include "text/TextIds.h"
#include <cstdint>

class ProfileData;
class Statistics;

// The fifteen career medals: what earns each, and the texts that name them. At
// the end of a wave the game tests the records of the wave, of the star system
// and of the whole game, each after the wave has been merged into the others;
// every medal earned adds one to the profile's counter of that medal.
class CareerMedals {
public:
    static constexpr int COUNT = 15;
    enum {
        WAVE30MULTIKILL,
        WAVE90COINS,
        WAVE90ACCURACY,
        WAVE90FOOD,
        PLANET90KILLRATIO,
        PLANETNODEATHS,
        PLANETNOMISSILES,
        PLANETNOSATELLITES,
        PLANETNOPOWERUPS,
        GAMENOMISSILES,
        GAMENOSATELLITES,
        GAMENODEATHS,
        WINDIFFICULTY0,
        WINDIFFICULTY1,
        WINDIFFICULTY2,
    };
    // The name of medal i is text TEXT_FIRST_NAME + i, its condition TEXT_FIRST_HINT + i.
    static constexpr int TEXT_FIRST_NAME = textid::MEDALWAVE30MULTIKILL;
    static constexpr int TEXT_FIRST_HINT = textid::MEDALWAVE30MULTIKILLHINT;
    // The whole-game medals count only for a game that flew this many waves.
    static constexpr int GAME_MEDAL_WAVES = 119;
    // A medal for a share needs at least this many chances in the record.
    static constexpr int RATIO_MINIMUM = 10;
    static constexpr double RATIO_NEEDED = 0.9;
    static constexpr int MULTIKILL_NEEDED = 30;

    // The medals earned, bit i for medal i: the wave medals always, the star
    // system medals at the end of a star system, and at the end of a won game
    // the trophy of its difficulty and, after enough waves, the game medals.
    static uint32_t earned(const Statistics& wave, const Statistics& planet, const Statistics& game, bool bPlanetEnd,
                           bool bGameEnd, int difficulty);
    // Adds one to the profile's counter of every medal in the set; returns how
    // many medals that was.
    static int award(ProfileData& profile, uint32_t medals);

    static int nameTextId(int medal) { return TEXT_FIRST_NAME + medal; }
    static int hintTextId(int medal) { return TEXT_FIRST_HINT + medal; }
};
