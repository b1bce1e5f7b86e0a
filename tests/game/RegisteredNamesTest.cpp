#include "engine/RPC.h"
#include "engine/RuntimeClassManager.h"
#include "engine/RuntimeClassRecord.h"
#include <gtest/gtest.h>
#include <string>
#include <string_view>

// The registered names that the game's design documents give its classes and
// remote-call classes. A registered name fixes the class's number and so what
// packets, saved games and recordings carry: a class found here under another
// name would not understand a peer or a file written by the real game.
namespace {

struct RegisteredName {
    // "Class" for a game class, found by its code name; "Class::method" for
    // the remote-call class of that method, found by its registered name.
    const char* what;
    const char* name;
};

// One row per name, grouped by family; new families add their rows here.
const RegisteredName REGISTERED_NAMES[] = {
    // Chick bosses.
    {"BossChick", "_1e4237d9"},
    // Waves of the middle and late planets, and the UFO fences wave.
    {"WaveShootAndScoot", "_25e2627b"},
    {"WaveShootAndScoot::local_showTitle", "_b701edac"},
    {"WaveShootAndScoot::local_createWave", "_a4487e45"},
    {"WaveVendingRows", "_2d9f52c9"},
    {"WaveVendingRows::local_createWave", "_5775f8d3"},
    {"WaveRecursiveSquare", "_9a33369c"},
    {"WaveRecursiveSquare::local_createWave", "_67aa04c6"},
    {"WaveSurroundFences", "_83d4e3c9"},
    {"WaveSurroundFences::local_createWave", "_5eb91f53"},
    {"WaveRoulette", "_232ab307"},
    {"WaveRoulette::local_showTitle", "_d738c4b8"},
    {"WaveRoulette::local_createWave", "_441bd0d1"},
    {"WaveSurroundFootball", "_d1ea3f68"},
    {"WaveSurroundFootball::local_showTitle", "_3d430ad9"},
    {"WaveSurroundFootball::local_createWave", "_5329e292"},
    {"WaveUfoFences", "_885b313b"},
    {"WaveUfoFences::local_showTitle", "_28f5e86c"},
    {"WaveUfoFences::local_createWave", "_e8807105"},
    // Waves of the second, third and ninth planets: swimming, surround morph,
    // sweeps, vending machine, saucer introduction, recursive ball.
    {"WaveSwimming", "_5b56d25e"},
    {"WaveSwimming::local_createWave", "_a3cb4bc8"},
    {"WaveSurroundMorph", "_f4ff0a9b"},
    {"WaveSurroundMorph::local_showTitle", "_10124dcc"},
    {"WaveSurroundMorph::local_createWave", "_1d97d265"},
    {"WaveSweep1", "_920eea28"},
    {"WaveSweep1::local_showTitle", "_8434b899"},
    {"WaveSweep1::local_createWave", "_a7046852"},
    {"WaveSweep2", "_920eea29"},
    {"WaveSweep2::local_showTitle", "_277c265a"},
    {"WaveSweep2::local_createWave", "_d7f7c5b3"},
    {"WaveVendingMachine", "_c7aabc93"},
    {"WaveVendingMachine::local_createWave", "_6a3fa5dd"},
    {"WaveUfoIntroduction", "_4c84047f"},
    {"WaveUfoIntroduction::local_createWave", "_518c7ec9"},
    {"WaveRecursiveBall", "_01bfeaa6"},
    {"WaveRecursiveBall::local_showTitle", "_f0ece517"},
    {"WaveRecursiveBall::local_createWave", "_be81b590"},
};

bool isCall(std::string_view what) { return what.find("::") != std::string_view::npos; }

TEST(RegisteredNames, EveryNameGivenIsTheClassesRegisteredName)
{
    const RuntimeClassManager& registry = RuntimeClassManager::getInstance();
    for (const RegisteredName& row : REGISTERED_NAMES) {
        SCOPED_TRACE(std::string(row.what) + " " + row.name);
        if (isCall(row.what)) {
            const RuntimeClassRecord* call = registry.findByName(row.name);
            ASSERT_NE(call, nullptr) << "no remote-call class is registered under this name";
            EXPECT_TRUE(call->isKindOf(&RPC::classRecord));
            EXPECT_TRUE(call->hasFactory());
        } else {
            const RuntimeClassRecord* kind = registry.findByCodeName(row.what);
            ASSERT_NE(kind, nullptr) << "the class is not registered";
            EXPECT_STREQ(kind->name, row.name);
            EXPECT_EQ(kind->id, RuntimeClassRecord::computeId(row.name));
        }
    }
}

TEST(RegisteredNames, NoNameIsGivenTwice)
{
    for (size_t a = 0; a < std::size(REGISTERED_NAMES); ++a)
        for (size_t b = a + 1; b < std::size(REGISTERED_NAMES); ++b) {
            EXPECT_STRNE(REGISTERED_NAMES[a].name, REGISTERED_NAMES[b].name) << REGISTERED_NAMES[a].what;
            EXPECT_STRNE(REGISTERED_NAMES[a].what, REGISTERED_NAMES[b].what);
        }
}

}
