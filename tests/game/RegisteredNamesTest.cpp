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
    // Egg cannon and mother hen.
    {"BossEggCannon", "_79833b27"},
    {"BossEggCannonA", "_a9eaa048"},
    {"BossEggCannonB", "_a9eaa049"},
    {"EggCannonSprite", "_93686fa1"},
    {"BossEggCannon::local_construct", "_179cafcf"},
    {"BossEggCannon::local_onHit", "_3db3dcf9"},
    {"BossEggCannon::local_destroy", "_88c8c9ed"},
    {"BossEggCannonA::local_construct", "_4d822eb0"},
    {"BossEggCannonB::local_construct", "_d2dee3f1"},
    {"BossEggCannonB::local_onStateChange", "_c1c24f30"},
    {"BossEggCannonB::local_fire", "_dac99fe4"},
    {"BossMotherZuv4", "_972d4c35"},
    {"BossMotherZuv4A", "_7cd6d316"},
    {"MotherZuv4EggWhite", "_7cd6d317"},
    {"MotherZuv4Chip", "_c8d8e479"},
    {"MotherZuv4ChipLoose", "_01310b1a"},
    {"MotherZuv4Core", "_c8e512f4"},
    {"BossMotherZuv4A::local_construct", "_00c6c77e"},
    {"MotherZuv4EggWhite::local_construct", "_86237cbf"},
    {"MotherZuv4Chip::local_construct", "_9345b621"},
    {"MotherZuv4Chip::local_onHit", "_d83bbc4b"},
    {"MotherZuv4Chip::local_destroy", "_9b7813bf"},
    {"MotherZuv4Core::local_construct", "_ce6e7a5c"},
    {"MotherZuv4Core::local_onHit", "_46522606"},
    {"MotherZuv4Core::local_destroy", "_3b9c8d3a"},
    {"MotherZuv4Core::local_fire", "_7cd3d62f"},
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
