/*
 * Fires the neutron gun. Each local fire call takes the row for the power level from VOLLEYS and
 * hands fireVolley that row along with two callbacks: makePellet turns a kind into a pellet class,
 * and launchPellet launches it. Recoil and the fire sound follow every call. Every entry's angle
 * is 0, so pellets in a volley fly parallel.
 */
#include "player/WeaponNeutronGun.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "player/BulletNeutron.h"
#include "player/BulletNeutron2.h"
#include "player/BulletNeutron3.h"
#include <vector>

const RuntimeClassRecord WeaponNeutronGun::classRecord =
    registeredClassById<WeaponNeutronGun, Weapon, gameclassid::WEAPONNEUTRONGUN>("WeaponNeutronGun");

struct RpcWeaponNeutronGunFire
    : RemoteCall<gameclassid::WEAPONNEUTRONGUN_FIRE, &Weapon::fireAt<WeaponNeutronGun>, RPC::RPC_LOCAL> {};

namespace {

// Kinds 1 to 3 are the pellet sizes; by volley row (see volleyRow).
const std::vector<Weapon::VolleyShot> VOLLEYS[] = {
    {{1, 0, 0, 0, false}},                                                        // 0
    {{2, 0, 0, 0, false}},                                                        // 1
    {{1, -5, 10, 0, true}},                                                       // 2
    {{2, 0, 0, 0, false}, {1, -5, 14, 0, true}},                                  // 3
    {{1, 0, 0, 0, false}, {2, -5, 14, 0, true}},                                  // 4
    {{2, 0, 0, 0, false}, {2, -5, 14, 0, true}},                                  // 5
    {{3, 0, 0, 0, false}, {2, -5, 14, 0, true}},                                  // 6
    {{2, 0, 0, 0, false}, {3, -5, 14, 0, true}},                                  // 7
    {{3, 5, 0, 0, false}, {2, -5, 14, 0, true}, {1, -10, 24, 0, true}},           // 8
    {{3, 5, 0, 0, false}, {2, -5, 14, 0, true}, {2, -10, 24, 0, true}},           // 9
    {{3, 5, 0, 0, false}, {3, -5, 14, 0, true}, {2, -10, 24, 0, true}},           // 10 to 19
    {{3, 5, 0, 0, false}, {3, -5, 14, 0, true}, {3, -10, 26, 0, true}},           // 20 and above
};

// Any kind other than 2 or 3, including 1, gives the base BulletNeutron.
Bullet* makePellet(int kind)
{
    switch (kind) {
    case 2:
        return new BulletNeutron2;
    case 3:
        return new BulletNeutron3;
    default:
        return new BulletNeutron;
    }
}

void launchPellet(Bullet* pellet, PlayerInfo* owner, float x, float y, float z, float angle)
{
    // fireVolley gives this each pellet made by makePellet, together with the owner and the
    // placement's position and angle.
    static_cast<BulletNeutron*>(pellet)->rpc_local_launch(owner, x, y, z, angle);
}

}

const RuntimeClassRecord* WeaponNeutronGun::getClass() const { return &classRecord; }

WeaponNeutronGun::WeaponNeutronGun()
{
    weaponType = 1;
    repeatInterval = 0.35;
    energyCost = 0.15f;
}

void WeaponNeutronGun::local_fire(float x, float y, float z, float angle)
{
    // At level 8, row 8 fires five pellets: a centred kind-3 pellet, a kind-2 pair and a kind-1
    // pair. A negative row fires nothing but still recoils and plays the sound.
    int row = volleyRow(powerLevel);
    if (row >= 0)
        fireVolley(VOLLEYS[row], Vector3{x, y, z}, angle, makePellet, launchPellet);
    recoil(-16.0f, 4.0f);
    playFireSound("greenWeaponSound", x, y, z);
}
