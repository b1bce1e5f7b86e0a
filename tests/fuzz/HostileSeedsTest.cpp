// The hostile messages of the session tests as inputs of the role-message
// fuzz targets: each names the objects of the fresh session that every input
// meets. Replayed here; with KRT_WRITE_HOSTILE_SEEDS set they are also written
// into the targets' corpora, from which the fuzzers start.
#include "effects/OverlayPause.h"
#include "enemies/EggShell.h"
#include "enemies/Enemy.h"
#include "game/GameObject.h"
#include "engine/NetRole.h"
#include "engine/QelBase.h"
#include "engine/TreeLimits.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "player/BulletTaper.h"
#include "player/PlayerObject.h"
#include "player/Weapon.h"
#include "game/MissileLauncher.h"
#include "support/ForgedMessage.h"
#include "support/GeneratedArchive.h"
#include "support/TestPaths.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

// Role-message targets and session helpers defined with the fuzz targets. Each test releases the
// net world once, after all of its seeds.
int fuzzRoleMessage(const uint8_t* data, size_t size);
int fuzzGameRoleMessage(const uint8_t* data, size_t size);
void releaseNetFuzzWorld();
NetRole* netFuzzTestClient();
NetRole* netFuzzGameClient();
NetRole* netFuzzGameClientAtBoss(int boss);
// Game tests point this at the archive loader before their first client and set it back to null at
// the end.
extern void (*netFuzzLoadResources)();

namespace {

// Method ids named by the forged calls. ROOT is the object id that ADD_CHILD and NET_DELETE are
// sent to as the root.
constexpr uint32_t ADD_CHILD = 0x02468b57;
constexpr uint32_t DELETE_CHILDREN = 0xae3f6255;
constexpr uint32_t NET_DELETE = 0x4472ef3a;
constexpr uint32_t NET_POST_REPLICATE = 0x67719ab0;
constexpr int ROOT = 1;

// The name labels failures and forms the corpus file name. The builder receives the live client,
// so the ids it uses match that client's session.
struct Seed {
    const char* name;
    std::function<ForgedMessage(NetRole& client)> message;
};

// Byte 0 says: from the server to the client.
void replayAndKeep(const char* corpus, const Seed& seed, NetRole* (*client)(), int (*target)(const uint8_t*, size_t))
{
    // The client is fetched first because the seed reads its next free id and its existing
    // objects.
    NetRole* receiver = client();
    ASSERT_NE(receiver, nullptr);
    std::vector<uint8_t> bytes = {0};
    std::vector<uint8_t> message = seed.message(*receiver).bytes();
    bytes.insert(bytes.end(), message.begin(), message.end());
    // Files are written only when the seed-writing variable is set, and a rerun overwrites the
    // same file.
    if (std::getenv("KRT_WRITE_HOSTILE_SEEDS")) {
        auto path = std::filesystem::path(krtSourceDir()) / "tests/fuzz/corpus" / corpus / (std::string("hostile-") + seed.name);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }
    // The target returns 0 for an input it has finished with, whatever the client did with it.
    EXPECT_EQ(target(bytes.data(), bytes.size()), 0) << seed.name;
}

// Spawns links objects with consecutive ids, hangs the first under under and each later one under
// the one before. For example, first 50, links 3, under 1: 50 goes under 1, 51 under 50 and 52
// under 51.
ForgedMessage chain(int first, int links, int under)
{
    ForgedMessage m;
    for (int i = 0; i < links; ++i)
        m.spawn(QelBase::classRecord, first + i);
    m.call(ADD_CHILD, under).object(first);
    for (int i = 1; i < links; ++i)
        m.call(ADD_CHILD, first + i - 1).object(first + i);
    return m;
}

// The casts rely on the client's root being a MyRootObject and on a player record existing for the
// client's own host id.
MyRootObject& rootOf(NetRole& client) { return *static_cast<MyRootObject*>(client.root); }
PlayerObject& shipOf(NetRole& client)
{
    return *static_cast<PlayerObject*>(rootOf(client).findPlayerInfo(client.hostUID)->ship.get());
}

}

