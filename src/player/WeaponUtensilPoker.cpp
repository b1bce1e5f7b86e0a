#include "player/WeaponUtensilPoker.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "player/BulletFork.h"
#include "player/BulletFork2.h"
#include <numbers>

const RuntimeClassRecord WeaponUtensilPoker::classRecord =
    registeredClassById<WeaponUtensilPoker, Weapon, gameclassid::WEAPONUTENSILPOKER>("WeaponUtensilPoker");

struct RpcWeaponUtensilPokerFire
    : RemoteCall<gameclassid::WEAPONUTENSILPOKER_FIRE, &Weapon::fireAt<WeaponUtensilPoker>, RPC::RPC_LOCAL> {};

namespace {
constexpr float PI = std::numbers::pi_v<float>;
// Kind 1 is the light fork, 2 the heavy one. The angles are those of a
// half-open volley: a pair's angle scales with the opening (0, 1, 2, 1), the
// single fork of level 0 sweeps right, centre, left, centre. The third pair
// of level 20 stands wider than the second and is light.
constexpr float FIRST_ANGLE = PI / 64;
constexpr Weapon::VolleyShot WIDE_PAIR = {1, -15, 30, 3 * PI / 32, true};
}

const RuntimeClassRecord* WeaponUtensilPoker::getClass() const { return &classRecord; }

WeaponUtensilPoker::WeaponUtensilPoker()
{
    weaponType = 6;
    repeatInterval = 0.3;
    energyCost = 0.125f;
}

void WeaponUtensilPoker::local_fire(float x, float y, float z, float angle)
{
    int alt = 0, sweep = 0;
    barrelPhases(shotCounter, alt, sweep);
    static const std::vector<std::vector<VolleyShot>> VOLLEYS = fanVolleys(FIRST_ANGLE, WIDE_PAIR);
    int row = volleyRow(powerLevel);
    if (row >= 0)
        fireVolley(VOLLEYS[row], Vector3{x, y, z}, angle, makeOfKind<Bullet, BulletFork, BulletFork2>,
                   launchAs<BulletFork>, static_cast<float>(sweep), static_cast<float>(sweep + 1));
    recoil(-16.0f, 4.0f);
    ++shotCounter;
    playFireSound("forkWeaponSound", x, y, z);
}

// The Weapon part; shotCounter as a compact signed integer.
void WeaponUtensilPoker::netCopy(Packet* packet) { netCopyWithCounter(packet, shotCounter); }
