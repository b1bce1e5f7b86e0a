#pragma once
#include "app/ProtectedInt.h"
#include "app/Statistics.h"
#include <cstddef>
#include <cstdint>

// One player profile (100,464 bytes as stored).
class ProfileData {
public:
    static constexpr int DIFFICULTIES = 3;
    static constexpr int WAVES = 121;
    static constexpr int MEDALS = 15;
    static constexpr int UNLOCKABLES = 20;

    ProfileData() { reset(); }
    void reset();
    void clearSavedGameFlag() { bSavedGame[0] = 0; }
    bool hasSavedGame() const { return bSavedGame[0] || bSavedGame[1]; }
    bool isFree() const { return profileName[0] == 0; }
    // Puts every field that is out of its range back to a safe value.
    int validate();

    char profileName[16];                        // 0
    uint32_t profileId;                          // 16
    uint32_t reserved20;                         // 20
    Statistics careerStats;                      // 24
    Statistics waveStats[DIFFICULTIES][WAVES];   // 288
    ProtectedInt keysHeld;                       // 96120
    ProtectedInt medalCounts[MEDALS];            // 96384
    uint8_t unlocked[UNLOCKABLES];               // 100344
    int32_t unlockEnabled[UNLOCKABLES];          // 100364
    int32_t difficulty;                          // 100444
    uint8_t bSavedGame[2];                       // 100448: wave, planet
    uint8_t reserved100450[2];                   // 100450
    int32_t savedLives;                          // 100452
    uint8_t reserved100456[8];                   // 100456
};
static_assert(sizeof(ProfileData) == 100464);
static_assert(offsetof(ProfileData, keysHeld) == 96120);
static_assert(offsetof(ProfileData, unlocked) == 100344);
static_assert(offsetof(ProfileData, difficulty) == 100444);
static_assert(offsetof(ProfileData, savedLives) == 100452);