TEST(FuzzCorpus, HostileRoleMessagesReplayThroughTheirTarget)
{
    const Seed seeds[] = {
        {"deep-chain", [](NetRole& c) { return chain(c.nextObjectUID, treelimits::MAX_TREE_DEPTH + 16, ROOT); }},
    };
    for (const Seed& seed : seeds)
        replayAndKeep("role_message", seed, netFuzzTestClient, fuzzRoleMessage);
    releaseNetFuzzWorld();
}

TEST(FuzzCorpus, HostileGameMessagesReplayThroughTheirTarget)
{
    // The game target needs the generated data archive, so the test is skipped without it.
    if (!std::filesystem::exists(GeneratedArchive::path()))
        GTEST_SKIP() << "no generated data archive";
    netFuzzLoadResources = &GeneratedArchive::startGlobalWithSounds;
    const Seed seeds[] = {
        {"weapon-under-deleted-spawn",
         [](NetRole& c) {
             int spawned = c.nextObjectUID;
             ForgedMessage m;
             // A new record is placed under the ship's weapon and then deleted from the root.
             m.spawn(QelBase::classRecord, spawned).call(ADD_CHILD, spawned).object(shipOf(c).weapon->objectUID);
             m.call(NET_DELETE, ROOT).object(spawned);
             return m;
         }},
        {"launcher-children-deleted",
         [](NetRole& c) {
             int spawned = c.nextObjectUID;
             ForgedMessage m;
             m.spawn(QelBase::classRecord, spawned)
                 .call(ADD_CHILD, spawned)
                 .object(shipOf(c).missileLauncher->objectUID);
             // A new record is placed under the missile launcher, then told to delete its
             // children.
             m.call(DELETE_CHILDREN, spawned);
             return m;
         }},
        {"record-under-own-ship",
         [](NetRole& c) {
             ForgedMessage m;
             // The player's own record is moved under its own ship.
             m.call(ADD_CHILD, shipOf(c).objectUID).object(rootOf(c).findPlayerInfo(c.hostUID)->objectUID);
             return m;
         }},
        {"controller-deleted",
         [](NetRole& c) {
             ForgedMessage m;
             m.call(NET_DELETE, ROOT).object(rootOf(c).gameController->objectUID);
             return m;
         }},
        {"own-record-deleted",
         [](NetRole& c) {
             ForgedMessage m;
             m.call(NET_DELETE, ROOT).object(rootOf(c).findPlayerInfo(c.hostUID)->objectUID);
             return m;
         }},
        {"deep-chain",
         [](NetRole& c) {
             return chain(c.nextObjectUID, treelimits::MAX_TREE_DEPTH + 16, rootOf(c).gameController->objectUID);
         }},
        {"infinite-zoom",
         [](NetRole& c) {
             ForgedMessage m;
             // An infinite zoom is sent as a raw float, followed by a 16-bit float argument.
             m.call(gameclassid::GAMECONTROLLER_SETZOOM, rootOf(c).gameController->objectUID)
                 .rawFloat(std::numeric_limits<float>::infinity())
                 .f16(1.0f);
             return m;
         }},
        {"shells-hold-each-other", [](NetRole& c) {
             int a = c.nextObjectUID;
             int layer = rootOf(c).gameController->enemyLayer->objectUID;
             ForgedMessage m;
             m.spawn(EggShell::classRecord, a).spawn(EggShell::classRecord, a + 1);
             // Both shells go into the enemy layer, then each is set as the other's contents.
             m.call(ADD_CHILD, layer).object(a).call(ADD_CHILD, layer).object(a + 1);
             m.call(gameclassid::EGGSHELL_SETCONTENTS, a).object(a + 1);
             m.call(gameclassid::EGGSHELL_SETCONTENTS, a + 1).object(a);
             return m;
         }},
        {"controller-deleted-then-enemy",
         [](NetRole& c) {
             int e = c.nextObjectUID;
             ForgedMessage m;
             m.call(NET_DELETE, ROOT).object(rootOf(c).gameController->objectUID);
             // An enemy is built after the game controller has been deleted.
             m.spawn(Enemy::classRecord, e).call(gameclassid::ENEMY_CONSTRUCT, e);
             return m;
         }},
        {"beam-without-picture",
         [](NetRole& c) {
             int b = c.nextObjectUID;
             ForgedMessage m;
             // A beam is spawned and post-replicated with nothing else set up.
             m.spawn(BulletTaper::classRecord, b).call(NET_POST_REPLICATE, b);
             return m;
         }},
        {"page-in-a-layer", [](NetRole& c) {
             int page = c.nextObjectUID;
             ForgedMessage m;
             // A pause page is added into the front effect layer.
             m.spawn(OverlayPause::classRecord, page)
                 .call(ADD_CHILD, rootOf(c).gameController->frontEffectLayer->objectUID)
                 .object(page);
             return m;
         }},
    };
    for (const Seed& seed : seeds)
        replayAndKeep("game_message", seed, netFuzzGameClient, fuzzGameRoleMessage);
    releaseNetFuzzWorld();
    // Reset so that later tests do not load the archive.
    netFuzzLoadResources = nullptr;
}

