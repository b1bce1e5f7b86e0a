/*
 * Drops a mine that runs on every machine through remote calls. Construction sets the owner and
 * position, counts a missile use, and on clients adds an energy-pull effect and a sound. Only the
 * server runs the fuse. When the fuse ends, it sends the detonation to every machine and then
 * removes the mine. Detonation reuses the missile's blast with this file's ring colour and no
 * explosion burst.
 */
#include "game/SuperMine.h"
#include "app/Global.h"
#include "effects/EnergyPull.h"
#include "engine/ClientScope.h"
#include "engine/NetRole.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ResourceManager.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/PlayerInfo.h"
#include "game/SuperMissile.h"
#include "render/Sound.h"

const RuntimeClassRecord SuperMine::classRecord = registeredClassById<SuperMine, GameObject, gameclassid::SUPERMINE>("SuperMine");

struct RpcSuperMineConstruct : RemoteCall<gameclassid::SUPERMINE_CONSTRUCT, &SuperMine::local_construct, RPC::RPC_LOCAL> {};
struct RpcSuperMineDetonate : RemoteCall<gameclassid::SUPERMINE_DETONATE, &SuperMine::local_detonate, RPC::RPC_LOCAL> {};

namespace {
constexpr UColor RING_COLOUR = 0xFF00C0FF;
}

const RuntimeClassRecord* SuperMine::getClass() const { return &classRecord; }

void SuperMine::local_construct(PlayerInfo* owner, float x, float y, float z)
{
    rpc_local_setPlayerOwner(owner);
    setPosition(x, y, z);
    updateVisual();
    if (GameController* gc = GameController::current())
        gc->waveStats.missilesUsed.add(1);
    ClientScope client;
    // The server and headless machines stop here, before any visuals or sound.
    if (!client.isActive() || !global)
        return;
    // The energy pull becomes a child, so the mine's own tick drives it and removing the mine
    // removes it.
    addChild(new EnergyPull(x, y, z, 6.0, 2.0f, 1.0, 0));
    clientPlaySoundAt(static_cast<Sound*>(qel->pResourceManager->find("superMine", false)), x, y, z, 0.0f, 0.0f);
}

void SuperMine::tick(double time, double dt)
{
    NetRole* role = theRole();
    // Checking bRemoved stops a second detonation in a later tick before the removal completes.
    if (role && role->isServer() && !bRemoved) {
        ServerScope server;
        fuseTime -= dt;
        if (fuseTime <= 0.0) {
            // The detonation call goes out before remove, so clients still hold the mine when its
            // blast arrives.
            rpc_local_detonate();
            remove();
        }
    }
    GameObject::tick(time, dt);
}

void SuperMine::local_detonate() { SuperMissile::blast(this, RING_COLOUR, false); }

void SuperMine::rpc_local_construct(PlayerInfo* owner, float x, float y, float z)
{
    RpcSuperMineConstruct::send(this, owner, x, y, z);
}

void SuperMine::rpc_local_detonate() { RpcSuperMineDetonate::send(this); }
