/*
 * Checks the engine's small utilities and how it finds the user data folder. These cover CRC-32,
 * MD5 and the seeded digest, number parsing, line splitting, case changes, timestamps, colour
 * blending and string formatting. The local hex and md5 helpers turn raw digests into lowercase
 * hex text, so they can be compared with known strings. The folder tests use temporary folders and
 * scoped environment variables. They check which folder is chosen, when it is created and what is
 * reported when it cannot be used.
 */
#include <filesystem>
#include "engine/Md5.h"
#include "engine/UserFolder.h"
#include "engine/Utilities.h"
#include "support/PortableFolder.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include <cstdlib>
#include <cstring>
#include <limits>
#include <gtest/gtest.h>

namespace {
// Writes each byte as two lowercase hex digits in order, so a 16-byte digest gives 32 characters.
std::string hex(const uint8_t* d, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += formatString("%02x", d[i]);
    return s;
}

// Hashes the whole string in one update call and returns the digest as hex.
std::string md5(const std::string& text)
{
    Md5 m;
    m.update(text.data(), text.size());
    uint8_t out[16];
    m.finish(out);
    return hex(out, 16);
}
}

TEST(Utilities, Crc32CheckValueAndEmptyInput)
{
    // 0xCBF43926 is the standard CRC-32 check value for "123456789". A length of zero or a
    // negative length reads no bytes and gives 0.
    EXPECT_EQ(crc32("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(crc32("123456789", 0), 0u);
    EXPECT_EQ(crc32("123456789", -4), 0u);
}

TEST(Utilities, Md5MatchesRfc1321Vectors)
{
    struct Case { const char* text; const char* digest; };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(md5(c.text), c.digest) << c.text;
}

TEST(Utilities, DigestHashesTheSeedBytesBeforeTheData)
{
    // "message digest" is the seed "mess" (little endian) followed by "age digest".
    uint8_t out[16];
    computeDigest(10, out, "age digest", 0x7373656Du);
    EXPECT_EQ(hex(out, 16), "f96b697d7cb7938d525a2f31aaf161d0");
    // Length 0 hashes the seed alone: "abcd".
    computeDigest(0, out, "ignored", 0x64636261u);
    EXPECT_EQ(hex(out, 16), md5("abcd"));
    uint8_t same[16];
    // A negative length with null data hashes only the seed, exactly as length 0 does. Flipping
    // one bit of the last byte then makes the comparison fail.
    computeDigest(-1, same, nullptr, 0x64636261u);
    EXPECT_TRUE(digestsEqual(out, same));
    same[15] ^= 1;
    EXPECT_FALSE(digestsEqual(out, same));
}

TEST(Utilities, TextHelpers)
{
    // Parsing stops at the first character that is not part of a number, skips leading spaces, and
    // gives 0 when no digits come first.
    EXPECT_EQ(parseInt("12abc"), 12);
    EXPECT_EQ(parseInt("abc"), 0);
    EXPECT_EQ(parseInt("  -7"), -7);
    EXPECT_DOUBLE_EQ(parseDouble("0.25x"), 0.25);
    EXPECT_DOUBLE_EQ(parseDouble("x"), 0.0);

    // "\r\n" counts as one line end. Popping a last line that has no line end leaves the text
    // empty.
    std::string text = "a\r\nb";
    EXPECT_EQ(popLine(text), "a");
    EXPECT_EQ(text, "b");
    EXPECT_EQ(popLine(text), "b");
    EXPECT_EQ(text, "");
    text = "\nrest";
    EXPECT_EQ(popLine(text), "");
    EXPECT_EQ(text, "rest");

    std::string s = "MiXeD 9";
    toLowerCase(s);
    EXPECT_EQ(s, "mixed 9");
    toUpperCase(s);
    EXPECT_EQ(s, "MIXED 9");
}

TEST(Utilities, TimestampAndColour)
{
    EXPECT_EQ(formatTimestamp(0), "1970-01-01 00.00.00");
    // 86400 + 3661 seconds is one day plus 1 h 1 min 1 s. The time part uses dots, not colons.
    EXPECT_EQ(formatTimestamp(86400 + 3661), "1970-01-02 01.01.01");
    // Each channel blends on its own and the result is truncated: halfway from 0 to 255 gives 127
    // (0x7F), not 128.
    EXPECT_EQ(lerpColor(0, 0xFFFFFFFF, 0.5f), 0x7F7F7F7Fu);
    EXPECT_EQ(lerpColor(0xFF000000, 0xFF0000FF, 1.0f), 0xFF0000FFu);
    // t outside 0..1 keeps the low 8 bits of each channel.
    EXPECT_EQ(lerpColor(0x00000010, 0x00000020, 2.0f), 0x00000030u);
    // Far beyond the integers: 2^40 and -2^40 have no low bits set; no number gives 0.
    EXPECT_EQ(lerpColor(0x00000000, 0x00000001, 1099511627776.0f), 0x00000000u);
    EXPECT_EQ(lerpColor(0x00000000, 0x00000001, -1099511627776.0f), 0x00000000u);
    // A NaN factor gives 0 in every channel.
    EXPECT_EQ(lerpColor(0x00000010, 0x00000011, std::numeric_limits<float>::quiet_NaN()), 0x00000000u);
}

TEST(Utilities, FormatStringNeverTruncatesOrOverflows)
{
    // The result must hold the whole 100000-character argument plus the two brackets.
    std::string big(100000, 'x');
    std::string s = formatString("[%s]", big.c_str());
    EXPECT_EQ(s.size(), big.size() + 2);
    EXPECT_EQ(s.front(), '[');
    EXPECT_EQ(s.back(), ']');
    std::string into;
    formatStringInto(into, "%d-%s", 42, "z");
    EXPECT_EQ(into, "42-z");
}

TEST(Utilities, UserDataFolderRules)
{
    TempFolder temp;
    // Asking for the folder with true creates it; the test checks that it exists afterwards.
    EXPECT_EQ(getUserDataFolder(true), temp.userDataFolder());
    EXPECT_TRUE(fileExists(temp.userDataFolder()));

    std::string portable = temp.file("stick");
    // Once the portable path variable is set, the folder name is "./". The versioned subfolder is
    // made only when the path is resolved, and only after the portable folder itself exists.
    setenv("U3_APP_DATA_PATH", portable.c_str(), 1);
    EXPECT_EQ(getUserDataFolder(false), "./");
    EXPECT_FALSE(fileExists(portable + "/4.00at"));
    std::filesystem::create_directories(portable);
    EXPECT_EQ(getUserDataPath(), portable + "/4.00at/");
    EXPECT_TRUE(fileExists(portable + "/4.00at"));
    unsetenv("U3_APP_DATA_PATH");
}

// A folder that cannot be made is known with the system's reason until a
// later look finds the user folder in place.
TEST(Utilities, AnUnmadeUserFolderIsKnownWithTheSystemsReason)
{
    TempFolder temp;
    // A file named "blocked" makes "blocked/drive/4.00at" impossible to create, so the system's
    // reason is "Not a directory". When the portable folder goes out of scope, a fresh look clears
    // both values.
    temp.write("blocked", "a file, not a folder");
    {
        PortableFolder portable(temp.file("blocked/drive"));
        EXPECT_EQ(missingUserFolder(), temp.file("blocked/drive/4.00at"));
        EXPECT_EQ(missingUserFolderReason(), "Not a directory");
    }
    EXPECT_EQ(missingUserFolder(), "");
    EXPECT_EQ(missingUserFolderReason(), "");
}

// A user folder is in place only when it is a folder the game can write into.
// A file in its place, or a data home that cannot be made, keeps nothing, and
// the folder the settings name is the one reported; a relative XDG_DATA_HOME
// is passed over for $HOME/.local/share, and the player's setting, the reason
// and the folder used are known. Nothing lands in the folder started from.
TEST(Utilities, TheUserFolderIsOneTheGameCanWriteIntoOrItIsSaidWhy)
{
    TempFolder temp;
    ScopedEnv home("HOME", temp.file("home").c_str());
    const std::string tail = "/Halvorn studios/KRT/4.00at";
    temp.write("file", "not a folder");
    temp.write("xdg" + tail, "a file where the user folder goes");
    temp.write("stick/4.00at", "a file where the portable folder goes");
    struct Case {
        const char* what;
        const char* xdg;
        const char* portable;
        std::string path;
        std::string missing;
        std::string missingReason;
        std::string displaced;
        std::string displacedReason;
    };
    // Each case gives the data home, an optional portable folder, the path expected, and the
    // missing and displaced folders with their reasons. In the relative case the path falls back
    // to HOME/.local/share, and the relative folder is reported as displaced.
    const Case cases[] = {
        {"a file in place of the user folder", "xdg", nullptr, temp.file("xdg") + tail + "/",
         temp.file("xdg") + tail, "Not a directory", "", ""},
        {"a file in place of the portable folder", "xdg", "stick", temp.file("stick/4.00at/"),
         temp.file("stick/4.00at"), "Not a directory", "", ""},
        {"a data home under a file", "file/data", nullptr, temp.file("file/data") + tail + "/",
         temp.file("file/data") + tail, "Not a directory", "", ""},
        {"a relative data home", "", nullptr, temp.file("home/.local/share") + tail + "/", "", "", "data" + tail,
         "XDG_DATA_HOME is not an absolute path"},
        {"the usual data home", "home/.local/share", nullptr, temp.file("home/.local/share") + tail + "/", "", "",
         "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty data home field stands for the relative path "data".
        std::string xdg = *c.xdg ? temp.file(c.xdg) : std::string("data");
        ScopedEnv data("XDG_DATA_HOME", xdg.c_str());
        ScopedEnv portable("U3_APP_DATA_PATH", c.portable ? temp.file(c.portable).c_str() : nullptr);
        EXPECT_EQ(getUserDataPath(), c.path);
        EXPECT_EQ(missingUserFolder(), c.missing);
        EXPECT_EQ(missingUserFolderReason(), c.missingReason);
        EXPECT_EQ(displacedUserFolder(), c.displaced);
        EXPECT_EQ(displacedUserFolderReason(), c.displacedReason);
        // The folder in use is reported only when one was displaced, and it is then the chosen
        // path without its trailing slash.
        EXPECT_EQ(userFolderInUse(), c.displaced.empty() ? "" : c.path.substr(0, c.path.size() - 1));
    }
    // The relative data home must not be created under the working folder.
    EXPECT_FALSE(std::filesystem::exists(temp.file("data"))) << "nothing in the folder started from";
    EXPECT_FALSE(std::filesystem::exists(temp.file("Halvorn studios")));
}