// The state of every game object of a late boss wave (the bosses, their parts
// and shots), copied as the server sends it,
// as the first inputs of the game target's boss sessions (byte 0: 0xB8 with
// the boss in bits 1 and 2): the fuzzer starts from the bosses' own copies.
// The client takes its own state back and plays on.
TEST(FuzzCorpus, BossWaveCopiesReplayThroughTheGameTarget)
{
    if (!std::filesystem::exists(GeneratedArchive::path()))
        GTEST_SKIP() << "no generated data archive";
    netFuzzLoadResources = &GeneratedArchive::startGlobalWithSounds;
    // The size is checked before each copy is added, so a seed can exceed this by one object's
    // state.
    constexpr size_t MAX_SEED = 60000;
    const char* names[] = {"crab", "mother-hen", "egg-cannon"};
    for (int boss = 1; boss <= 3; ++boss) {
        SCOPED_TRACE(names[boss - 1]);
        NetRole* client = netFuzzGameClientAtBoss(boss);
        ASSERT_NE(client, nullptr);
        std::vector<int> ids;
        // Only game objects are copied. Sorting the ids makes the bytes the same on every run.
        for (const auto& [id, object] : client->objectMap)
            if (object->getClass()->isKindOf(&GameObject::classRecord))
                ids.push_back(id);
        std::sort(ids.begin(), ids.end());
        ASSERT_FALSE(ids.empty()) << "the wave has its objects";
        ForgedMessage m;
        for (int id : ids) {
            if (m.bytes().size() > MAX_SEED)
                break;
            m.copy(id).stateOf(*client, client->findObject(id));
        }
        // Boss 1, 2 and 3 give 0xBA, 0xBC and 0xBE.
        std::vector<uint8_t> bytes = {static_cast<uint8_t>(0xB8 | boss << 1)};
        std::vector<uint8_t> message = m.bytes();
        bytes.insert(bytes.end(), message.begin(), message.end());
        if (std::getenv("KRT_WRITE_HOSTILE_SEEDS")) {
            auto path = std::filesystem::path(krtSourceDir()) / "tests/fuzz/corpus/game_message" /
                        (std::string("boss-") + names[boss - 1]);
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                        static_cast<std::streamsize>(bytes.size()));
        }
        EXPECT_EQ(fuzzGameRoleMessage(bytes.data(), bytes.size()), 0);
        // QUIT_NONE means the client kept playing after taking its own state back.
        EXPECT_EQ(client->quitReason, NetRole::QUIT_NONE) << "the copies are the client's own";
    }
    releaseNetFuzzWorld();
    netFuzzLoadResources = nullptr;
}
