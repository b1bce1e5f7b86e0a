/*
 * Tests saved-game files as plain bytes. A file's name is the profile file path plus a letter for
 * its kind and the profile id as eight lowercase hex digits. The file holds a 16-byte digest
 * followed by the game's bytes. A save goes through a rename step that tests can replace, and it
 * sets the kind's bSavedGame marker only when the file is complete. Loading reads only kinds whose
 * marker is set, and it discards files that are damaged, too short or not regular files while
 * keeping the marker.
 */
#include "app/ProfileData.h"
#include "app/ProfileManager.h"
#include "engine/SavePacket.h"
#include "support/EngineFixture.h"
#include <filesystem>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <fstream>
#include <regex>

namespace {
const std::vector<uint8_t> GAME_A = {1, 2, 3, 4, 5, 6, 7, 8, 9};
const std::vector<uint8_t> GAME_B = {42, 43};

// Stores a byte vector under the given kind through the raw-pointer call.
bool save(ProfileData& p, int kind, const std::vector<uint8_t>& bytes)
{
    return p.saveSavegameBytes(kind, bytes.data(), static_cast<int>(bytes.size()));
}
}

class SavedGameTest : public EngineFixture {
protected:
    void SetUp() override
    {
        startEngine();
        // 0x00ABCDEF gives the suffix 00abcdef, as leading zeros are kept to make eight digits.
        profile.profileId = 0x00ABCDEF;
    }
    ProfileData profile;
};

TEST_F(SavedGameTest, FileNamesFollowTheProfileFile)
{
    std::string base = ProfileManager::getProfileFilePath();
    EXPECT_EQ(base, temp.userDataFolder() + "KRT.pro");
    EXPECT_EQ(profile.getSavegameFile(ProfileData::SAVEGAME_WAVE), base + ".W00abcdef");
    EXPECT_EQ(profile.getSavegameFile(ProfileData::SAVEGAME_PLANET), base + ".P00abcdef");
    // Kind 0 is the wave kind, so its name also carries W.
    EXPECT_TRUE(std::regex_match(profile.getSavegameFile(0), std::regex(".*KRT\\.pro\\.W[0-9a-f]{8}")));
}

TEST_F(SavedGameTest, WrittenAndReadBackPerKind)
{
    ASSERT_TRUE(save(profile, ProfileData::SAVEGAME_WAVE, GAME_A));
    ASSERT_TRUE(save(profile, ProfileData::SAVEGAME_PLANET, GAME_B));
    EXPECT_EQ(profile.bSavedGame[0], 1);
    EXPECT_EQ(profile.bSavedGame[1], 1);
    std::string file = temp.read(profile.getSavegameFile(0));
    // 16 + 9 = 25 bytes for GAME_A.
    ASSERT_EQ(file.size(), 16 + GAME_A.size()) << "digest, then the bytes";
    EXPECT_EQ(file.substr(16), std::string(GAME_A.begin(), GAME_A.end()));
    std::vector<uint8_t> got;
    ASSERT_TRUE(profile.loadSavegameBytes(0, got));
    EXPECT_EQ(got, GAME_A);
    ASSERT_TRUE(profile.loadSavegameBytes(1, got));
    EXPECT_EQ(got, GAME_B);
    EXPECT_NE(logText().find("ProfileData::loadSavegamePacket(): Found saved game. Loading..."), std::string::npos);

    ProfileData other;
    // A marker set on a profile with another id finds no file of its own.
    other.profileId = profile.profileId + 1;
    other.bSavedGame[0] = 1;
    EXPECT_FALSE(other.loadSavegameBytes(0, got)) << "another profile id has no file";
    // clearSavedGameFlag clears the wave marker only; the planet save still counts for
    // hasSavedGame.
    profile.clearSavedGameFlag();
    EXPECT_FALSE(profile.loadSavegameBytes(0, got)) << "the marker is clear: the file is ignored";
    EXPECT_TRUE(profile.hasSavedGame()) << "the planet save is still there";
}

TEST_F(SavedGameTest, AnEmptyGameHasOnlyItsDigest)
{
    ASSERT_TRUE(profile.saveSavegameBytes(0, nullptr, 0));
    // Starts non-empty to show that loading replaces the vector rather than appending to it.
    std::vector<uint8_t> got = {9};
    ASSERT_TRUE(profile.loadSavegameBytes(0, got));
    EXPECT_TRUE(got.empty());
}

