#include "support/TestPaths.h"
#include "app/Global.h"
#include "support/GeneratedArchive.h"
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

int fuzzHostDatagram(const uint8_t* data, size_t size);
int fuzzRoleMessage(const uint8_t* data, size_t size);
int fuzzGameRoleMessage(const uint8_t* data, size_t size);
void releaseNetFuzzWorld();
extern void (*netFuzzLoadResources)();

namespace {

int replay(const char* corpus, int (*target)(const uint8_t*, size_t))
{
    auto folder = std::filesystem::path(krtSourceDir()) / "tests/fuzz/corpus" / corpus;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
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
