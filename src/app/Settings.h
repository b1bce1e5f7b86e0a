#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// One high-score entry, 56 bytes as stored.
struct HighScoreEntry {
    uint8_t bCheated;
    uint8_t reserved0[15];
    char playerName[16];
    int32_t score;
    int32_t waveReached;
    int32_t difficulty;
    int32_t reserved1;
    int64_t timeStamp;
};
static_assert(sizeof(HighScoreEntry) == 56);

// The player's choices and the high-score table: an 888-byte record stored byte
// for byte inside the compressed data file "KRT.hst" (offsets in the comments).
struct SettingsRecord {
    char productCode[32];        // 0
    char versionTag[16];         // 32
    char reserved48[32];         // 48
    uint32_t installationId;     // 80
    char countryCode[2];         // 84
    uint8_t reserved86[2];       // 86
    HighScoreEntry highScores[10]; // 88
    int32_t detailLevel;         // 648
    int32_t videoMode;           // 652
    int32_t maxFps;              // 656
    uint8_t bFullScreen;         // 660
    uint8_t bBilinearFilter;     // 661
    uint8_t bUseVSync;           // 662
    uint8_t bShowFps;            // 663
    int32_t audioQuality;        // 664
    int32_t soundVolume;         // 668
    int32_t musicVolume;         // 672
    uint8_t bInGameMusic;        // 676
    uint8_t reserved677[3];      // 677
    int32_t sensitivity;         // 680
    uint8_t cheatFlag;           // 684: read by the game controller
    uint8_t bShowHints;          // 685
    uint8_t reserved686;         // 686
    uint8_t bAllowWingman;       // 687
    uint8_t bSatelliteAutoFire;  // 688
    char heartbeatText[32];      // 689: sent by the master-server heartbeat
    uint8_t bWorldMapPositionSet; // 721
    uint8_t reserved722[2];      // 722
    uint32_t reserved724;        // 724
    uint8_t masterServerAddress[16]; // 728: family 2 (LE), port (BE), IPv4 (BE), 8 zero bytes
    int32_t connectionType;      // 744
    int32_t maxPlayers;          // 748
    int32_t heartbeatValue;      // 752: sent by the master-server heartbeat
    int32_t internetPort;        // 756
    int32_t reserved760;         // 760
    int32_t countryIndex;        // 764
    float worldMapPosition[3];   // 768
    int32_t keyBindings[14];     // 780: (player 1, player 2) for left, right, up, down, fire, alt fire, missile
    int32_t chatKey;             // 836
    int32_t mouseButtons[3];     // 840: primary fire, satellite fire, missile
    uint32_t reserved852;        // 852
    int64_t runStart;            // 856
    int32_t playSeconds;         // 864
    uint8_t bUnnamedProfile;     // 868: the current profile has no name
    uint8_t reserved869[19];     // 869
};
static_assert(sizeof(SettingsRecord) == 888);
static_assert(offsetof(SettingsRecord, highScores) == 88);
static_assert(offsetof(SettingsRecord, detailLevel) == 648);
static_assert(offsetof(SettingsRecord, heartbeatText) == 689);
static_assert(offsetof(SettingsRecord, masterServerAddress) == 728);
static_assert(offsetof(SettingsRecord, keyBindings) == 780);
static_assert(offsetof(SettingsRecord, runStart) == 856);
static_assert(offsetof(SettingsRecord, bUnnamedProfile) == 868);

class Settings : public SettingsRecord {
public:
    static constexpr int RECORD_SIZE = 888;
    static constexpr int HIGHSCORES = 10;

    Settings();
    ~Settings();
    void setDefaults();
    // Reads the file; a missing or damaged file keeps the defaults, and bad
    // fields of a good file are put back to their defaults one by one.
    // A file that cannot be read is left alone: save then writes nothing.
    void load();
    bool save();
    void resetHighScores();
    int insertHighScore(const std::string& name, int score, int waveReached, int difficulty, bool bNoCheats);
    // Puts every field that is out of its range back to its default; returns the
    // number of fields mended.
    int validate();
    // The whole seconds since runStart, added to playSeconds when positive.
    void addPlayTime(int64_t now);

    static std::string getSettingsFileName();

    // Set when the file on disk could not be read and must not be replaced.
    bool bFileLeftAlone = false;
};