TEST_F(SavedGameTest, DamagedFilesAreDiscarded)
{
    ASSERT_TRUE(save(profile, 0, GAME_A));
    std::string path = profile.getSavegameFile(0);
    std::string good = temp.read(path);
    std::vector<uint8_t> got;
    // Flips one bit in the first and last digest bytes, the first data byte and the last byte;
    // each change must be caught.
    for (size_t at : {size_t(0), size_t(15), size_t(16), good.size() - 1}) {
        std::string bad = good;
        bad[at] ^= 0x01;
        temp.write(path, bad);
        EXPECT_FALSE(profile.loadSavegameBytes(0, got)) << "byte " << at;
    }
    EXPECT_NE(logText().find("ProfileData::loadSavegamePacket(): Corrupted saved game. Discarding."), std::string::npos);
    // Fifteen bytes are too few to hold the digest. This is logged as invalid rather than
    // corrupted.
    temp.write(path, good.substr(0, 15));
    EXPECT_FALSE(profile.loadSavegameBytes(0, got));
    EXPECT_NE(logText().find("ProfileData::loadSavegamePacket(): Invalid saved game. Discarding."), std::string::npos);
    EXPECT_EQ(profile.bSavedGame[0], 1) << "a discarded file keeps its marker";
}

TEST_F(SavedGameTest, AWriteThatDoesNotCompleteKeepsTheOldGame)
{
    ASSERT_TRUE(save(profile, 0, GAME_A));
    // A rename that always fails, so the new file never takes the saved game's place.
    auto failingRename = [](const std::string&, const std::string&) { return false; };
    EXPECT_FALSE(profile.saveSavegameBytes(0, GAME_B.data(), 2, failingRename));
    EXPECT_EQ(profile.bSavedGame[0], 1);
    std::vector<uint8_t> got;
    ASSERT_TRUE(profile.loadSavegameBytes(0, got));
    EXPECT_EQ(got, GAME_A);
    EXPECT_NE(logText().find("ProfileData::saveSavegamePacket(): Could not write"), std::string::npos);

    // With no earlier planet save there is nothing to keep: no marker, no file, and no leftover
    // .tmp file.
    EXPECT_FALSE(profile.saveSavegameBytes(1, GAME_B.data(), 2, failingRename));
    EXPECT_EQ(profile.bSavedGame[1], 0) << "no marker without a complete file";
    EXPECT_FALSE(std::ifstream(profile.getSavegameFile(1)).good());
    EXPECT_FALSE(std::ifstream(profile.getSavegameFile(1) + ".tmp").good()) << "the unfinished file is removed";
}

// A FIFO, a folder or a file far larger than any saved game in the saved
// game's place is skipped with the file named, without reading it or waiting
// on it; the marker stays, so that a repaired file is found again.
TEST_F(SavedGameTest, WhatIsNoSavedGameFileIsSkippedWithItsName)
{
    std::string path = profile.getSavegameFile(0);
    profile.bSavedGame[0] = 1;
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"fifo", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"folder", [&] { std::filesystem::create_directory(path); }},
        {"huge file", [&] {
             std::ofstream(path).close();
             std::filesystem::resize_file(path, int64_t(2) * 1024 * 1024 * 1024);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        size_t before = logText().size();
        std::vector<uint8_t> got;
        EXPECT_FALSE(profile.loadSavegameBytes(0, got));
        std::unique_ptr<SavePacket> packet(profile.loadSavegamePacket(0));
        EXPECT_EQ(packet, nullptr);
        EXPECT_NE(logText().find(path, before), std::string::npos) << logText().substr(before);
        EXPECT_EQ(profile.bSavedGame[0], 1);
        // Clears the path so that the next case, and the final save, start from nothing there.
        std::filesystem::remove_all(path);
    }
    ASSERT_TRUE(save(profile, 0, GAME_A));
    std::vector<uint8_t> got;
    EXPECT_TRUE(profile.loadSavegameBytes(0, got)) << "a regular file in its place loads again";
}
