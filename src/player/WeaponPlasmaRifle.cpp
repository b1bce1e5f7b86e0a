#include "player/WeaponPlasmaRifle.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "player/OutletPlasma.h"
#include <numbers>

const RuntimeClassRecord WeaponPlasmaRifle::classRecord =
    registeredClassById<WeaponPlasmaRifle, WeaponBeam, gameclassid::WEAPONPLASMARIFLE>("WeaponPlasmaRifle");

struct RpcWeaponPlasmaRifleSetPowerLevel
    : RemoteCall<gameclassid::WEAPONPLASMARIFLE_SETPOWERLEVEL, &WeaponPlasmaRifle::local_setPowerLevel, RPC::RPC_LOCAL> {};

namespace {

// The damage of a shot and the beam's strength by volley row: levels 0 to 10,
// then 20 and above.
constexpr WeaponBeam::Strength STRENGTHS[] = {
    {200, 0.3f}, {400, 0.4f}, {550, 0.5f}, {700, 0.6f}, {800, 0.7f}, {900, 0.75f},
    {1000, 0.8f}, {1100, 0.85f}, {1200, 0.9f}, {1300, 0.95f}, {1400, 1.0f}, {1600, 1.25f},
};

// One outlet in front with a cone of pi / 8.
const auto ROWS = WeaponBeam::frontOutletRows(STRENGTHS, std::numbers::pi_v<float> / 8);

OutletContinuous* makeOutlet() { return new OutletPlasma; }

}

const RuntimeClassRecord* WeaponPlasmaRifle::getClass() const { return &classRecord; }

WeaponPlasmaRifle::WeaponPlasmaRifle()
{
    weaponType = 5;
    repeatInterval = 0.2;
    energyCost = 0.13f;
}

void WeaponPlasmaRifle::local_setPowerLevel(int level) { installOutlets(level, ROWS, makeOutlet); }
