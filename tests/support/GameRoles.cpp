/*
 * Gives the server and client roles matching game roots, controllers and player lists under fixed
 * object ids 1 to 3, plus helpers that create twin objects on both roles and keep them in step.
 * Each helper that switches roles with use() finishes with the server current. State travels
 * either through a packet that one role writes with netCopy and the other reads back, or through
 * the server's remote calls delivered by toClient.
 */
#include "support/GameRoles.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "game/CollisionVolume.h"
#include "game/GameController.h"
#include "game/GameObject.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include <gtest/gtest.h>

void GameRoles::SetUp()
{
    RoleFixture::SetUp();
    for (auto [role, side] : {std::pair{server.get(), &onServer}, std::pair{client.get(), &onClient}}) {
        use(*role);
        side->root = make<MyRootObject>(role, 1);
        side->controller = make<GameController>(role, 2);
        side->controller->zoom = 1.0f;
        side->root->gameController = side->controller;
        side->root->playerInfoList = make<QelBase>(role, 3);
        side->root->addChild(side->controller);
        side->root->addChild(side->root->playerInfoList);
    }
    // Data the server queued during set-up is dropped, and both roles number new objects from 10,
    // so later objects do not collide with ids 1 to 3.
    server->outgoingPacket.clear();
    server->nextObjectUID = 10;
    client->nextObjectUID = 10;
    use(*server);
}

void GameRoles::copyToClient(QelBase* fromServer, QelBase* toClient)
{
    Packet packet(Packet::PACKET_NETWORK, -1);
    use(*server);
    fromServer->netCopy(&packet);
    // The same packet is rewound and read by the client's twin; no error and no bytes left over
    // show that both netCopy sides agree on the format.
    packet.rewindToRead();
    use(*client);
    toClient->netCopy(&packet);
    EXPECT_FALSE(packet.hasError()) << packet.getError();
    EXPECT_EQ(packet.remaining(), 0);
    use(*server);
}

std::pair<CollisionVolume*, CollisionVolume*> GameRoles::attachVolume(std::pair<GameObject*, GameObject*> owner,
                                                                      float x, float y, float radius)
{
    auto volume = twins<CollisionVolume>();
    use(*server);
    // The attach is called on the server's twin, and toClient then delivers the server's remote
    // calls to the client.
    volume.first->rpc_local_attach(owner.first, x, y, 0.0f, radius);
    toClient();
    use(*server);
    // The volumes are added to the owners' containers by hand on both sides, after delivery.
    owner.first->collisionVolumes.addChild(volume.first);
    owner.second->collisionVolumes.addChild(volume.second);
    return volume;
}

std::pair<PlayerInfo*, PlayerInfo*> GameRoles::addPlayer(uint32_t peerId, int playerID)
{
    auto player = twins<PlayerInfo>();
    // The records go into both player lists before the construct call is made and delivered.
    onServer.root->playerInfoList->addChild(player.first);
    onClient.root->playerInfoList->addChild(player.second);
    use(*server);
    player.first->rpc_local_construct(peerId, playerID, "Pilot");
    toClient();
    use(*server);
    return player;
}

// Only the engine's frame counter moves; no tick or network service runs.
void GameRoles::nextFrame() { ++qel->frameCount; }
