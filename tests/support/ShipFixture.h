#pragma once
#include "game/GameController.h"
#include "game/GameObject.h"
#include "support/GameRoles.h"
#include <memory>
#include <utility>
#include <vector>

class Context;
class PlayerObject;

// A stand-in enemy: it records the damage it takes and can die of it.
class TargetDummy : public GameObject {
public:
    int damage(GameObject* attacker, int amount, int damageKinds, float x, float y, float z,
               CollisionVolume* hitVolume) override;

    struct Hit {
        int amount;
        int kinds;
        float x;
        float y;
        float z;
    };
    std::vector<Hit> hits;
    // The first hit kills it: it is flagged removed.
    bool bDiesOnHit = false;
};

// A game session's two roles with the generated art, both controllers with
// their draw layers and the 800 x 600 play field at zoom 1, and one player
// whose ship the player record made on both machines. Frames tick the server's
// layers, deliver its calls and tick the client's.
class ShipFixture : public GameRoles {
protected:
    void SetUp() override;
    void TearDown() override;
    void afterRolesReleased() override;

    // One frame of dt on both machines; the server is current afterwards.
    void frame(double dt);
    void frames(int count, double dt);
    // The server's record of the fire button: held now, pressed when it went
    // down in this frame.
    void setFire(bool bHeld);
    void setMissile(bool bPressed);
    // Lets the ship enter and play, spawn shield gone.
    void untilPlaying();
    // An enemy with one volume of that radius at (x, y), on both machines and
    // in both enemy lists.
    std::pair<TargetDummy*, TargetDummy*> addEnemy(float x, float y, float radius);
    // The server's next id becomes the client's, so that objects made inside
    // replicated calls get the same id on both.
    void syncIds();
    // The same object on both machines under one id, in the same layer of
    // each controller, which owns it: frames may end it. Ids are synced after.
    template <class T> std::pair<T*, T*> placed(TypedPointer<QelBase> GameController::*layer)
    {
        auto* onServerObject = new T;
        server->registerObject(onServerObject, 0);
        server->outgoingPacket.clear();
        auto* onClientObject = new T;
        client->registerObject(onClientObject, onServerObject->objectUID);
        (onServer.controller->*layer)->addChild(onServerObject);
        (onClient.controller->*layer)->addChild(onClientObject);
        syncIds();
        return {onServerObject, onClientObject};
    }
    // A hit on the object's first volume, run on every machine as a bullet's
    // hit is: sent by the server, delivered with the next frame.
    static void hitEverywhere(GameObject* target, GameObject* attacker, int amount, int kinds, float x, float y);
    // The children of a layer of the side's controller.
    static std::vector<QelBase*> childrenOf(QelBase* layer);

    std::pair<PlayerInfo*, PlayerInfo*> player;
    std::pair<PlayerObject*, PlayerObject*> ship;
    double now = 0.0;

private:
    void makeLayers(Side& side);
    std::vector<std::unique_ptr<QelBase>> worlds;
    std::vector<std::pair<TargetDummy*, TargetDummy*>> enemies;
    std::unique_ptr<Context> view;
};
