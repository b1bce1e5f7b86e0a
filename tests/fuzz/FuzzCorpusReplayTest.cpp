/*
 * Feeds every stored packet input through the fuzz target's entry point, so a normal test run
 * replays the corpus. Each input must return 0. The fuzz world is released once after all inputs,
 * and an empty folder fails the test.
 */
#include "support/TestPaths.h"
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
void releaseFuzzWorld();

// Without the fuzzer build, the kept corpus still runs through the target.
TEST(FuzzCorpus, PacketSeedsReplayCleanly)
{
    auto folder = std::filesystem::path(krtSourceDir()) / "tests/fuzz/corpus/packet";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()), 0) << entry.path();
        ++count;
    }
    releaseFuzzWorld();
    EXPECT_GT(count, 0);
}
