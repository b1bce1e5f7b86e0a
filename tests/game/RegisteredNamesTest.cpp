/*
 * Checks a fixed table of game classes and remote-call classes against the runtime class registry.
 * Each row pairs a description with a registered name. Class rows are looked up by code name and
 * must carry exactly that name and the id computed from it. "Class::method" rows must name a
 * registered call class that derives from RPC and has a factory, and whose owning class is also
 * registered. A second test rejects any name or description used by two rows, so the table never
 * maps two classes to one name. Both tests only read the registry, through a const reference to
 * its singleton.
 */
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

// One table row. Both fields point at string literals in the array, so rows own nothing and
// copying a row is free.
struct RegisteredName {
    // "Class" for a game class, found by its code name; "Class::method" for
    // the remote-call class of that method, found by its registered name.
    const char* what;
    // The registered name, always compared as a whole string. For a class row it also goes into
    // RuntimeClassRecord::computeId to check the record's stored id.
    const char* name;
};

// One row per name, grouped by family; new families add their rows here.
const RegisteredName REGISTERED_NAMES[] = {
    // The bases that waves and bosses hang below.
    {"Wave", "_00316133"},
    {"Enemy", "_051ea89e"},
    {"EnemyGroup", "_405bf20b"},
    {"EnemyGroupDamageStage", "_972b4fde"},

    // Waves of the first planets.
    {"WaveOnslaught360", "_ad958d81"},
    {"WaveOnslaught360::local_createWave", "_174c3d0b"},
    {"WaveSector", "_90c85843"},
    {"WaveSector::local_createWave", "_1be7ef8d"},
    {"WaveSpiral", "_9192a5be"},
    {"WaveSpiral::local_showTitle", "_c5fe02af"},
    {"WaveSpiral::local_createWave", "_8275fa28"},

    // Safe-box waves.
    {"WaveSafeBoxFirst", "_3e909cfd"},
    {"WaveSafeBoxFirst::local_createWave", "_01291e87"},
    {"WaveSafeBoxFirst::local_onStateChange", "_ef876764"},
    {"WaveSafeBox", "_a0ac96bb"},
    {"WaveSafeBox::local_createWave", "_6efc8f85"},
    {"WaveSupernovaSafeBox", "_d3a0dfbe"},
    {"WaveSupernovaSafeBox::local_showTitle", "_841089af"},
    {"WaveSupernovaSafeBox::local_createWave", "_a33de128"},

    // Chick bosses.
    {"BossChick", "_1e4237d9"},
    {"BossChick::local_construct", "_640e6101"},
    {"BossChick::local_onHit", "_e11ed72b"},
    {"BossChick::local_destroy", "_3258869f"},
    {"BossChickColored", "_e689333a"},
    {"BossChickColored::local_construct", "_282a0622"},
    {"BossChickColored::local_fire", "_981787b5"},
    {"BossInfinichick", "_9041e476"},
    {"BossInfinichick::local_construct", "_c0bf10de"},
    {"BossInfinichick::local_onHit", "_842e2d88"},
    {"BossInfinichick::local_destroy", "_a4719b3c"},
    {"BossInfinichickA", "_987e7377"},
    {"BossInfinichickA::local_construct", "_1af0b19f"},
    {"BossInfinichickA::local_fire", "_0a309c52"},
    {"BossInfinichickA::local_onStateChange", "_343f43de"},
    {"BossInfinichickA::local_setAimAngle", "_dc7db345"},
    {"BossInfinichickB", "_987e7378"},
    {"BossInfinichickB::local_fire", "_f6727133"},
    {"BossInfinichickB::local_onStateChange", "_d786b19f"},
    {"BossSuperchick", "_ed737ba8"},
    {"BossSuperchick::local_construct", "_ecdcc210"},
    {"BossSuperchick::local_onHit", "_fd4527ba"},
    {"BossSuperchick::local_destroy", "_52ad57ee"},
    {"BossSuperchickA", "_9be2f0e9"},
    {"BossSuperchickA::local_construct", "_cac48911"},
    {"BossSuperchickA::local_fire", "_b86c5904"},
    {"BossSuperchickA::local_onStateChange", "_d0358450"},
    {"BossSuperchickB", "_9be2f0ea"},
    {"BossSuperchickB::local_construct", "_50213e52"},
    {"BossSuperchickB::local_fire", "_a4ae2de5"},
    {"BossSuperchickB::local_onStateChange", "_737cf211"},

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
    // The space crab: its tentacle segments, its tentacles and the boss.
    {"CrabSegment", "_309277cb"},
    {"CrabSegmentTentacle", "_d0e6ca1e"},
    {"CrabSegmentElectric", "_d0d27c62"},
    {"CrabSegmentLaunch", "_eb234626"},
    {"CrabSegment::local_construct", "_4960c073"},
    {"CrabSegment::local_setSwing", "_3cf668ae"},
    {"CrabSegmentTentacle::local_construct", "_19b6c506"},
    {"CrabSegmentElectric::local_construct", "_1e091c4a"},
    {"CrabSegmentElectric::local_fireSpark", "_0c0258cb"},
    {"CrabSegmentLaunch::local_construct", "_d531178e"},
    {"CrabSegmentLaunch::local_setCargo", "_123b32e3"},
    {"CrabSegmentLaunch::local_setTarget", "_df11a629"},
    {"CrabSegmentLaunch::local_launch", "_b8261550"},
    {"CrabSegmentLaunch::local_setForceLaunch", "_8f57345f"},
    {"CrabTentacle", "_3ff3ad08"},
    {"CrabTentacleLaser", "_d4877fbf"},
    {"CrabTentacleLaunch", "_6578b523"},
    {"CrabTentacleLaunchA", "_1d748f0c"},
    {"CrabTentacleLaunchB", "_cde49652"},
    {"CrabTentacleLaunchC", "_1e17da2f"},
    {"CrabTentacle::local_construct", "_559ec270"},
    {"CrabTentacle::local_configureSegment", "_069e63f0"},
    {"CrabTentacleLaser::local_construct", "_2458e467"},
    {"CrabTentacleLaunch::local_construct", "_a579e34b"},
    {"CrabTentacleLaunch::local_setState", "_c4d9b037"},
    {"CrabTentacleLaunch::local_onStateChange", "_5e216b8a"},
    {"BossCrab", "_5e022b2f"},
    {"BossCrabA", "_1e479150"},
    {"BossCrabB", "_1e479151"},
    {"BossCrabC", "_1e479152"},
    {"BossCrab::local_construct", "_9a564b57"},
    {"BossCrab::local_onHit", "_735ffc81"},
    {"BossCrab::local_destroy", "_13d5e375"},
    {"BossCrabA::local_construct", "_276f3b38"},
    {"BossCrabA::local_onStateChange", "_09aaf1f7"},
    {"BossCrabB::local_construct", "_accbf079"},
    {"BossCrabB::local_onStateChange", "_acf25fb8"},
    {"BossCrabC::local_construct", "_3228a5ba"},
    {"BossCrabC::local_onStateChange", "_5039cd79"},
    // The last planets' waves and the iron chef.
    {"WaveRollingBall", "_b9a2eb05"},
    {"WaveRollingBall::local_createWave", "_7414738f"},
    {"WaveOverlappingSquares", "_dd5e4a3e"},
    {"WaveOverlappingSquares::local_showTitle", "_b64f3d2f"},
    {"WaveOverlappingSquares::local_createWave", "_a54d44a8"},
    {"WaveThreeRingCircus", "_f0cd7624"},
    {"WaveThreeRingCircus::local_showTitle", "_42933e15"},
    {"WaveThreeRingCircus::local_createWave", "_0f487f4e"},
    {"BossIronChef", "_5e02012d"},
    {"BossIronChef::local_construct", "_59e036d5"},
    {"BossIronChef::local_onHit", "_74cf76ff"},
    {"BossIronChef::local_destroy", "_c052d773"},
    {"BossIronChefWithArms", "_1e42270e"},
    {"BossIronChefWithArms::local_construct", "_d8369676"},
    {"BossIronChefWithArms::local_fire", "_2611d889"},
    {"BossIronChefWithArms::local_onStateChange", "_3909bc35"},
    {"IronChefArm", "_ec70a106"},
    {"IronChefArm::local_construct", "_1f234bee"},
    {"IronChefArm::local_swingTo", "_e1814c2e"},
    {"IronChefArm::local_setHeldFood", "_8ba58b43"},
    {"IronChefArm::local_setTarget", "_08b1a289"},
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
    // Planets six to eight: Morrak and supernova waves, the Morrak mothership, the egg city and the apple core.
    {"WaveMorraks", "_896d490f"},
    {"WaveMorraks::local_createWave", "_1d6f91d9"},
    {"WaveMorrakFlyby", "_9f0832a2"},
    {"WaveMorrakFlyby::local_showTitle", "_fea60993"},
    {"WaveMorrakFlyby::local_createWave", "_280ccb8c"},
    {"WaveMorrakCrossing", "_b0c24284"},
    {"WaveMorrakCrossing::local_showTitle", "_03c63275"},
    {"WaveMorrakCrossing::local_createWave", "_b868cfae"},
    {"WaveSupernova", "_f6391796"},
    {"WaveSupernova::local_showTitle", "_9a19a407"},
    {"WaveSupernova::local_createWave", "_0f1d5a80"},
    {"BossMorrak", "_31cd6559"},
    {"BossMorrak::local_construct", "_3038e601"},
    {"BossMorrak::local_setParts", "_ca182958"},
    {"BossMorrak::local_destroy", "_781dcb9f"},
    {"BossMorrak::local_fire", "_eb445bf4"},
    {"BossEggCity", "_4f192cc3"},
    {"BossEggCity::local_construct", "_28a80b6b"},
    {"BossEggCity::local_fire", "_19d5699e"},
    {"BossEggCity::local_onHit", "_55fba695"},
    {"BossEggCity::local_destroy", "_78d08e89"},
    {"BossEggCity::local_onStateChange", "_9e66a3aa"},
    {"BossAppleCore", "_0a8269f2"},
    {"BossAppleCore::local_construct", "_9c71185a"},
    {"BossAppleCore::local_destroy", "_63c393b8"},
    {"BossAppleCore::local_fire", "_a4d504ed"},
};

