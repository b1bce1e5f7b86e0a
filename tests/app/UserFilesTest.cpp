#include "app/ProfileManager.h"
#include "app/Settings.h"
#include "engine/CompressedBlob.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "support/EngineFixture.h"
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// One of the user's data files: how the player puts something into it, and
// whether a loaded copy still holds it.
struct UserFile {
    const char* name;
    std::function<void()> fill;
    std::function<bool()> holdsData;
};

const UserFile USER_FILES[] = {
    {"KRT.hst", [] { Settings s; s.insertHighScore("Ann", 987654, 12, 1, true); },
     [] {
         Settings s;
         return std::string(s.highScores[0].playerName) == "Ann" && s.highScores[0].score == 987654;
     }},
    {"KRT.pro", [] { ProfileManager pm; pm.createProfile("Ann"); },
     [] {
         ProfileManager pm;
         return std::string(pm.profiles[0].profileName) == "Ann";
     }},
};

class UserFilesTest : public EngineFixture {
protected:
    std::string pathOf(const UserFile& f) const { return temp.userDataFolder() + f.name; }
};

}

// A file that fails its check is moved aside, not overwritten: the player's
// data can still be recovered, and the log says which file and why.
TEST_F(UserFilesTest, DamagedFileIsMovedAsideAndNamed)
{
    startEngine();
    struct Damage {
        const char* what;
        std::function<void(std::string&)> apply;
        const char* reason;
    };
    const Damage damages[] = {
        {"one byte more", [](std::string& b) { b.push_back('x'); }, "fails its check"},
        {"a bit flipped", [](std::string& b) { b[b.size() / 2] ^= 0x10; }, "fails its check"},
        {"truncated", [](std::string& b) { b.resize(b.size() - 7); }, "fails its check"},
    };
    for (const UserFile& f : USER_FILES)
        for (const Damage& d : damages) {
            SCOPED_TRACE(std::string(f.name) + ": " + d.what);
            fs::remove(pathOf(f) + ".damaged");
            f.fill();
            std::string bytes = temp.read(pathOf(f));
            d.apply(bytes);
            temp.write(pathOf(f), bytes);
            EXPECT_FALSE(f.holdsData());
            EXPECT_EQ(temp.read(pathOf(f) + ".damaged"), bytes) << "the damaged copy is kept as it was";
            EXPECT_NE(logText().find("File '" + pathOf(f) + "' " + d.reason + "; it was moved to '" + pathOf(f) +
                                     ".damaged'"),
                      std::string::npos);
            EXPECT_GT(temp.read(pathOf(f)).size(), 68u) << "the defaults are written in its place";
        }
}

// A file that exists but cannot be read is left as it is, and never saved over.
TEST_F(UserFilesTest, UnreadableFileIsLeftAlone)
{
    startEngine();
    for (const UserFile& f : USER_FILES) {
        SCOPED_TRACE(f.name);
        fs::create_directory(pathOf(f));
        temp.write(pathOf(f) + "/inside", "kept");
        EXPECT_FALSE(f.holdsData());
        EXPECT_TRUE(fs::is_directory(pathOf(f)));
        EXPECT_EQ(temp.read(pathOf(f) + "/inside"), "kept");
        EXPECT_NE(logText().find("File '" + pathOf(f) + "' is a directory; it is left as it is"), std::string::npos);
        EXPECT_NE(logText().find("Not writing '" + pathOf(f) + "', which could not be read."), std::string::npos);
        fs::remove_all(pathOf(f));
        // A file without read permission; root reads it all the same.
        f.fill();
        std::string saved = temp.read(pathOf(f));
        ::chmod(pathOf(f).c_str(), 0);
        bool bReadable = ::access(pathOf(f).c_str(), R_OK) == 0;
        bool bHolds = f.holdsData();
        ::chmod(pathOf(f).c_str(), 0600);
        EXPECT_EQ(bHolds, bReadable);
        if (!bReadable)
            EXPECT_EQ(temp.read(pathOf(f)), saved) << "not saved over";
    }
}

// Not a regular file, or far longer than any such file can be: refused from
// what the file system says, before anything is read.
TEST_F(UserFilesTest, HugeFilesAndPipesAreRefusedAtOnce)
{
    startEngine();
    for (const UserFile& f : USER_FILES) {
        SCOPED_TRACE(f.name);
        {
            FILE* sparse = std::fopen(pathOf(f).c_str(), "wb");
            ASSERT_NE(sparse, nullptr);
            ::ftruncate(fileno(sparse), 3LL << 30);
            std::fclose(sparse);
        }
        EXPECT_FALSE(f.holdsData());
        EXPECT_EQ(fs::file_size(pathOf(f) + ".damaged"), uintmax_t(3) << 30);
        EXPECT_NE(logText().find("File '" + pathOf(f) + "' is 3221225472 bytes long, more than the"),
                  std::string::npos);
        fs::remove(pathOf(f) + ".damaged");

        fs::remove(pathOf(f));
        ASSERT_EQ(::mkfifo(pathOf(f).c_str(), 0600), 0);
        EXPECT_FALSE(f.holdsData());
        EXPECT_TRUE(fs::is_fifo(pathOf(f)));
        EXPECT_NE(logText().find("File '" + pathOf(f) + "' is not a regular file"), std::string::npos);
        fs::remove(pathOf(f));
    }
}

// The configuration in place of a directory: the program starts on the
// defaults, says which file, and leaves the directory alone.
TEST_F(UserFilesTest, DirectoryInPlaceOfTheConfigurationIsNamed)
{
    std::string path = temp.userDataFolder() + "KRT.cfg";
    fs::create_directories(path);
    startEngine();
    EXPECT_TRUE(qel->pUserConfig->bFileLeftAlone);
    stopEngine();
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_NE(logText().find("File '" + path + "' is a directory; it is left as it is"), std::string::npos);
}
