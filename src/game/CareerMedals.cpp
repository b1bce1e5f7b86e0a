/*
 * Decides which career medals a finished wave earns and adds them to a profile. earned tests the
 * wave record every time, the star system record only when bPlanetEnd is set, and the whole-game
 * record and difficulty trophy only when bGameEnd is set, and ORs the results into one mask with
 * bit i for medal i. award then walks that mask and adds one to the profile counter of each medal
 * it holds. Share medals go through shareReached, which needs a minimum number of chances as well
 * as the required ratio.
 */
#include "game/CareerMedals.h"
#include "app/ProfileData.h"
#include "app/Statistics.h"
#include <bit>

namespace {
// Turns a medal number into its bit in the mask; medal numbers follow the enum order in
// CareerMedals.
uint32_t bit(int medal) { return 1u << medal; }

// part / whole of at least the needed share, over enough chances.
bool shareReached(const MaskedInt& part, const MaskedInt& whole)
{
    // With fewer than RATIO_MINIMUM (10) chances no share medal is given, so 9 coins collected out
    // of 9 spawned earn nothing; this also keeps the division below from dividing by zero.
    if (whole.get() < CareerMedals::RATIO_MINIMUM)
        return false;
    // The share is computed in double; 9 out of 10 gives exactly the same double as RATIO_NEEDED,
    // so it qualifies.
    return static_cast<double>(part.get()) / static_cast<double>(whole.get()) >= CareerMedals::RATIO_NEEDED;
}

uint32_t waveMedals(const Statistics& s)
{
    uint32_t m = 0;
    if (s.largestMultikill.get() >= CareerMedals::MULTIKILL_NEEDED)
        m |= bit(CareerMedals::WAVE30MULTIKILL);
    if (shareReached(s.coinsCollected, s.coinsSpawned))
        m |= bit(CareerMedals::WAVE90COINS);
    if (shareReached(s.shotsImpacted, s.shotsFired))
        m |= bit(CareerMedals::WAVE90ACCURACY);
    if (shareReached(s.foodCollected, s.foodSpawned))
        m |= bit(CareerMedals::WAVE90FOOD);
    return m;
}

uint32_t planetMedals(const Statistics& s)
{
    uint32_t m = 0;
    if (shareReached(s.enemiesKilled, s.enemiesSpawned))
        m |= bit(CareerMedals::PLANET90KILLRATIO);
    if (s.livesLost.get() == 0)
        m |= bit(CareerMedals::PLANETNODEATHS);
    if (s.missilesUsed.get() == 0)
        m |= bit(CareerMedals::PLANETNOMISSILES);
    if (s.satelliteShotsFired.get() == 0)
        m |= bit(CareerMedals::PLANETNOSATELLITES);
    // Needs at least one power-up to have spawned, so a star system that offered none does not
    // earn the "no power-ups" medal.
    if (s.powerupsSpawned.get() > 0 && s.powerupsCollected.get() == 0)
        m |= bit(CareerMedals::PLANETNOPOWERUPS);
    return m;
}

uint32_t gameMedals(const Statistics& s, int difficulty)
{
    uint32_t m = 0;
    // The no-missiles, no-satellites and no-deaths game medals count only after GAME_MEDAL_WAVES
    // (119) waves flown.
    if (s.wavesFlown.get() >= CareerMedals::GAME_MEDAL_WAVES) {
        if (s.missilesUsed.get() == 0)
            m |= bit(CareerMedals::GAMENOMISSILES);
        if (s.satelliteShotsFired.get() == 0)
            m |= bit(CareerMedals::GAMENOSATELLITES);
        if (s.livesLost.get() == 0)
            m |= bit(CareerMedals::GAMENODEATHS);
    }
    // The trophy bit is WINDIFFICULTY0 + difficulty; a difficulty outside 0..DIFFICULTIES-1 adds
    // no trophy.
    if (difficulty >= 0 && difficulty < ProfileData::DIFFICULTIES)
        m |= bit(CareerMedals::WINDIFFICULTY0 + difficulty);
    return m;
}
}

uint32_t CareerMedals::earned(const Statistics& wave, const Statistics& planet, const Statistics& game,
                              bool bPlanetEnd, bool bGameEnd, int difficulty)
{
    uint32_t medals = waveMedals(wave);
    if (bPlanetEnd)
        medals |= planetMedals(planet);
    if (bGameEnd)
        medals |= gameMedals(game, difficulty);
    return medals;
}

int CareerMedals::award(ProfileData& profile, uint32_t medals)
{
    for (int i = 0; i < COUNT; ++i) {
        if (medals & bit(i))
            profile.medalCounts[i].add(1);
    }
    // The mask bit(COUNT) - 1 keeps only the low 15 bits, so the count matches the medals the loop
    // actually added.
    return std::popcount(medals & (bit(COUNT) - 1));
}