// A row is a call row exactly when its description contains "::". For example,
// "WaveSpiral::local_createWave" is a call row and "WaveSpiral" a class row.
bool isCall(std::string_view what) { return what.find("::") != std::string_view::npos; }

// Walks every row once and branches on isCall. An ASSERT failing inside the loop returns from the
// whole test body, so rows after a missing class or call go unchecked in that run.
TEST(RegisteredNames, EveryNameGivenIsTheClassesRegisteredName)
{
    // The singleton holds whatever classes the linked game code registered. This test registers
    // nothing itself and can only find what is already there.
    const RuntimeClassManager& registry = RuntimeClassManager::getInstance();
    // The range-for reads the array's length at compile time, so a new row is checked without any
    // change here.
    for (const RegisteredName& row : REGISTERED_NAMES) {
        // The loop body is shared by every row, so this tags each failure below with its row, e.g.
        // "WaveSector _90c85843".
        SCOPED_TRACE(std::string(row.what) + " " + row.name);
        if (isCall(row.what)) {
            // A view over the literal, so substr below takes the class part without copying. For
            // "BossChick::local_onHit" it yields "BossChick".
            std::string_view what(row.what);
            // The method's owning class must exist under its code name. This is an EXPECT, so a
            // missing owner is reported but the call's own checks still run.
            EXPECT_NE(registry.findByCodeName(what.substr(0, what.find("::"))), nullptr)
                << "the call's class is not registered";
            // Call classes are looked up by registered name rather than code name, because the row
            // gives no code name for them.
            const RuntimeClassRecord* call = registry.findByName(row.name);
            // ASSERT rather than EXPECT, because the next two lines dereference call. A null here
            // ends the test.
            ASSERT_NE(call, nullptr) << "no remote-call class is registered under this name";
            // The record must derive from the RPC base record, so an ordinary class that carries
            // this name still fails.
            EXPECT_TRUE(call->isKindOf(&RPC::classRecord));
            // The record must also have a factory. A record that can be found by name but not
            // instantiated is rejected.
            EXPECT_TRUE(call->hasFactory());
        } else {
            // Class rows go the other way round: look the record up by code name, then compare the
            // name stored in it.
            const RuntimeClassRecord* kind = registry.findByCodeName(row.what);
            // ASSERT because kind is dereferenced on the next two lines.
            ASSERT_NE(kind, nullptr) << "the class is not registered";
            // EXPECT_STREQ compares the text, not the pointer, so an equal name stored at another
            // address passes.
            EXPECT_STREQ(kind->name, row.name);
            // The stored id must equal computeId of the expected name. A record with the right
            // name but an id set some other way still fails.
            EXPECT_EQ(kind->id, RuntimeClassRecord::computeId(row.name));
        }
    }
}

// Compares each unordered pair of rows once, since b starts after a. n rows therefore take
// n(n-1)/2 comparisons of both fields, and the count grows quadratically as families are added.
TEST(RegisteredNames, NoNameIsGivenTwice)
{
    // std::size counts the rows of the array, so both loops follow the table as it grows.
    for (size_t a = 0; a < std::size(REGISTERED_NAMES); ++a)
        for (size_t b = a + 1; b < std::size(REGISTERED_NAMES); ++b) {
            // Names are compared by content, so two separate literals with equal text are caught.
            // The failure message shows the first row's description.
            EXPECT_STRNE(REGISTERED_NAMES[a].name, REGISTERED_NAMES[b].name) << REGISTERED_NAMES[a].what;
            // Also rejects a repeated description. Otherwise the same class or call could be
            // checked twice against two different names.
            EXPECT_STRNE(REGISTERED_NAMES[a].what, REGISTERED_NAMES[b].what);
        }
}

}
