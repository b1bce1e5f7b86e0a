/*
 * Keeps one profile record in range and stores its saved games beside the profile file. reset
 * gives a fresh profile a new random id, which names its saved-game files, and validate repairs
 * fields that a damaged file may hold. Saving writes a digest followed by the bytes and sets the
 * kind's marker only on success. Loading checks the marker, the file and the digest before handing
 * the bytes to a packet, and readSavegame deletes everything a packet created when its content is
 * refused.
 */
#include "app/ProfileData.h"
#include "app/Global.h"
#include "app/ProfileManager.h"
#include "engine/ErrorManager.h"
#include "engine/FileManager.h"
#include "engine/Qel.h"
#include "engine/SavePacket.h"
#include "engine/Utilities.h"
#include <cstring>
#include <memory>

namespace {
// The largest saved-game file that is read; a saved game holds a few kilobytes.
constexpr int64_t MAX_SAVEGAME_FILE_SIZE = 4 * 1024 * 1024;
}

void ProfileData::reset()
{
    std::memset(profileName, 0, sizeof profileName);
    // A fresh random id, which names this profile's saved-game files.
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
    // Returns the number of fields mended; 0 means the record was already in range.
    int mended = 0;
    // A name with no terminating zero in its 16 bytes is cut at the last byte.
    if (!std::memchr(profileName, 0, sizeof profileName)) {
        profileName[sizeof profileName - 1] = 0;
        ++mended;
    }
    if (difficulty < 0 || difficulty > 2) {
        difficulty = 0;
        ++mended;
    }
    for (int i = 0; i < UNLOCKABLES; ++i) {
        // unlocked is unsigned, so only values above 1 are out of range; unlockEnabled is signed,
        // so it is checked for exactly 0 or 1.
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

std::string ProfileData::getSavegameFile(int kind) const
{
    const char* format = kind == SAVEGAME_WAVE ? "%s.W%08x" : kind == SAVEGAME_PLANET ? "%s.P%08x" : nullptr;
    // Any kind other than wave or planet is fatal. For example, profile path "p" with id 0x1a2b
    // and the wave kind gives "p.W00001a2b".
    if (!format)
        fatalError("ProfileData::getSavegameFile", "Should not be here.", ErrorPlace{"ProfileData", 74});
    return formatString(format, ProfileManager::getProfileFilePath().c_str(), profileId);
}

// File layout: 16 bytes MD5 of the seed (4 bytes, little endian) and the bytes,
// then the bytes of the saved-game packet.
bool ProfileData::saveSavegameBytes(int kind, const uint8_t* bytes, int length, const Folders::FileCommit& commit)
{
    std::string path = getSavegameFile(kind);
    // The file is sixteen digest bytes followed by the data, so a 100-byte game makes a 116-byte
    // file.
    std::vector<uint8_t> file(16 + static_cast<size_t>(length));
    computeDigest(length, file.data(), bytes, SAVEGAME_SEED);
    if (length > 0)
        std::memcpy(file.data() + 16, bytes, static_cast<size_t>(length));
    if (!Folders::writeFileAtomically(path, file.data(), file.size(), commit)) {
        qelLog("ProfileData::saveSavegamePacket", "Could not write '%s'.", path.c_str());
        return false;
    }
    // Set only after the file is committed, so a failed write leaves the marker as it was.
    bSavedGame[kind] = 1;
    return true;
}

bool ProfileData::loadSavegameBytes(int kind, std::vector<uint8_t>& bytes) const
{
    const char* F = "ProfileData::loadSavegamePacket";
    std::string path = getSavegameFile(kind);
    // Without the marker the file is not looked for.
    if (!bSavedGame[kind])
        return false;
    // Read as the other user files are: a regular file of a saved game's size
    // at most, anything else skipped with the file named.
    std::vector<uint8_t> file;
    Folders::FileCheck check = Folders::readRegularFile(path, MAX_SAVEGAME_FILE_SIZE, file);
    // A missing file is refused without a report; any other failed check reports the file by name.
    if (check.status == Folders::FileCheck::MISSING)
        return false;
    if (check.status != Folders::FileCheck::OK) {
        FileManager::reportUserFile(path, check.reason + "; the saved game is skipped");
        return false;
    }
    qelLog(F, "Found saved game. Loading...");
    // A file shorter than 16 bytes cannot even hold the digest.
    if (file.size() < 16) {
        qelLog(F, "Invalid saved game. Discarding.");
        return false;
    }
    uint8_t digest[16];
    // The digest of everything after the first 16 bytes must equal those 16 bytes.
    computeDigest(static_cast<int>(file.size()) - 16, digest, file.data() + 16, SAVEGAME_SEED);
    if (!digestsEqual(digest, file.data())) {
        qelLog(F, "Corrupted saved game. Discarding.");
        return false;
    }
    bytes.assign(file.begin() + 16, file.end());
    return true;
}

bool ProfileData::saveSavegamePacket(int kind, Packet* packet, const Folders::FileCommit& commit)
{
    return saveSavegameBytes(kind, packet->getData(), packet->getLength(), commit);
}

SavePacket* ProfileData::loadSavegamePacket(int kind) const
{
    std::vector<uint8_t> bytes;
    if (!loadSavegameBytes(kind, bytes))
        return nullptr;
    // The packet is filled with the bytes and rewound, so the caller reads from the start.
    auto* packet = new SavePacket(0, static_cast<int>(bytes.size()));
    packet->doBytes(bytes.data(), static_cast<int>(bytes.size()));
    packet->rewindToRead();
    qelLog("ProfileData::loadSavegamePacket", "Done.");
    return packet;
}

bool ProfileData::readSavegame(int kind, const std::function<bool(SavePacket& packet)>& reader) const
{
    // The unique pointer deletes the packet on every return path.
    std::unique_ptr<SavePacket> packet(loadSavegamePacket(kind));
    if (!packet)
        return false;
    bool bAccepted = reader(*packet);
    // The game is accepted only if the reader agreed, the packet has no error and every byte was
    // consumed.
    if (bAccepted && !packet->hasError() && packet->remaining() == 0)
        return true;
    // A reader that refuses without a packet error gets only the final log line.
    if (packet->hasError())
        qelLog("ProfileData::readSavegame", "Saved game refused: %s.", packet->getError());
    else if (bAccepted)
        qelLog("ProfileData::readSavegame", "Saved game refused: %d bytes left unread.", packet->remaining());
    // Objects the packet created while reading are deleted, so no half-built game remains.
    packet->discardCreatedObjects();
    qelLog("ProfileData::loadSavegamePacket", "Corrupted saved game. Discarding.");
    return false;
}
