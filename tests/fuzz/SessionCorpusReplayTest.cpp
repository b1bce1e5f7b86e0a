/*
 * Replays each kept seed corpus through its fuzz target as an ordinary gtest. Each corpus folder
 * name is paired with the function that takes its bytes. Every input must return 0, and every
 * folder must hold at least one file.
 */
#include "support/TestPaths.h"
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

int fuzzRecording(const uint8_t* data, size_t size);
int fuzzMasterReply(const uint8_t* data, size_t size);

// Without the fuzzer build, the kept corpora still run through their targets.
TEST(FuzzCorpus, SessionSeedsReplayCleanly)
{
    struct Target {
        const char* folder;
        int (*run)(const uint8_t*, size_t);
    };
    // To add a target, put a folder under tests/fuzz/corpus and declare a function with this
    // signature above.
    const Target targets[] = {{"recording", fuzzRecording}, {"master_reply", fuzzMasterReply}};
    for (const Target& target : targets) {
        auto folder = std::filesystem::path(krtSourceDir()) / "tests/fuzz/corpus" / target.folder;
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream file(entry.path(), std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            EXPECT_EQ(target.run(bytes.data(), bytes.size()), 0) << entry.path();
            ++count;
        }
        // The folder name is streamed so that an empty corpus shows which target lacked seeds.
        EXPECT_GT(count, 0) << target.folder;
    }
}
