/*
 * Settings is the SettingsRecord itself, and it is read and written byte for byte as an 888-byte
 * blob in the user data folder. The constructor has setDefaults fill the record with random bytes
 * and write defaults over the known fields, then loads the file over that and issues an
 * installation id if none is set. The destructor adds the session's play time and then saves.
 * After a successful load, validate puts out-of-range fields back, and a file that could not be
 * read blocks saving. resetHighScores writes the table best first, and insertHighScore keeps that
 * order.
 */
#include "app/Settings.h"
#include "app/Global.h"
#include "engine/FileManager.h"
#include "engine/ErrorManager.h"
#include "engine/Utilities.h"
#include <cstring>
#include <ctime>

namespace {
int64_t now() { return static_cast<int64_t>(std::time(nullptr)); }

// These are the default key bindings, and validate also uses each one as the fallback for its own
// binding.
constexpr int32_t DEFAULT_KEYS[14] = {203, 30, 205, 32, 200, 17, 208, 45, 57, 42, 50, 29, 28, 56};
constexpr int KEY_SLOTS = 312;

// Returns true only when it replaced the value, so the results add up to a count. For example,
// soundVolume 30 against the range 0 to 24 becomes 24 and counts as one.
template <typename T>
bool mendRange(T& value, T low, T high, T fallback)
{
    if (value >= low && value <= high)
        return false;
    value = fallback;
    return true;
}

bool mendFlag(uint8_t& value, uint8_t fallback) { return mendRange<uint8_t>(value, 0, 1, fallback); }

// The last byte is written only when the field holds no zero at all. size must be at least 1.
bool terminate(char* text, size_t size)
{
    if (std::memchr(text, 0, size))
        return false;
    text[size - 1] = 0;
    return true;
}

// validate treats an address as valid only when it starts with these two bytes, 2 and then 0.
void defaultMasterServer(uint8_t address[16])
{
    std::memset(address, 0, 16);
    address[0] = 2; // AF_INET, little endian; port 0; 0.0.0.0
}
}

std::string Settings::getSettingsFileName() { return std::string(getProductCode()) + ".hst"; }

// SettingsRecord{} zeroes the whole record before anything else runs.
Settings::Settings() : SettingsRecord{}
{
    int64_t t = now();
    for (HighScoreEntry& e : highScores) {
        std::memset(&e, 0, 16);
        e.timeStamp = t;
    }
    defaultMasterServer(masterServerAddress);
    runStart = t;
    setDefaults();
    load();
    // A loaded file with a nonzero id keeps it, and a new id made here is stored by the
    // destructor's save.
    if (installationId == 0)
        installationId = randomWord();
}

Settings::~Settings()
{
    // Adding the play time before saving is what puts this session's seconds into the file.
    addPlayTime(now());
    save();
}

void Settings::setDefaults()
{
    // The cast limits the fill to the record's 888 bytes (222 words), leaving bFileLeftAlone
    // untouched. Reserved bytes and padding keep random values, and only the fields named below
    // are overwritten.
    auto* bytes = reinterpret_cast<uint8_t*>(static_cast<SettingsRecord*>(this));
    for (int i = 0; i < RECORD_SIZE / 4; ++i) {
        uint32_t w = randomWord();
        for (int b = 0; b < 4; ++b)
            bytes[i * 4 + b] = static_cast<uint8_t>(w >> (8 * b));
    }
    std::memcpy(productCode, "KRT", 4);
    std::memcpy(versionTag, "4.00at", 7);
    countryCode[0] = countryCode[1] = '-';
    reserved48[0] = 0;
    installationId = 0;
    resetHighScores();
    detailLevel = 1;
    videoMode = 4;
    maxFps = 100;
    bFullScreen = 1;
    bBilinearFilter = 1;
    bUseVSync = 0;
    bShowFps = 0;
    audioQuality = 1;
    soundVolume = 24;
    musicVolume = 15;
    bInGameMusic = 1;
    sensitivity = 2;
    cheatFlag = 0;
    bShowHints = 1;
    reserved686 = 0;
    bAllowWingman = 1;
    bSatelliteAutoFire = 0;
    heartbeatText[0] = 0;
    bWorldMapPositionSet = 0;
    defaultMasterServer(masterServerAddress);
    connectionType = 0;
    maxPlayers = 2;
    heartbeatValue = 2;
    internetPort = 0;
    reserved760 = 0;
    countryIndex = 0;
    worldMapPosition[0] = 0.0f;
    worldMapPosition[1] = 0.0f;
    worldMapPosition[2] = -1.0f;
    std::memcpy(keyBindings, DEFAULT_KEYS, sizeof keyBindings);
    chatKey = 20;
    mouseButtons[0] = 0;
    mouseButtons[1] = 1;
    mouseButtons[2] = 2;
    runStart = now();
    playSeconds = 0;
    bUnnamedProfile = 1;
}

void Settings::resetHighScores()
{
    int64_t t = now();
    for (int i = 0; i < HIGHSCORES; ++i) {
        HighScoreEntry& e = highScores[i];
        std::memset(&e, 0, 16);
        std::memset(e.playerName, 0, sizeof e.playerName);
        // Entry 0 gets 100000 and wave 10, and entry 9 gets 10000 and wave 1.
        e.score = 100000 - 10000 * i;
        e.waveReached = 10 - i;
        e.difficulty = 0;
        e.timeStamp = t;
    }
}

