/*
 * Fires the ion blaster's fan. Each local fire call takes the row for the power level from a table
 * that fanVolleys builds once, launches the bolts through fireVolley as BulletIon, and then
 * applies recoil and plays the sound.
 */
#include "player/WeaponIonBlaster.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "player/BulletIon.h"
#include "player/BulletIon2.h"
#include <numbers>

const RuntimeClassRecord WeaponIonBlaster::classRecord =
    registeredClassById<WeaponIonBlaster, Weapon, gameclassid::WEAPONIONBLASTER>("WeaponIonBlaster");

struct RpcWeaponIonBlasterFire
    : RemoteCall<gameclassid::WEAPONIONBLASTER_FIRE, &Weapon::fireAt<WeaponIonBlaster>, RPC::RPC_LOCAL> {};

namespace {
constexpr float PI = std::numbers::pi_v<float>;
// Kind 1 is the light bolt, 2 the heavy one; the third pair of level 20 is
// heavy too.
constexpr Weapon::VolleyShot WIDE_PAIR = {2, -10, 20, 3 * PI / 32, true};
}

const RuntimeClassRecord* WeaponIonBlaster::getClass() const { return &classRecord; }

WeaponIonBlaster::WeaponIonBlaster()
{
    weaponType = 0;
    repeatInterval = 0.25;
    energyCost = 0.125f;
}

void WeaponIonBlaster::local_fire(float x, float y, float z, float angle)
{
    // The table is a static local, so it is built on the first fire call and shared by every ion
    // blaster; the first angle passed is 0.
    static const std::vector<std::vector<VolleyShot>> VOLLEYS = fanVolleys(0.0f, WIDE_PAIR);
    // A negative row fires nothing, but the recoil and the sound still follow.
    int row = volleyRow(powerLevel);
    if (row >= 0)
        fireVolley(VOLLEYS[row], Vector3{x, y, z}, angle, makeOfKind<Bullet, BulletIon, BulletIon2>,
                   launchAs<BulletIon>);
    recoil(-16.0f, 4.0f);
    playFireSound("defaultWeaponSound", x, y, z);
}
