#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "engine/RPC.h"
#include "engine/RuntimeClassManager.h"
#include "net/RootObject.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

// The registry of the program as it runs: the class array that the program
// lists at start-up with the debug lock open, one line per class, "> number
// (id): name". Packets, saved games and recordings name classes by these
// numbers, so a peer of the same version must list exactly the same classes.
namespace {

// The program registers 41 plainly named engine classes, 10 engine classes
// under hash names (the root object and the engine's own remote calls), 289
// game classes and 552 remote-call classes of the game: 892 classes.
constexpr int PLAIN_ENGINE_CLASSES = 41;
constexpr int GAME_CLASSES = 289;
constexpr int CALL_CLASSES = 552;
constexpr int ALL_CLASSES = 892;

// The engine's classes under hash names besides the root object: its remote calls.
const uint32_t ENGINE_CALLS[] = {0xae3f6255, 0x02468b57, 0x98af025c, 0x67719ab0, 0x9a4605a1,
                                 0x21ae2a05, 0x7b13321b, 0xcfad751b, 0x4472ef3a};

// Numbers of the sorted list: the first and last hash-named classes, the
// sequencer's transition calls and the superchick's construct call.
const struct {
    int number;
    const char* name;
} NUMBERED[] = {
    {41, "_00013333"},  {361, "_5a567695"}, {555, "_947ab16e"}, {568, "_98af025c"},
    {727, "_cac48911"}, {812, "_e2eb736a"}, {891, "_ffce6ca6"},
};

struct Listed {
    int number;
    uint32_t id;
    std::string name;
};

// The class array that the program lists when started headless with the
// debug lock open.
std::vector<Listed> classesTheProgramLists()
{
    TempFolder temp;
    std::string runtime = krtRuntimeDir();
    int accessCode = Qel::DEBUG_ACCESS_CODE_DEFAULT;
    if (std::filesystem::exists(runtime + "/KRT.cfg.static")) {
        MemoryIniFile staticFile(runtime + "/KRT.cfg.static");
        if (staticFile.hasKey("Qel", "debugAccessCode"))
            accessCode = staticFile.getInt("Qel", "debugAccessCode");
    }
    temp.write(temp.userDataFolder() + "KRT.cfg", "[Qel]\r\ndebugCode=" + std::to_string(accessCode) + "\r\n");
    std::string command = "cd '" + runtime + "' && ./krt --headless --fixed-frame-time=0.02 --frames=2";
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::string log = temp.read(temp.userDataFolder() + "KRT.log");
    std::vector<Listed> listed;
    for (size_t at = log.find("\t> "); at != std::string::npos; at = log.find("\t> ", at + 1)) {
        size_t end = log.find("\r\n", at);
        std::string line = log.substr(at + 3, end == std::string::npos ? std::string::npos : end - at - 3);
        int number = 0;
        unsigned id = 0;
        char name[128] = {};
        if (std::sscanf(line.c_str(), "%d (%8x): %127s", &number, &id, name) == 3)
            listed.push_back({number, id, name});
    }
    return listed;
}

bool isHashName(const std::string& name) { return !name.empty() && name[0] == '_'; }

}

// The whole registry in the order of its numbers: its size, the first class,
// the plain engine names before the first hash name, and every class of
// the program known to this one by the same name and id.
TEST(ProgramClassRegistry, TheProgramListsEveryRegisteredClassByNumber)
{
    std::vector<Listed> listed = classesTheProgramLists();
    ASSERT_FALSE(listed.empty()) << "the program listed no classes";
    for (size_t i = 0; i < listed.size(); ++i)
        ASSERT_EQ(listed[i].number, static_cast<int>(i));
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end(),
                               [](const Listed& a, const Listed& b) { return a.name < b.name; }));
    EXPECT_EQ(listed.front().name, "BasicLink") << "class number 0";
    auto firstHashed = std::find_if(listed.begin(), listed.end(), [](const Listed& c) { return isHashName(c.name); });
    ASSERT_NE(firstHashed, listed.end());
    EXPECT_EQ(firstHashed - listed.begin(), PLAIN_ENGINE_CLASSES) << "the first hash-named class's number";
    EXPECT_EQ(firstHashed->name, "_00013333") << "the smallest id: the egg's";
    EXPECT_TRUE(std::all_of(firstHashed, listed.end(), [](const Listed& c) { return isHashName(c.name); }));

    const RuntimeClassManager& registry = RuntimeClassManager::getInstance();
    std::set<uint32_t> ids;
    for (const Listed& c : listed) {
        const RuntimeClassRecord* record = registry.findByName(c.name);
        ASSERT_NE(record, nullptr) << c.name;
        EXPECT_EQ(record->id, c.id) << c.name;
        EXPECT_TRUE(ids.insert(c.id).second) << "a second class with the id of " << c.name;
    }
    // By kind: the engine's, the game's classes and the game's remote calls.
    int engineHashed = 0, gameClasses = 0, callClasses = 0;
    for (auto c = firstHashed; c != listed.end(); ++c) {
        const RuntimeClassRecord* record = registry.findByName(c->name);
        if (record == &RootObject::classRecord || std::count(std::begin(ENGINE_CALLS), std::end(ENGINE_CALLS), c->id))
            ++engineHashed;
        else if (record->parent == &RPC::classRecord)
            ++callClasses;
        else
            ++gameClasses;
    }
    const struct {
        const char* what;
        int listed;
        int expected;
    } counts[] = {
        {"all classes", static_cast<int>(listed.size()), ALL_CLASSES},
        {"engine classes under hash names", engineHashed, 10},
        {"game classes", gameClasses, GAME_CLASSES},
        {"remote-call classes of the game", callClasses, CALL_CLASSES},
    };
    for (const auto& c : counts)
        EXPECT_EQ(c.listed, c.expected) << c.what;
    for (const auto& n : NUMBERED) {
        ASSERT_LT(n.number, static_cast<int>(listed.size()));
        EXPECT_EQ(listed[static_cast<size_t>(n.number)].name, n.name) << "class number " << n.number;
    }
}
