#pragma once
#include "support/RoleFixture.h"
#include <utility>

class CollisionVolume;
class GameController;
class GameObject;
class MyRootObject;
class PlayerInfo;

// A server and a client role, each with a game root holding a game controller
// and a player list, as a session has them; the server is the current role
// after set-up. The controller's play field is the 800 x 600 screen at zoom 1.
class GameRoles : public RoleFixture {
protected:
    struct Side {
        MyRootObject* root = nullptr;
        GameController* controller = nullptr;
    };

    void SetUp() override;

    // The server's remote calls run on the client.
    int toClient() { return deliver(*server, *client); }
    // The object's copy state, written by the server and read by the client's twin.
    void copyToClient(QelBase* onServer, QelBase* onClient);
    // A volume attached to each twin, in the owner's container on both
    // machines, as replicated code makes one.
    std::pair<CollisionVolume*, CollisionVolume*> attachVolume(std::pair<GameObject*, GameObject*> owner, float x,
                                                               float y, float radius);
    // A player record on each side, in the player list, constructed on both.
    std::pair<PlayerInfo*, PlayerInfo*> addPlayer(uint32_t peerId, int playerID);
    // The engine's next frame.
    void nextFrame();

    Side onServer;
    Side onClient;
};
