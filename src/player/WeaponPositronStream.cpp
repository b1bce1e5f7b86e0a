#include "player/WeaponPositronStream.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "player/OutletCrazyBeam.h"
#include <numbers>

const RuntimeClassRecord WeaponPositronStream::classRecord =
    registeredClassById<WeaponPositronStream, WeaponBeam, gameclassid::WEAPONPOSITRONSTREAM>("WeaponPositronStream");

struct RpcWeaponPositronStreamSetPowerLevel
    : RemoteCall<gameclassid::WEAPONPOSITRONSTREAM_SETPOWERLEVEL, &WeaponPositronStream::local_setPowerLevel,
                 RPC::RPC_LOCAL> {};

namespace {

// The damage of a shot and the beam's strength by volley row: levels 0 to 10,
// then 20 and above.
constexpr WeaponBeam::Strength STRENGTHS[] = {
    {200, 0.3f}, {240, 0.4f}, {280, 0.5f}, {320, 0.6f}, {360, 0.7f}, {400, 0.75f},
    {440, 0.8f}, {480, 0.85f}, {520, 0.9f}, {560, 0.95f}, {600, 1.0f}, {650, 1.1f},
};

// One outlet in front with a cone of pi / 8.
const auto ROWS = WeaponBeam::frontOutletRows(STRENGTHS, std::numbers::pi_v<float> / 8);

OutletContinuous* makeOutlet() { return new OutletCrazyBeam; }

}

const RuntimeClassRecord* WeaponPositronStream::getClass() const { return &classRecord; }

WeaponPositronStream::WeaponPositronStream()
{
    weaponType = 9;
    repeatInterval = 0.1;
    energyCost = 0.055f;
}

void WeaponPositronStream::local_setPowerLevel(int level) { installOutlets(level, ROWS, makeOutlet); }
