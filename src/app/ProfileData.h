#pragma once
#include "app/ProtectedInt.h"
#include "app/Statistics.h"
#include "platform/Folders.h"
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One player profile (100,464 bytes as stored).
class Packet;
class SavePacket;

class ProfileData {
public:
    static constexpr int DIFFICULTIES = 3;
    static constexpr int WAVES = 121;
    static constexpr int MEDALS = 15;
    static constexpr int UNLOCKABLES = 20;
    // Saved-game kinds, the index of bSavedGame.
    enum { SAVEGAME_WAVE = 0, SAVEGAME_PLANET = 1 };
    // The seed of every saved game's digest.
    static constexpr uint32_t SAVEGAME_SEED = 0x4B525453u;

    ProfileData() { reset(); }
    void reset();
    void clearSavedGameFlag() { bSavedGame[0] = 0; }
    bool hasSavedGame() const { return bSavedGame[0] || bSavedGame[1]; }
    bool isFree() const { return profileName[0] == 0; }
    // Puts every field that is out of its range back to a safe value.
    int validate();

    // Beside the profile file: ".W" (wave) or ".P" (planet) and the profile id in
    // eight lower-case hexadecimal digits.
    std::string getSavegameFile(int kind) const;
    // Writes the saved game (digest, then the bytes) through a temporary file
    // committed into place; the marker is set only once the file is complete. A
    // failure is logged and leaves the earlier file and the marker as they were.
    bool saveSavegameBytes(int kind, const uint8_t* bytes, int length,
                           const Folders::FileCommit& commit = Folders::renameFile);
    // The bytes of the saved game when the marker is set, the file is there and
    // its digest matches; else false (with a log line when a file was refused).
    bool loadSavegameBytes(int kind, std::vector<uint8_t>& bytes) const;
    // The bytes the packet holds (written so far, or its whole length when reading).
    bool saveSavegamePacket(int kind, Packet* packet, const Folders::FileCommit& commit = Folders::renameFile);
    // A packet positioned at the start for reading, owned by the caller; null
    // when there is no saved game of the kind or its file was refused.
    SavePacket* loadSavegamePacket(int kind) const;
    // Loads the saved game and lets the reader rebuild the game from it. When
    // the reader refuses the content (answers false), the packet has an error or
    // bytes are left unread, everything the packet created is deleted, the log
    // says "Corrupted saved game. Discarding." and the answer is false, so that
    // the game starts fresh. False, quietly, when there is no saved game.
    bool readSavegame(int kind, const std::function<bool(SavePacket& packet)>& reader) const;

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
