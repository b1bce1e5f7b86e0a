#include "support/TestPaths.h"
#include "support/TempFolder.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

// The real program, started headless: it builds the engine, runs its frames
// until the empty context stack makes it quit, and shuts down cleanly.
TEST(HeadlessRun, WholeProgramStartsRunsAndShutsDownCleanly)
{
    TempFolder temp;
    std::string command = std::string("cd '") + krtRuntimeDir() + "' && ./krt --headless --fixed-frame-time=0.02 --frames=50";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::string log = temp.read(temp.userDataFolder() + "KRT.log");
    EXPECT_EQ(log.rfind("\tApplication: KRT version 4.00at\r\n", 0), 0u);
    EXPECT_NE(log.find("WMhooks::doFrame(): Entering game loop.\r\n"), std::string::npos);
    const std::string end = "Qel::~Qel(): 14...\r\n\tQel::~Qel(): Done. Clean exit.\r\n";
    ASSERT_GE(log.size(), end.size());
    EXPECT_EQ(log.substr(log.size() - end.size()), end);
    std::string cfg = temp.read(temp.userDataFolder() + "KRT.cfg");
    for (const char* line : {"[Qel]\r\n", "debugLevel=0\r\n", "debugCode=1\r\n", "maxFrameDuration=0.50000000\r\n",
                             "defaultLanguage=-1\r\n", "bTickWhilePaused=No\r\n"})
        EXPECT_NE(cfg.find(line), std::string::npos) << line;
}

TEST(HeadlessRun, StopSwitchWithoutARunningInstanceEndsAtOnce)
{
    TempFolder temp;
    std::string command = std::string("cd '") + krtRuntimeDir() + "' && ./krt -U3stop --headless";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(temp.read(temp.userDataFolder() + "KRT.log"), "") << "no engine was built";
}

namespace {
// The real program for 50 frames with the portable-drive folder given; its
// exit status. Its log is then beside the program.
int runWithPortableFolder(const std::string& folder)
{
    std::string command = std::string("cd '") + krtRuntimeDir() + "' && U3_APP_DATA_PATH='" + folder +
                          "' ./krt --headless --fixed-frame-time=0.02 --frames=50 2>/dev/null";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}

// A portable-drive folder that does not exist yet is made, with every folder
// above it, and the user's files are written there. Where it cannot be made
// (a file stands in the way) the run says so in the log and on its error
// output, and does not end as a clean one. One test for both, as both write
// the log beside the program.
TEST(HeadlessRun, APortableFolderIsMadeOrTheRunSaysNothingWasSaved)
{
    TempFolder temp;
    std::string log = std::string(krtRuntimeDir()) + "/KRT.log";
    std::string portable = temp.file("drive/not/yet");
    EXPECT_EQ(runWithPortableFolder(portable), 0);
    std::string cfg = temp.read(portable + "/4.00at/KRT.cfg");
    EXPECT_NE(cfg.find("[Qel]\r\n"), std::string::npos) << "the configuration is kept";
    EXPECT_NE(temp.read(log).find("\tQel::~Qel(): Done. Clean exit.\r\n"), std::string::npos);

    temp.write("blocked", "a file, not a folder");
    std::string blocked = temp.file("blocked/drive");
    EXPECT_EQ(runWithPortableFolder(blocked), 1);
    EXPECT_FALSE(std::filesystem::exists(blocked));
    std::string failed = temp.read(log);
    EXPECT_NE(failed.find("WARNING: the user folder '" + blocked + "/4.00at' could not be made"), std::string::npos);
    EXPECT_NE(failed.find("Done. Nothing was saved: the user folder '" + blocked + "/4.00at' could not be made."),
              std::string::npos);
    EXPECT_EQ(failed.find("Clean exit."), std::string::npos);
}

namespace {
// The real program for 50 frames, started from the folder given with the
// environment assignments and umask given; its exit status, and its error
// output in *errors.
int runFrom(const std::string& start, const std::string& environment, const char* mask, std::string* errors)
{
    std::string errorFile = start + "/../errors.txt";
    std::string command = std::string("cd '") + start + "' && umask " + mask + " && " + environment + " '" +
                          krtRuntimeDir() + "/krt' --headless --fixed-frame-time=0.02 --frames=50 2>'" + errorFile +
                          "'";
    int status = std::system(command.c_str());
    std::ifstream in(errorFile);
    errors->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

unsigned modeOf(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}
}

// Where the data home or the user folder cannot be used (a file in the user
// folder's place, a data home under a file) the run keeps nothing, says so
// with the folder the setting names and the system's reason, and ends with 1;
// nothing goes into the folder it was started from. A relative XDG_DATA_HOME
// is passed over for $HOME/.local/share, and the run says where the files
// went. Folders are made as the umask allows, and no wider.
TEST(HeadlessRun, TheRunKeepsItsFilesWhereTheSettingsSayOrSaysWhereAndWhy)
{
    TempFolder temp;
    const std::string tail = "/Halvorn studios/KRT/4.00at";
    std::string start = temp.file("start");
    std::filesystem::create_directories(start);
    temp.write("xdg" + tail, "a file where the user folder goes");
    temp.write("file", "not a folder");
    struct Case {
        const char* what;
        std::string environment;
        int status;
        std::string error;
    };
    const Case cases[] = {
        {"a file in place of the user folder", "XDG_DATA_HOME='" + temp.file("xdg") + "'", 1,
         "nothing was saved: the user folder '" + temp.file("xdg") + tail + "' could not be made: Not a directory."},
        {"a data home under a file", "XDG_DATA_HOME='" + temp.file("file/data") + "'", 1,
         "nothing was saved: the user folder '" + temp.file("file/data") + tail +
             "' could not be made: Not a directory."},
        {"HOME under a file", "unset XDG_DATA_HOME; HOME='" + temp.file("file/home") + "'", 1,
         "nothing was saved: the user folder '" + temp.file("file/home/.local/share") + tail +
             "' could not be made: Not a directory."},
        {"a relative data home", "HOME='" + temp.file("home") + "' XDG_DATA_HOME=data", 0,
         "the user folder 'data" + tail + "' was not used: XDG_DATA_HOME is not an absolute path; your files were " +
             "kept in '" + temp.file("home/.local/share") + tail + "'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string errors;
        EXPECT_EQ(runFrom(start, c.environment, "077", &errors), c.status);
        EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
        EXPECT_TRUE(std::filesystem::is_empty(start)) << "nothing beside the folder started from";
        EXPECT_FALSE(std::filesystem::exists(std::string(krtRuntimeDir()) + "/Halvorn studios"));
    }
    std::string kept = temp.file("home/.local/share") + tail;
    EXPECT_NE(temp.read(kept + "/KRT.cfg").find("[Qel]\r\n"), std::string::npos) << "the configuration is kept";
    for (const std::string& folder : {temp.file("home/.local"), kept})
        EXPECT_EQ(modeOf(folder), 0700u) << folder;
}
