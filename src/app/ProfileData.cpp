#include "app/ProfileData.h"
#include "app/Global.h"
#include <cstring>

void ProfileData::reset()
{
    std::memset(profileName, 0, sizeof profileName);
    profileId = randomWord();
    reserved20 = 0;
    careerStats.reset();
    for (auto& perDifficulty : waveStats)
        for (Statistics& s : perDifficulty)
            s.reset();
    keysHeld.set(0);
    for (ProtectedInt& m : medalCounts)
        m.set(0);
    std::memset(unlocked, 0, sizeof unlocked);
    std::memset(unlockEnabled, 0, sizeof unlockEnabled);
    difficulty = 0;
    bSavedGame[0] = bSavedGame[1] = 0;
    std::memset(reserved100450, 0, sizeof reserved100450);
    savedLives = 0;
    std::memset(reserved100456, 0, sizeof reserved100456);
}

int ProfileData::validate()
{
    int mended = 0;
    if (!std::memchr(profileName, 0, sizeof profileName)) {
        profileName[sizeof profileName - 1] = 0;
        ++mended;
    }
    if (difficulty < 0 || difficulty > 2) {
        difficulty = 0;
        ++mended;
    }
    for (int i = 0; i < UNLOCKABLES; ++i) {
        if (unlocked[i] > 1) {
            unlocked[i] = 0;
            ++mended;
        }
        if (unlockEnabled[i] != 0 && unlockEnabled[i] != 1) {
            unlockEnabled[i] = 0;
            ++mended;
        }
    }
    for (uint8_t& b : bSavedGame)
        if (b > 1) {
            b = 0;
            ++mended;
        }
    if (savedLives < 0) {
        savedLives = 0;
        ++mended;
    }
    return mended;
}
