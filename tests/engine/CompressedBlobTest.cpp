/*
 * Checks that CompressedBlob encodes a record under a seed made from a file name and a version,
 * writes a fixed header, and decodes only with the same seed and with every byte from 48 on
 * intact. It then checks that FileManager's saveBlob and loadBlob wrap this for whole files in a
 * folder. The tests call encode, save, load and decode directly, and also go through FileManager
 * with a TempFolder, reading and rewriting the raw file bytes to check the layout and which
 * changes are tolerated.
 */
#include "engine/CompressedBlob.h"
#include "engine/FileManager.h"
#include <filesystem>
#include "support/TempFolder.h"
#include <gtest/gtest.h>
#include <numeric>

namespace {
std::vector<uint8_t> sampleRecord()
{
    // iota on uint8_t wraps after 255, so the 1000 bytes run 0 to 255 and start over; byte 300,
    // for example, holds 44.
    std::vector<uint8_t> r(1000);
    std::iota(r.begin(), r.end(), 0);
    return r;
}
}

TEST(CompressedBlob, RoundTripAndHeader)
{
    TempFolder temp;
    auto record = sampleRecord();
    uint32_t seed = CompressedBlob::seedFor("KRT.pro", "4.00at");
    CompressedBlob out;
    ASSERT_TRUE(out.encode(record.data(), 1000, seed, "4.00at"));
    ASSERT_TRUE(out.save(temp.file("KRT.pro")));
    std::string bytes = temp.read("KRT.pro");
    // Bytes 0 to 3 are "KRT" and a NUL, bytes 4 to 31 are zero and the version text with its NUL
    // starts at 32. Bytes 64 to 67 hold the record length 1000 as a little-endian 32-bit value:
    // 0xE8 + 0x03 × 256 = 1000.
    EXPECT_EQ(bytes.substr(0, 4), std::string("KRT\0", 4));
    EXPECT_EQ(bytes.substr(4, 28), std::string(28, '\0'));
    EXPECT_EQ(bytes.substr(32, 7), std::string("4.00at\0", 7));
    EXPECT_EQ(bytes.substr(64, 4), std::string("\xE8\x03\0\0", 4));

    CompressedBlob in;
    ASSERT_TRUE(in.load(temp.file("KRT.pro"), seed));
    EXPECT_EQ(in.data, record);
    // The seed ties the file to both its name and its version, so a seed made from either another
    // name or another version fails to load it.
    EXPECT_FALSE(in.load(temp.file("KRT.pro"), CompressedBlob::seedFor("KRT.hst", "4.00at"))) << "another name";
    EXPECT_FALSE(in.load(temp.file("KRT.pro"), CompressedBlob::seedFor("KRT.pro", "4.01"))) << "another version";
    EXPECT_FALSE(in.load(temp.file("missing"), seed));
    // Encoding zero bytes is refused.
    EXPECT_FALSE(out.encode(record.data(), 0, seed, "4.00at"));
}

TEST(CompressedBlob, OnlyTheFirst48BytesMayChange)
{
    auto record = sampleRecord();
    uint32_t seed = 77;
    CompressedBlob blob;
    ASSERT_TRUE(blob.encode(record.data(), 1000, seed, "4.00at"));
    // Flips each of the first 80 bytes, then every 37th byte after that (80, 117, 154, ...); XOR
    // with 0x5A always changes the byte. Decoding must succeed exactly when the flipped byte is
    // below 48, so every later byte is checked.
    for (size_t at = 0; at < blob.data.size(); at += (at < 80 ? 1 : 37)) {
        std::vector<uint8_t> bytes = blob.data;
        bytes[at] ^= 0x5A;
        CompressedBlob in;
        EXPECT_EQ(in.decode(bytes.data(), static_cast<int32_t>(bytes.size()), seed), at < 48) << "byte " << at;
    }
    CompressedBlob in;
    EXPECT_FALSE(in.decode(blob.data.data(), 64, seed)) << "a 64-byte file";
    EXPECT_FALSE(in.decode(blob.data.data(), static_cast<int32_t>(blob.data.size()) - 1, seed)) << "truncated";
}

TEST(CompressedBlob, FileManagerSavesAndLoadsRecords)
{
    TempFolder temp;
    auto record = sampleRecord();
    ASSERT_TRUE(FileManager::saveBlob(record.data(), 1000, temp.path(), "KRT.pro", "4.00at"));
    std::vector<uint8_t> back(1000, 0xEE);
    // loadBlob accepts the folder with or without a trailing slash.
    ASSERT_TRUE(FileManager::loadBlob(back.data(), 1000, temp.path() + "/", "KRT.pro", "4.00at"));
    EXPECT_EQ(back, record);

    std::vector<uint8_t> other(999, 0xEE);
    EXPECT_FALSE(FileManager::loadBlob(other.data(), 999, temp.path(), "KRT.pro", "4.00at")) << "another size";
    EXPECT_EQ(other, std::vector<uint8_t>(999, 0xEE)) << "the buffer is left as it was";
    EXPECT_FALSE(FileManager::loadBlob(back.data(), 1000, temp.path(), "KRT.pro", "4.01")) << "another version";

    // Size 0 succeeds on both sides without touching any file: nothing is written, and loading a
    // missing file into a null buffer still reports success.
    EXPECT_TRUE(FileManager::saveBlob(record.data(), 0, temp.path(), "empty", "4.00at"));
    EXPECT_FALSE(std::filesystem::exists(temp.file("empty"))) << "nothing is written for size 0";
    EXPECT_TRUE(FileManager::loadBlob(nullptr, 0, temp.path(), "missing", "4.00at"));
    EXPECT_FALSE(FileManager::saveBlob(record.data(), 1000, temp.file("no/such/folder"), "KRT.pro", "4.00at"));

    std::string bytes = temp.read("KRT.pro");
    // Bytes 3 and 40 lie inside the unchecked first 48 bytes, so the file still loads.
    bytes[3] ^= 0x40;
    bytes[40] ^= 0x40;
    temp.write("KRT.pro", bytes);
    EXPECT_TRUE(FileManager::loadBlob(back.data(), 1000, temp.path(), "KRT.pro", "4.00at")) << "header text only";
    temp.write("KRT.pro", bytes.substr(0, 64));
    EXPECT_FALSE(FileManager::loadBlob(back.data(), 1000, temp.path(), "KRT.pro", "4.00at")) << "a 64-byte file";
}
