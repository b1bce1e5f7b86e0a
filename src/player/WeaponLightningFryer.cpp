/*
 * Gives the lightning fryer its outlet rows. Each power-level change passes ROWS and an
 * OutletLightning factory to installOutlets in the beam base, which replaces the children with one
 * arc for each entry of the level's row.
 */
#include "player/WeaponLightningFryer.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "player/OutletLightning.h"
#include <numbers>

const RuntimeClassRecord WeaponLightningFryer::classRecord =
    registeredClassById<WeaponLightningFryer, WeaponBeam, gameclassid::WEAPONLIGHTNINGFRYER>("WeaponLightningFryer");

struct RpcWeaponLightningFryerSetPowerLevel
    : RemoteCall<gameclassid::WEAPONLIGHTNINGFRYER_SETPOWERLEVEL, &WeaponLightningFryer::local_setPowerLevel,
                 RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float CONE = PI / 16;

// One arc in front.
std::vector<WeaponBeam::Outlet> single(int damage, float power) { return {{20, 0, 0, CONE, damage, power}}; }

// A pair turned out to the sides, the right one first.
std::vector<WeaponBeam::Outlet> pair(int damage, float power)
{
    // Both arcs sit 10 forward and 10 to either side, turned out by PI/32, and each deals the full
    // damage given.
    return {{10, -10, -PI / 32, CONE, damage, power}, {10, 10, PI / 32, CONE, damage, power}};
}

// By volley row: levels 0 to 10, then 20 and above.
const std::vector<WeaponBeam::Outlet> ROWS[] = {
    single(40, 0.5f),  single(90, 0.6f),  single(150, 0.7f), single(220, 0.8f),
    single(300, 0.9f), single(390, 1.0f), pair(245, 0.6f),   pair(300, 0.7f),
    pair(360, 0.8f),   pair(425, 0.9f),   pair(495, 1.0f),
    {{20, 0, 0, CONE, 500, 1.0f}, {-15, -18, -PI / 32, CONE, 500, 1.0f}, {-15, 18, PI / 32, CONE, 500, 1.0f}},
};

OutletContinuous* makeOutlet() { return new OutletLightning; }

}

const RuntimeClassRecord* WeaponLightningFryer::getClass() const { return &classRecord; }

WeaponLightningFryer::WeaponLightningFryer()
{
    weaponType = 4;
    repeatInterval = 0.17;
    energyCost = 0.085f;
}

// For example, level 7 takes row 7, pair(300, 0.7f): two arcs of 300 damage each. Level 20 and
// above takes the last row, three 500-damage arcs.
void WeaponLightningFryer::local_setPowerLevel(int level) { installOutlets(level, ROWS, makeOutlet); }
