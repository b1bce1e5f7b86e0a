/*
 * Registers MissileControl and its two remote calls. On the server, tick turns a missile press
 * into one fewer missile for the owner, followed by a launch call that carries the ship's position
 * and heading.
 */
#include "game/MissileControl.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "game/PlayerInfo.h"
#include "player/PlayerObject.h"

const RuntimeClassRecord MissileControl::classRecord =
    registeredClassById<MissileControl, GameObject, gameclassid::MISSILECONTROL>("MissileControl");

struct RpcMissileControlSetOwner
    : RemoteCall<gameclassid::MISSILECONTROL_SETOWNER, &MissileControl::local_setOwner, RPC::RPC_LOCAL> {};
struct RpcMissileControlLaunch : RemoteCall<gameclassid::MISSILECONTROL_LAUNCH, &MissileControl::launch, RPC::RPC_LOCAL> {};

const RuntimeClassRecord* MissileControl::getClass() const { return &classRecord; }

void MissileControl::tick(double time, double dt)
{
    GameObject::tick(time, dt);
    NetRole* role = theRole();
    // Clients only run the base tick. The missile count and the launch are decided by the server
    // alone.
    if (!role || !role->isServer())
        return;
    ServerScope server;
    PlayerInfo* player = getPlayerOwner();
    auto* ship = static_cast<PlayerObject*>(player->ship.get());
    // The press, the playing state and a positive count must all hold. For example, with 0
    // missiles a press does nothing.
    if (!ship || !ship->isPlaying(false) || !ship->isMissilePressed() || player->missiles.get() <= 0)
        return;
    // The count drops before the launch is sent. With 1 missile, the count becomes 0 and the next
    // press fails the <= 0 test.
    player->rpc_local_setMissiles(player->missiles.get() - 1);
    rpc_launch(ship->position.x, ship->position.y, ship->position.z, ship->heading);
}

// The local call only forwards the owner to rpc_local_setPlayerOwner.
void MissileControl::local_setOwner(PlayerInfo* owner) { rpc_local_setPlayerOwner(owner); }

void MissileControl::rpc_local_setOwner(PlayerInfo* owner) { RpcMissileControlSetOwner::send(this, owner); }

void MissileControl::rpc_launch(float x, float y, float z, float angle)
{
    RpcMissileControlLaunch::send(this, x, y, z, angle);
}
