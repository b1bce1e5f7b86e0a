/*
 * Tests the root object's player finders, its seeded random player pick, the id it offers a new
 * player, and its network copy, on the server and client twins from GameRoles. addPlayer returns a
 * server/client pair of records, so a finder on either side can be checked against the record it
 * should return. The finders' fatal checks depend on which role is active, so tests call use()
 * before any role-specific call.
 */
#include "app/Global.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "game/GameController.h"
#include "game/GameGlobal.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "support/GameRoles.h"
#include <gtest/gtest.h>
#include <tuple>

namespace {

class MyRootObjectTest : public GameRoles {};

}

TEST_F(MyRootObjectTest, FindersSeeRealPlayersAndSkipTheDummy)
{
    MyRootObject& root = *onServer.root;
    EXPECT_EQ(root.countPlayers(), 0);
    EXPECT_EQ(root.findRandomPlayerInfo_local(), nullptr);
    // The dummy peer's record can be found by its peer id but is not counted as a player.
    auto dummy = addPlayer(MyRootObject::DUMMY_PEER_ID, 0);
    EXPECT_EQ(root.countPlayers(), 0);
    auto first = addPlayer(21, 1);
    auto second = addPlayer(22, 2);
    EXPECT_EQ(root.countPlayers(), 2);
    EXPECT_EQ(root.findPlayerInfo(22), second.first);
    EXPECT_EQ(root.findPlayerInfo(23), nullptr);
    EXPECT_EQ(root.findPlayerInfo(MyRootObject::DUMMY_PEER_ID), dummy.first);

    // With hostUID 21, the client's root must return its own copy of the player with peer 21.
    client->hostUID = 21;
    use(*client);
    EXPECT_EQ(onClient.root->findLocalPlayerInfo(), first.second);
    use(*server);
    // Both finders must stop the process here. The local finder only works on a client, and the
    // Vade finder needs exactly one player while two exist.
    EXPECT_EXIT(root.findLocalPlayerInfo(), ::testing::ExitedWithCode(255), "THEROLE->isClient\\(\\)");
    EXPECT_EXIT(root.findVadePlayerInfo(), ::testing::ExitedWithCode(255), "countPlayers\\(\\)==1");
}

TEST_F(MyRootObjectTest, ARandomPlayerIsTheSameOnEveryMachine)
{
    for (uint32_t peer = 1; peer <= 4; ++peer)
        addPlayer(peer, static_cast<int>(peer));
    // Both roles get the same seed, so on each of the eight draws the two sides must pick the same
    // peer.
    server->random.seed(77);
    client->random.seed(77);
    for (int draw = 0; draw < 8; ++draw) {
        uint32_t picked[2];
        for (auto [role, side, slot] : {std::tuple{server.get(), &onServer, 0}, std::tuple{client.get(), &onClient, 1}}) {
            use(*role);
            // Raising both flags makes the pick run as a call that executes everywhere. Lowering
            // them right after keeps later code on this role from running that way.
            role->bExecutesOnServer = role->bExecutesOnClient = true;
            picked[slot] = side->root->findRandomPlayerInfo()->peerId;
            role->bExecutesOnServer = role->bExecutesOnClient = false;
        }
        EXPECT_EQ(picked[0], picked[1]) << "draw " << draw;
    }
}

TEST_F(MyRootObjectTest, PlayersGetTheLowestFreeIdAndTheFirstOneTheBoughtColour)
{
    // The offered id reads the current profile's unlock flags through the global, so a GameGlobal
    // is installed here and deleted at the end.
    global = new GameGlobal;
    int32_t* enabled = global->profileManager.current().unlockEnabled;
    struct Case {
        int colour; // the unlockable set, or -1
        int id;
    };
    const Case cases[] = {{-1, 0},
                          {GameController::UNLOCKABLESPACESHIPCOLORGREEN, 1},
                          {GameController::UNLOCKABLESPACESHIPCOLORORANGE, 2},
                          {GameController::UNLOCKABLESPACESHIPCOLORBLUE, 3}};
    for (const Case& c : cases) {
        // Each case clears every unlock and turns on at most one colour. With none the id is 0,
        // and green, orange and blue give 1, 2 and 3.
        std::fill(enabled, enabled + GameController::UNLOCKABLES, 0);
        if (c.colour >= 0)
            enabled[c.colour] = 1;
        EXPECT_EQ(onServer.root->getAvailablePlayerID(), c.id) << c.colour;
    }
    enabled[GameController::UNLOCKABLESPACESHIPCOLORORANGE] = 1;
    addPlayer(1, 0);
    addPlayer(2, 2);
    // Orange is unlocked and ids 0 and 2 are taken, yet 1 comes back because it is the lowest free
    // id.
    EXPECT_EQ(onServer.root->getAvailablePlayerID(), 1) << "the colour chooses only the first player's id";
    addPlayer(3, 1);
    EXPECT_EQ(onServer.root->getAvailablePlayerID(), 3);
    delete global;
    global = nullptr;
}

TEST_F(MyRootObjectTest, ACopyCarriesTheControllerThePlayersAndTheNextObjectId)
{
    // The client root loses its controller link, its player list and its controller child, so only
    // the copy can restore all three.
    onClient.root->gameController = nullptr;
    onClient.root->playerInfoList = nullptr;
    onClient.root->removeChild(onClient.controller);
    // The counters start at 345 and 2, so a client value of 345 afterwards shows the next object
    // id travelled with the copy.
    server->nextObjectUID = 345;
    client->nextObjectUID = 2;
    copyToClient(onServer.root, onClient.root);
    EXPECT_EQ(onClient.root->gameController, onClient.controller);
    EXPECT_EQ(onClient.controller->parent, onClient.root);
    EXPECT_NE(onClient.root->playerInfoList, nullptr);
    EXPECT_EQ(client->nextObjectUID, 345);
}

// A hostile server's copy cannot make the client hand out the root's id or
// the invalid id 0: the copy is refused and the next spawn keeps a real id.
TEST_F(MyRootObjectTest, ACopyWithAnImpossibleNextObjectIdIsRefused)
{
    // Each bad value goes through a full write on the server and read on the client. The read must
    // flag an error and leave the client's counter at 50.
    for (int bad : {0, 1}) {
        SCOPED_TRACE(bad);
        server->nextObjectUID = bad;
        client->nextObjectUID = 50;
        Packet packet(Packet::PACKET_NETWORK, -1);
        use(*server);
        onServer.root->netCopy(&packet);
        packet.rewindToRead();
        use(*client);
        onClient.root->netCopy(&packet);
        EXPECT_TRUE(packet.hasError());
        EXPECT_EQ(client->nextObjectUID, 50);
    }
    // Had it taken the value, the next spawn would name id 0.
    client->nextObjectUID = 0;
    // This builds a spawn command for a QelBase under id 0. The client must reject it and register
    // no object at 0.
    Packet spawn(Packet::PACKET_NETWORK, -1);
    server->writeCommand(&spawn, NetRole::CMD_SPAWNOBJ);
    const RuntimeClassRecord* kind = &QelBase::classRecord;
    spawn.doClassID(kind, QelBase::classRecord);
    int zero = 0;
    spawn.doUInt(zero);
    spawn.rewindToRead();
    use(*client);
    client->processPacket(&spawn);
    EXPECT_TRUE(client->bMessageRejected);
    EXPECT_EQ(client->findObject(0), nullptr);
    use(*server);
}
