/*
 * Replays the kept seed corpora of the network fuzz targets as unit tests, so they run without the
 * fuzzer build. Each corpus file goes whole to its target, which must return 0, and the shared
 * fuzz world is released after each corpus. The message corpora also run forward and then
 * backward, and each input's recorded outcome must match between the two passes. The game-message
 * runs need the generated data archive and are skipped without it.
 */
#include "support/TestPaths.h"
#include "app/Global.h"
#include "fuzz/NetFuzzOutcome.h"
#include "support/GeneratedArchive.h"
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <algorithm>
#include <iterator>
#include <vector>

// Defined with the fuzz targets and linked in; declared here because no header shows them.
int fuzzHostDatagram(const uint8_t* data, size_t size);
int fuzzRoleMessage(const uint8_t* data, size_t size);
int fuzzGameRoleMessage(const uint8_t* data, size_t size);
void releaseNetFuzzWorld();
// Left null except around game-target runs, so that a world of the test roles made later loads no
// resources.
extern void (*netFuzzLoadResources)();

namespace {

using Input = std::vector<uint8_t>;

// The corpus's inputs by file name; boss inputs (byte 0 0xB8 | boss << 1) left
// out when asked, since their played-in session is kept between inputs.
std::vector<Input> corpusInputs(const char* corpus, bool bWithoutBosses)
{
    auto folder = std::filesystem::path(krtSourceDir()) / "tests/fuzz/corpus" / corpus;
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        paths.push_back(entry.path());
    // Directory order is unspecified; sorting fixes which input counts as index i in both passes.
    std::sort(paths.begin(), paths.end());
    std::vector<Input> inputs;
    for (const auto& path : paths) {
        std::ifstream file(path, std::ios::binary);
        Input bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // A boss input has its top five bits 10111; for example 0xBB & 0xF8 = 0xB8, so it is
        // dropped. Empty files are kept.
        if (!bWithoutBosses || bytes.empty() || (bytes[0] & 0xF8) != 0xB8)
            inputs.push_back(bytes);
    }
    return inputs;
}

// Every input leaves the same in its session whether it runs after the inputs
// before it or after those behind it: nothing of one input reaches the next.
void expectSameOutcomeInEitherOrder(const std::vector<Input>& inputs, int (*target)(const uint8_t*, size_t))
{
    std::vector<NetFuzzOutcome> forward(inputs.size());
    for (size_t i = 0; i < inputs.size(); ++i) {
        target(inputs[i].data(), inputs[i].size());
        forward[i] = netFuzzLastOutcome();
    }
    // The backward pass starts from a fresh world, so no session left by the forward pass carries
    // over.
    releaseNetFuzzWorld();
    // Counts from size-1 down to 0 and does nothing on an empty corpus.
    for (size_t i = inputs.size(); i-- > 0;) {
        target(inputs[i].data(), inputs[i].size());
        NetFuzzOutcome backward = netFuzzLastOutcome();
        EXPECT_TRUE(backward == forward[i]) << "input " << i << ": quit " << backward.clientQuitReason << " / "
                                            << forward[i].clientQuitReason << ", objects " << backward.serverObjects
                                            << "+" << backward.clientObjects << " / " << forward[i].serverObjects
                                            << "+" << forward[i].clientObjects;
    }
    releaseNetFuzzWorld();
}

int replay(const char* corpus, int (*target)(const uint8_t*, size_t))
{
    auto folder = std::filesystem::path(krtSourceDir()) / "tests/fuzz/corpus" / corpus;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // The file path names the failing seed.
        EXPECT_EQ(target(bytes.data(), bytes.size()), 0) << entry.path();
        ++count;
    }
    releaseNetFuzzWorld();
    return count;
}

}

// Without the fuzzer build, the kept corpora still run through the targets.
TEST(FuzzCorpus, HostDatagramSeedsReplayCleanly) { EXPECT_GT(replay("host_datagram", fuzzHostDatagram), 0); }

TEST(FuzzCorpus, RoleMessageSeedsReplayCleanly) { EXPECT_GT(replay("role_message", fuzzRoleMessage), 0); }

TEST(FuzzCorpus, GameRoleMessageSeedsReplayCleanly)
{
    if (!std::filesystem::exists(GeneratedArchive::path()))
        GTEST_SKIP() << "no generated data archive";
    netFuzzLoadResources = &GeneratedArchive::startGlobalWithSounds;
    EXPECT_GT(replay("game_message", fuzzGameRoleMessage), 0);
    netFuzzLoadResources = nullptr;
}

TEST(FuzzCorpus, MessageInputsLeaveTheSameWhateverRanBefore)
{
    expectSameOutcomeInEitherOrder(corpusInputs("role_message", false), fuzzRoleMessage);
    // The role corpus has already run, so only the game half is skipped without the archive.
    if (!std::filesystem::exists(GeneratedArchive::path()))
        GTEST_SKIP() << "no generated data archive";
    netFuzzLoadResources = &GeneratedArchive::startGlobalWithSounds;
    // Boss inputs are dropped because their session is kept between inputs, so their outcome
    // depends on what ran before.
    expectSameOutcomeInEitherOrder(corpusInputs("game_message", true), fuzzGameRoleMessage);
    netFuzzLoadResources = nullptr;
}
