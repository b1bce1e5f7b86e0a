#include "support/TestPaths.h"
#include "support/TempFolder.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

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
