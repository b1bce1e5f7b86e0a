/*
 * Registers MissileLauncher with a launch call id of its own and builds what a launch produces.
 * launch makes either a SuperMine or a SuperMissile, depending on the controller's unlock. It
 * registers the weapon, constructs it with the owner and position, runs its post-replicate and
 * loaded steps, and adds it to the player bullet layer when one exists. Only the missile plays the
 * launch sound, at the launch point.
 */
#include "game/MissileLauncher.h"
#include "engine/NetRole.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ResourceManager.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/PlayerInfo.h"
#include "game/SuperMine.h"
#include "game/SuperMissile.h"
#include "render/Sound.h"

const RuntimeClassRecord MissileLauncher::classRecord =
    registeredClassById<MissileLauncher, MissileControl, gameclassid::MISSILELAUNCHER>("MissileLauncher");

const RuntimeClassRecord* MissileLauncher::getClass() const { return &classRecord; }

namespace {
// The id of "MissileLauncher::launch".
constexpr uint32_t MISSILELAUNCHER_LAUNCH = 0x852543d7;
}

// The launcher's own launch call: every machine knows it, though launches
// travel as the control's call.
struct RpcMissileLauncherLaunch : RemoteCall<MISSILELAUNCHER_LAUNCH, &MissileLauncher::launch, RPC::RPC_LOCAL> {};

// The angle is not used; the weapon is built from the owner and position alone.
void MissileLauncher::launch(float x, float y, float z, float)
{
    GameController* gc = GameController::current();
    auto* owner = static_cast<PlayerInfo*>(playerOwner.get());
    // Without a current controller the launch always makes a missile.
    bool bMine = gc && gc->unlocks[GameController::UNLOCKABLEALTERNATIVESUPER];
    GameObject* weapon = nullptr;
    if (bMine) {
        auto* mine = new SuperMine;
        theRole()->registerObject(mine, 0);
        mine->rpc_local_construct(owner, x, y, z);
        weapon = mine;
    } else {
        auto* missile = new SuperMissile;
        theRole()->registerObject(missile, 0);
        missile->rpc_local_construct(owner, x, y, z);
        weapon = missile;
    }
    // The steps follow the order used for other new tree objects: register, construct,
    // post-replicate, loaded, then add to a parent.
    weapon->rpc_netPostReplicate();
    weapon->rpc_local_onLoaded();
    // Without a controller or bullet layer the weapon is still registered and constructed, but it
    // is added to no parent.
    if (gc && gc->playerBulletLayer)
        gc->playerBulletLayer->rpc_local_addChild(weapon);
    // The sound is looked up by name each launch; the mine launch is silent.
    if (!bMine)
        clientPlaySoundAt(static_cast<Sound*>(qel->pResourceManager->find("missileLaunch", false)), x, y, z, 0.0f,
                          0.25f);
}
