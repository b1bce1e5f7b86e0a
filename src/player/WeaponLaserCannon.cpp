/*
 * Runs the laser cannon, whose beams come from outlet children. Setting the power level deletes
 * the children. forEachPlacement then creates one outlet per placement in the level's OUTLETS row,
 * with the kind choosing the outlet class. On the server, fire calls the base fire, then
 * server_onFire on each child that has not been removed, then applies recoil. local_fire only
 * plays the sound.
 */
#include "player/WeaponLaserCannon.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/PlayerInfo.h"
#include "player/OutletLaser.h"
#include "player/OutletLaser2.h"
#include "player/OutletLaser3.h"
#include "player/OutletLaser4.h"
#include <numbers>
#include <vector>

const RuntimeClassRecord WeaponLaserCannon::classRecord =
    registeredClassById<WeaponLaserCannon, Weapon, gameclassid::WEAPONLASERCANNON>("WeaponLaserCannon");

using namespace gameclassid;
struct RpcWeaponLaserCannonFire : RemoteCall<WEAPONLASERCANNON_FIRE, &Weapon::fireAt<WeaponLaserCannon>, RPC::RPC_LOCAL> {};
struct RpcWeaponLaserCannonSetPowerLevel
    : RemoteCall<WEAPONLASERCANNON_SETPOWERLEVEL, &WeaponLaserCannon::local_setPowerLevel, RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Kinds 1 to 4 are OutletLaser to OutletLaser4; a pair is made right first.
const std::vector<Weapon::VolleyShot> OUTLETS[] = {
    {{1, 12, 0, 0, false}},                                                                  // 0
    {{2, 12, 0, 0, false}},                                                                  // 1
    {{3, 12, 0, 0, false}},                                                                  // 2
    {{4, 12, 0, 0, false}},                                                                  // 3
    {{1, 5, 10, PI / 128, true}, {4, 12, 0, 0, false}},                                      // 4
    {{2, 5, 10, PI / 128, true}, {4, 12, 0, 0, false}},                                      // 5
    {{3, 5, 10, PI / 128, true}, {4, 12, 0, 0, false}},                                      // 6
    {{4, 5, 10, PI / 128, true}, {4, 12, 0, 0, false}},                                      // 7
    {{1, -10, 20, PI / 64, true}, {4, 5, 10, PI / 128, true}, {4, 12, 0, 0, false}},         // 8
    {{2, -10, 20, PI / 64, true}, {4, 5, 10, PI / 128, true}, {4, 12, 0, 0, false}},         // 9
    {{3, -10, 20, PI / 64, true}, {4, 5, 10, PI / 128, true}, {4, 12, 0, 0, false}},         // 10 to 19
    {{4, -10, 20, PI / 64, true}, {4, 5, 10, PI / 128, true}, {4, 12, 0, 0, false}},         // 20 and above
};

// Any kind other than 2, 3 or 4, including 1, gives a plain OutletLaser.
OutletLaser* makeOutlet(int kind)
{
    switch (kind) {
    case 2:
        return new OutletLaser2;
    case 3:
        return new OutletLaser3;
    case 4:
        return new OutletLaser4;
    default:
        return new OutletLaser;
    }
}

}

const RuntimeClassRecord* WeaponLaserCannon::getClass() const { return &classRecord; }

WeaponLaserCannon::WeaponLaserCannon()
{
    weaponType = 2;
    repeatInterval = 0.35;
    energyCost = 0.175f;
}

void WeaponLaserCannon::local_setPowerLevel(int level)
{
    Weapon::local_setPowerLevel(level);
    // Old outlets go before the row is checked, so a negative row leaves the cannon with no
    // outlets.
    rpc_local_deleteChildren();
    int row = volleyRow(level);
    if (row < 0)
        return;
    auto* owner = static_cast<PlayerInfo*>(playerOwner.get());
    // Entries flagged as pairs become two outlets, made right first. Row 8 therefore makes five
    // outlets: a pair at PI/64, a pair at PI/128 and one centred kind-4 outlet.
    forEachPlacement(OUTLETS[row], [&](int kind, float forward, float left, float angle) {
        OutletLaser* outlet = makeOutlet(kind);
        // Registration with the role comes before attaching and replicating, the same order
        // WeaponBeam uses.
        theRole()->registerObject(outlet, 0);
        outlet->rpc_local_attach(owner, forward, left, 0.0f, angle);
        outlet->rpc_netPostReplicate();
        outlet->rpc_local_onLoaded();
        rpc_local_addChild(outlet);
    });
}

void WeaponLaserCannon::fire()
{
    Weapon::fire();
    // Each child is cast to OutletLaser without a class check. The children are expected to be
    // only the outlets made in local_setPowerLevel.
    for (BasicLink* node = firstChild; node; node = node->nextSibling)
        if (!node->bRemoved)
            static_cast<OutletLaser*>(node)->server_onFire();
    recoil(-8.0f, 4.0f);
}

// The angle is not used, because the beams fire from the outlets in fire and not here.
void WeaponLaserCannon::local_fire(float x, float y, float z, float)
{
    playFireSound("laserWeaponSound", x, y, z);
}
