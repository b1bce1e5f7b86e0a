/*
 * Tests Logger with an injected millisecond clock. The constructor writes a header, each later
 * line carries the time since the previous one, and saveCrashLog copies the log and stops further
 * writes. A log that cannot be opened turns every call into nothing, without an error.
 */
#include <filesystem>
#include "engine/Logger.h"
#include "support/TempFolder.h"
#include <gtest/gtest.h>
#include <vector>

TEST(Logger, StampsEachLineWithTheMillisecondsSinceThePreviousOne)
{
    TempFolder temp;
    // Header lines at 1000 ms (five lines), then 1016, 1016, 1020.
    std::vector<uint32_t> times = {1000, 1000, 1000, 1000, 1000, 1016, 1016, 1020};
    size_t next = 0;
    {
        // Returns the times in order, then keeps repeating the last one, so extra clock reads
        // cannot run past the vector.
        Logger logger([&] { return times[next < times.size() ? next++ : times.size() - 1]; });
        ASSERT_TRUE(logger.pLogFile);
        // Read at 1016, 16 ms after the header's 1000, hence "+16".
        logger.log("%s(): %s", "Test::run", "first");
        // Read at 1016 again: with no time elapsed there is no stamp, only the tab.
        logger.log("same millisecond");
        logger.log("%d", 4);
    }
    // The closing brace destroyed the logger first, so the file is complete when read.
    std::string log = temp.read(temp.userDataFolder() + "KRT.log");
    std::vector<std::string> lines;
    for (size_t pos = 0; pos < log.size();) {
        size_t end = log.find("\r\n", pos);
        ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
        lines.push_back(log.substr(pos, end - pos));
        pos = end + 2;
    }
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "\tApplication: KRT version 4.00at");
    EXPECT_EQ(lines[1].rfind("\tExecuting ", 0), 0u);
    EXPECT_EQ(lines[2].rfind("\tCurrent directory: ", 0), 0u);
    EXPECT_EQ(lines[3], "\tLog file: " + temp.userDataFolder() + "KRT.log");
    EXPECT_EQ(lines[4].rfind("\tLog date: ", 0), 0u);
    EXPECT_EQ(lines[4].substr(lines[4].size() - 4), " UTC");
    EXPECT_EQ(lines[5], "+16\tTest::run(): first");
    EXPECT_EQ(lines[6], "\tsame millisecond");
    EXPECT_EQ(lines[7], "+4\t4");
}

TEST(Logger, CrashLogIsACopyAndLaterLinesAreDropped)
{
    TempFolder temp;
    uint32_t now = 5;
    Logger logger([&] { return now++; });
    logger.log("before");
    logger.saveCrashLog();
    logger.log("after");
    std::string log = temp.read(Logger::getLogPath());
    // The crash log is a byte-for-byte copy, and "after" appears in neither file.
    EXPECT_EQ(temp.read(Logger::getCrashLogPath()), log);
    EXPECT_NE(log.find("before"), std::string::npos);
    EXPECT_EQ(log.find("after"), std::string::npos);
}

TEST(Logger, UnwritableFolderMeansNoLogAndNoError)
{
    TempFolder temp;
    // The path cannot exist, so the logger falls back to the working folder. The variable is unset
    // at the end so later tests get the default folder.
    setenv("U3_APP_DATA_PATH", "/proc/no-such-folder", 1);
    // The log goes to "./KRT.log" on a portable drive; make that a folder.
    std::filesystem::create_directory(temp.file("KRT.log"));
    Logger logger([] { return 1u; });
    EXPECT_FALSE(logger.pLogFile);
    logger.log("ignored");
    logger.saveCrashLog();
    unsetenv("U3_APP_DATA_PATH");
}
