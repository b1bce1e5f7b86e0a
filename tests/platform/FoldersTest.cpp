#include "platform/Folders.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace {
// The access bits of a folder.
unsigned modeOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// A umask for the life of the object.
class Umask {
public:
    explicit Umask(mode_t mask) : previous(::umask(mask)) {}
    ~Umask() { ::umask(previous); }

private:
    mode_t previous;
};

// An environment variable set, or cleared without a value, for one scope.
class EnvVar : public ScopedEnv {
public:
    EnvVar(const char* name, const std::optional<std::string>& value) : ScopedEnv(name, value ? value->c_str() : nullptr) {}
};

std::string executableFolder() { return std::filesystem::path(Folders::executablePath()).parent_path().string(); }
}

// Folders are made with their access narrowed by the user's umask, never
// widened after they were made: a strict umask keeps the save folder private.
TEST(Folders, MadeFoldersKeepTheUmasksNarrowing)
{
    TempFolder temp;
    {
        Umask strict(077);
        EXPECT_TRUE(Folders::createFolder(temp.file("one")));
        EXPECT_EQ(modeOf(temp.file("one")), 0700u);
        EXPECT_TRUE(Folders::createFolders(temp.file("a/b/c")));
        for (const char* folder : {"a", "a/b", "a/b/c"})
            EXPECT_EQ(modeOf(temp.file(folder)), 0700u) << folder;
    }
    Umask usual(022);
    EXPECT_TRUE(Folders::createFolder(temp.file("two")));
    EXPECT_EQ(modeOf(temp.file("two")), 0755u);
    EXPECT_FALSE(Folders::createFolder(temp.file("two"))) << "already there";
    // The data home itself keeps to its owner, whatever the umask allows.
    EnvVar xdg("XDG_DATA_HOME", temp.file("data/home"));
    Folders::DataHome home = Folders::dataHome();
    EXPECT_TRUE(home.bUsable);
    EXPECT_EQ(modeOf(temp.file("data")), 0700u);
    EXPECT_EQ(modeOf(temp.file("data/home")), 0700u);
}

TEST(Folders, AFolderIsUsableOnlyWhenItIsAFolderThatCanBeWrittenInto)
{
    TempFolder temp;
    temp.write("file", "not a folder");
    std::filesystem::create_directories(temp.file("folder"));
    struct Case {
        std::string path;
        bool bUsable;
        const char* reason;
    };
    const Case cases[] = {
        {temp.file("folder"), true, ""},
        {temp.file("file"), false, "Not a directory"},
        {temp.file("file/below"), false, "Not a directory"},
        {temp.file("missing"), false, "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string reason;
        EXPECT_EQ(Folders::isWritableFolder(c.path, &reason), c.bUsable);
        EXPECT_EQ(reason, c.reason);
    }
    std::string reason;
    EXPECT_FALSE(Folders::createFolders(temp.file("file/below/deeper"), &reason));
    EXPECT_EQ(reason, "Not a directory");
    EXPECT_FALSE(Folders::createFolder(temp.file("file"), &reason));
    EXPECT_EQ(reason, "Not a directory");
}

// The data home follows the usual convention: an absolute XDG_DATA_HOME, else
// $HOME/.local/share; a relative XDG_DATA_HOME is passed over. Whatever stands
// in for the named folder is said, with why; a named folder that cannot be
// used has nothing in its place.
TEST(Folders, TheDataHomeIsTheOneTheSettingsNameOrSaysWhyNot)
{
    TempFolder temp;
    temp.write("file", "not a folder");
    std::string home = temp.file("home");
    struct Case {
        const char* what;
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string path;
        bool bUsable;
        std::string named;
        std::string reason;
    };
    const Case cases[] = {
        {"an absolute XDG_DATA_HOME", temp.file("xdg"), home, temp.file("xdg"), true, temp.file("xdg"), ""},
        {"no XDG_DATA_HOME", std::nullopt, home, home + "/.local/share", true, home + "/.local/share", ""},
        {"an empty XDG_DATA_HOME", "", home, home + "/.local/share", true, home + "/.local/share", ""},
        {"a relative XDG_DATA_HOME", "data", home, home + "/.local/share", true, "data",
         "XDG_DATA_HOME is not an absolute path"},
        {"XDG_DATA_HOME under a file", temp.file("file/data"), home, temp.file("file/data"), false,
         temp.file("file/data"), "Not a directory"},
        {"HOME under a file", std::nullopt, temp.file("file/home"), temp.file("file/home/.local/share"), false,
         temp.file("file/home/.local/share"), "Not a directory"},
        {"a relative XDG_DATA_HOME and HOME under a file", "data", temp.file("file/home"),
         temp.file("file/home/.local/share"), false, "data",
         "XDG_DATA_HOME is not an absolute path; " + temp.file("file/home/.local/share") + ": Not a directory"},
        {"no home at all", std::nullopt, std::nullopt, executableFolder(), true, "$HOME/.local/share",
         "HOME is not set"},
        {"a relative HOME", std::nullopt, "home", executableFolder(), true, "$HOME/.local/share",
         "HOME is not an absolute path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EnvVar homeVar("HOME", c.home);
        Folders::DataHome found = Folders::dataHome();
        EXPECT_EQ(found.path, c.path);
        EXPECT_EQ(found.bUsable, c.bUsable);
        EXPECT_EQ(found.named, c.named);
        EXPECT_EQ(found.reason, c.reason);
    }
    EXPECT_FALSE(std::filesystem::exists(temp.file("data"))) << "nothing beside the folder it started from";
}
