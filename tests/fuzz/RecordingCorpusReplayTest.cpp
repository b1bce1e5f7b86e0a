/*
 * Replays every file in the recording seed folder through fuzzRecording as a plain unit test,
 * expecting 0 from each file and at least one file in the folder.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

int fuzzRecording(const uint8_t* data, size_t size);

// Without the fuzzer build, the kept recordings still run through the target.
TEST(FuzzCorpus, RecordingSeedsReplayCleanly)
{
    // KRT_SOURCE_DIR comes from the build. The directory iterator gives no fixed order, so the
    // files run in whatever order the filesystem lists them.
    auto folder = std::filesystem::path(KRT_SOURCE_DIR) / "tests/fuzz/corpus/recording";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(fuzzRecording(bytes.data(), bytes.size()), 0) << entry.path();
        ++count;
    }
    // Without this check, an empty or misplaced folder would pass with nothing run.
    EXPECT_GT(count, 0);
}
