/*
 * Tests Settings, which loads KRT.hst from the user folder when constructed and saves it when
 * destroyed, so the tests change values inside an inner scope and read them back through a new
 * object. The file has a header with a name at byte 0, the version string at 32 and the record's
 * length at 64. After the header comes the record, encoded by CompressedBlob with a seed made from
 * the file name and version. Loading mends out-of-range fields and ignores a whole file that does
 * not decode.
 */
#include "app/Settings.h"
#include "engine/CompressedBlob.h"
#include "support/TempFolder.h"
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {
// Copies four bytes in host order; memcpy avoids an unaligned read.
int32_t at32(const std::vector<uint8_t>& r, size_t offset)
{
    int32_t v;
    std::memcpy(&v, r.data() + offset, 4);
    return v;
}

std::vector<uint8_t> savedRecord(const TempFolder& temp)
{
    std::string file = temp.read(temp.userDataFolder() + "KRT.hst");
    std::vector<uint8_t> bytes(file.begin(), file.end());
    CompressedBlob blob;
    // The decode fails unless both the bytes and the seed match those used when saving.
    EXPECT_TRUE(blob.decode(bytes.data(), static_cast<int32_t>(bytes.size()),
                            CompressedBlob::seedFor("KRT.hst", "4.00at")));
    return blob.data;
}
}

TEST(Settings, DefaultsAreSavedWithTheRecordLayout)
{
    TempFolder temp;
    {
        Settings s;
        // The installation id is filled in by the save and load done in the constructor.
        EXPECT_NE(s.installationId, 0u) << "never 0 after the first save and load";
    }
    std::string file = temp.read(temp.userDataFolder() + "KRT.hst");
    ASSERT_GT(file.size(), 68u);
    EXPECT_EQ(file.substr(0, 4), std::string("KRT\0", 4));
    EXPECT_EQ(file.substr(32, 7), std::string("4.00at\0", 7));
    EXPECT_EQ(at32(std::vector<uint8_t>(file.begin() + 64, file.begin() + 68), 0), 888);

    auto r = savedRecord(temp);
    ASSERT_EQ(r.size(), 888u);
    EXPECT_EQ(r[84], '-');
    EXPECT_EQ(r[85], '-');
    // Offset 120 is the score of high-score entry 0 (88 + 32). Entries are 56 bytes each, so entry
    // 9's score is at 88 + 504 + 32 = 624.
    EXPECT_EQ(at32(r, 120), 100000);
    EXPECT_EQ(at32(r, 124), 10);
    EXPECT_EQ(at32(r, 88 + 56 * 9 + 32), 10000);
    EXPECT_EQ(at32(r, 652), 4);
    EXPECT_EQ(at32(r, 656), 100);
    EXPECT_EQ(at32(r, 836), 20);
    const int keys[14] = {203, 30, 205, 32, 200, 17, 208, 45, 57, 42, 50, 29, 28, 56};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(at32(r, 780 + 4 * i), keys[i]) << i;
    EXPECT_EQ(r[728], 2);
    EXPECT_EQ(r[868], 1);
}

TEST(Settings, HighScoreInsertion)
{
    TempFolder temp;
    Settings s;
    struct Case { int score; int expected; };
    // The default table runs from 100000 down to 10000. A score equal to the top one goes below it
    // into slot 1. A score equal to the last one is not entered, giving -1, while 10001 takes slot
    // 9.
    for (Case c : {Case{100000, 1}, Case{10000, -1}, Case{10001, 9}}) {
        s.resetHighScores();
        EXPECT_EQ(s.insertHighScore("Ace", c.score, 3, 1, true), c.expected) << c.score;
    }
    s.resetHighScores();
    // Passing false as the last argument records the entry with bCheated set to 1.
    int slot = s.insertHighScore("A very long pilot name", 150000, 12, 2, false);
    ASSERT_EQ(slot, 0);
    EXPECT_STREQ(s.highScores[0].playerName, "A very long pil") << "cut to 15 characters";
    EXPECT_EQ(s.highScores[0].bCheated, 1);
    EXPECT_EQ(s.highScores[1].score, 100000);
    // Everything below slot 0 moves down one place, so the former slot 8 value of 20000 is now
    // last.
    EXPECT_EQ(s.highScores[9].score, 20000) << "the last entry dropped out";
}

TEST(Settings, DamagedFilesKeepTheDefaultsAndBadFieldsAreMended)
{
    TempFolder temp;
    {
        Settings s;
        // These fields are saved as written, so the next load must catch them.
        s.maxFps = 0;  // would divide by zero
        s.videoMode = 99;
        s.keyBindings[3] = 5000;
        s.soundVolume = 7;  // a good value that must survive
        s.highScores[2].playerName[15] = 'x';
        std::memset(s.highScores[2].playerName, 'n', 16);
    }
    {
        Settings s;
        EXPECT_EQ(s.maxFps, 100);
        EXPECT_EQ(s.videoMode, 4);
        // Binding 3 falls back to its default of 32, the same value the record layout test reads.
        EXPECT_EQ(s.keyBindings[3], 32);
        EXPECT_EQ(s.soundVolume, 7);
        EXPECT_EQ(std::strlen(s.highScores[2].playerName), 15u);
        s.soundVolume = 9;
    }
    // Flip a byte past the header: the whole file is ignored.
    std::string path = temp.userDataFolder() + "KRT.hst";
    std::string bytes = temp.read(path);
    // Byte 70 lies past the 68-byte header, so the record no longer decodes, and the default
    // volume of 24 returns instead of the saved 9.
    bytes[70] ^= 1;
    temp.write("Halvorn studios/KRT/4.00at/KRT.hst", bytes);
    Settings s;
    EXPECT_EQ(s.soundVolume, 24);
}

TEST(Settings, PlayTimeOnlyGrowsWithTheClock)
{
    TempFolder temp;
    Settings s;
    s.runStart = 1000;
    s.playSeconds = 5;
    // 1030 - 1000 adds 30 seconds, giving 35.
    s.addPlayTime(1030);
    EXPECT_EQ(s.playSeconds, 35);
    s.runStart = 2000;
    s.addPlayTime(1500);
    EXPECT_EQ(s.playSeconds, 35) << "a clock set back adds nothing";
}

TEST(Settings, AFailedSaveKeepsTheOldFileAndSaysSo)
{
    TempFolder temp;
    std::string path = temp.userDataFolder() + "KRT.hst";
    {
        Settings s;
        s.soundVolume = 5;
    }
    std::string before = temp.read(path);
    // The temporary file cannot be created where a folder stands in its way.
    std::filesystem::create_directories(path + ".tmp/blocked");
    {
        Settings s;
        s.soundVolume = 6;
        EXPECT_FALSE(s.save());
    }
    // The file is byte for byte as before, and a fresh load sees volume 5, not 6.
    EXPECT_EQ(temp.read(path), before);
    Settings s;
    EXPECT_EQ(s.soundVolume, 5);
}