int Settings::insertHighScore(const std::string& name, int score, int waveReached, int difficulty, bool bNoCheats)
{
    int i = 0;
    // The loop stops at the first entry that is strictly lower, so a tie goes below the older
    // score. Against the reset table, 55000 lands at index 5: entries 5 to 8 move to 6 to 9 and
    // the old entry 9 is dropped.
    while (i < HIGHSCORES && highScores[i].score >= score)
        ++i;
    // A score no better than the tenth entry is not inserted, and -1 is returned.
    if (i == HIGHSCORES)
        return -1;
    // Copying from the bottom up moves each entry before it is overwritten.
    for (int j = HIGHSCORES - 1; j > i; --j)
        highScores[j] = highScores[j - 1];
    HighScoreEntry& e = highScores[i];
    std::memset(&e, 0, 16);
    std::memset(e.playerName, 0, sizeof e.playerName);
    std::memcpy(e.playerName, name.data(), name.size() < 15 ? name.size() : 15);
    e.score = score;
    e.waveReached = waveReached;
    e.difficulty = difficulty;
    e.timeStamp = now();
    e.bCheated = bNoCheats ? 0 : 1;
    return i;
}

int Settings::validate()
{
    int mended = 0;
    mended += terminate(productCode, sizeof productCode);
    mended += terminate(versionTag, sizeof versionTag);
    mended += terminate(reserved48, sizeof reserved48);
    mended += terminate(heartbeatText, sizeof heartbeatText);
    for (HighScoreEntry& e : highScores) {
        mended += terminate(e.playerName, sizeof e.playerName);
        mended += mendFlag(e.bCheated, 0);
        mended += mendRange(e.difficulty, 0, 2, 0);
    }
    mended += mendRange(detailLevel, 0, 1, 1);
    mended += mendRange(videoMode, 0, 4, 4);
    // For example, 93 passes the range test but is not a multiple of 5, so it becomes 100.
    if (maxFps < 25 || maxFps > 125 || maxFps % 5 != 0) {
        maxFps = 100;
        ++mended;
    }
    // mendFlag uses the fallback only when the value is above 1, and the fallback is then 0, so
    // every bad flag becomes 0.
    for (uint8_t* flag : {&bFullScreen, &bBilinearFilter, &bUseVSync, &bShowFps, &bInGameMusic, &bShowHints,
                          &bAllowWingman, &bSatelliteAutoFire, &bWorldMapPositionSet})
        mended += mendFlag(*flag, *flag > 1 ? 0 : *flag);
    mended += mendRange(audioQuality, 0, 2, 1);
    mended += mendRange(soundVolume, 0, 24, 24);
    mended += mendRange(musicVolume, 0, 24, 15);
    mended += mendRange(sensitivity, 0, 4, 2);
    mended += mendRange(connectionType, 0, 3, 0);
    mended += mendRange(maxPlayers, 2, 4, 2);
    mended += mendRange(countryIndex, 0, 240, 0);
    for (int i = 0; i < 14; ++i)
        mended += mendRange(keyBindings[i], 0, KEY_SLOTS - 1, DEFAULT_KEYS[i]);
    mended += mendRange(chatKey, 0, KEY_SLOTS - 1, 20);
    for (int i = 0; i < 3; ++i)
        mended += mendRange(mouseButtons[i], 0, 2, i);
    // Only the first two bytes are checked, and the port and address bytes are left as read.
    if (masterServerAddress[0] != 2 || masterServerAddress[1] != 0) {
        defaultMasterServer(masterServerAddress);
        ++mended;
    }
    return mended;
}

void Settings::load()
{
    // A file that does not load leaves the defaults in place.
    FileManager::UserFileState state = FileManager::loadUserBlob(
        static_cast<SettingsRecord*>(this), RECORD_SIZE, getUserDataPath(), getSettingsFileName(), PRODUCT_VERSION);
    bFileLeftAlone = state == FileManager::USER_FILE_LEFT_ALONE;
    if (state != FileManager::USER_FILE_LOADED)
        return;
    // validate runs only on a loaded file, since the defaults already lie in range.
    if (int mended = validate())
        qelLog("Settings::load", "%d settings were out of range and have been reset.", mended);
    int64_t t = now();
    // A runStart from the file that is not in the future becomes now, so time spent away is never
    // counted. A future value is kept, and addPlayTime then adds nothing until now passes it.
    if (runStart <= t)
        runStart = t;
}

bool Settings::save()
{
    std::string name = getSettingsFileName();
    if (bFileLeftAlone) {
        qelLog("Settings::save", "Not writing '%s', which could not be read.", (getUserDataPath() + name).c_str());
        return false;
    }
    bool ok = FileManager::saveBlob(static_cast<SettingsRecord*>(this), RECORD_SIZE, getUserDataPath(), name,
                                    PRODUCT_VERSION);
    if (!ok)
        qelLog("Settings::save", "Could not write '%s'.", (getUserDataPath() + name).c_str());
    return ok;
}

void Settings::addPlayTime(int64_t t)
{
    // Whatever the result, runStart moves to t, so repeated calls never count a second twice. For
    // example, runStart 1000 and t 1600 add 600, and runStart becomes 1600.
    int32_t seconds = static_cast<int32_t>(t - runStart);
    if (seconds > 0)
        playSeconds += seconds;
    runStart = t;
}
