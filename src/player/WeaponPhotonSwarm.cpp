/*
 * Runs the photon swarm. Its power level sets the repeat interval and energy cost. Each local fire
 * call launches four swarm bullets across the muzzle line and gives each one a path of four points
 * with random sideways sway. netCopy adds the interval and first-shot delay after the Weapon part.
 */
#include "player/WeaponPhotonSwarm.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/PlayerInfo.h"
#include "player/BulletSwarm1.h"
#include "player/BulletSwarm2.h"
#include <algorithm>

const RuntimeClassRecord WeaponPhotonSwarm::classRecord =
    registeredClassById<WeaponPhotonSwarm, Weapon, gameclassid::WEAPONPHOTONSWARM>("WeaponPhotonSwarm");

using namespace gameclassid;
struct RpcWeaponPhotonSwarmFire : RemoteCall<WEAPONPHOTONSWARM_FIRE, &Weapon::fireAt<WeaponPhotonSwarm>, RPC::RPC_LOCAL> {};
struct RpcWeaponPhotonSwarmSetPowerLevel
    : RemoteCall<WEAPONPHOTONSWARM_SETPOWERLEVEL, &WeaponPhotonSwarm::local_setPowerLevel, RPC::RPC_LOCAL> {};

namespace {

// Below this level each bullet is a BulletSwarm1; from it on, a BulletSwarm2.
constexpr int HEAVY_LEVEL = 20;
// The curve in the muzzle's frame: points every 200 units forward, each but
// the first off to the side by a shared random amount in [-100, 100).
constexpr float POINT_SPACING = 200.0f;
constexpr int POINTS = 4;
constexpr float SWAY = 100.0f;
// Every path point gets this same tangent, pointing along the muzzle's forward axis.
const Vector3 TANGENT{75.0f, 0.0f, 0.0f};

}

const RuntimeClassRecord* WeaponPhotonSwarm::getClass() const { return &classRecord; }

WeaponPhotonSwarm::WeaponPhotonSwarm() { weaponType = 8; }

void WeaponPhotonSwarm::local_setPowerLevel(int level)
{
    Weapon::local_setPowerLevel(level);
    // t is level / 10 clamped to [0, 1]. Level 5 gives an interval of 0.1495 and a cost of 0.065;
    // level 10 and above give 0.049 and 0.03.
    float t = std::clamp(static_cast<float>(powerLevel) / 10.0f, 0.0f, 1.0f);
    repeatInterval = 0.25f + (0.049f - 0.25f) * t;
    energyCost = 0.1f + (0.03f - 0.1f) * t;
}

// Four muzzles 20 units behind the ship's point, spread from 20 right to 20
// left.
void WeaponPhotonSwarm::local_fire(float x, float y, float z, float angle)
{
    auto* owner = static_cast<PlayerInfo*>(playerOwner.get());
    const Vector3 from{x, y, z};
    for (int i = 0; i < BULLETS; ++i) {
        // For four bullets t is 0, 1/3, 2/3 and 1, which puts the muzzles at side offsets -20,
        // -6.67, 6.67 and 20 before rotation.
        float t = static_cast<float>(i) / static_cast<float>(BULLETS - 1);
        Vector3 at = from + Vector3{-20.0f, 40.0f * t - 20.0f, 0.0f}.rotate(angle);
        BulletSwarm* bullet = powerLevel < HEAVY_LEVEL ? static_cast<BulletSwarm*>(new BulletSwarm1) : new BulletSwarm2;
        // The bullet enters the role before it is launched and is announced after, so its path
        // points are added to a bullet that is already launched.
        enterRole(bullet);
        bullet->rpc_local_launch(owner, at.x, at.y, at.z, angle, BULLET_SPEED);
        announce(bullet);
        for (int k = 0; k < POINTS; ++k) {
            // The first point stays on the muzzle line. Each later point draws a new offset from
            // the role's generator, once per bullet and per point, in launch order.
            float side = k == 0 ? 0.0f : theRole()->random.getF(2.0f * SWAY) - SWAY;
            bullet->rpc_local_addPathPoint(Vector3{POINT_SPACING * static_cast<float>(k), side, 0.0f}, TANGENT);
        }
        addToBulletLayer(bullet);
    }
    recoil(-16.0f, 4.0f);
    playFireSound("swarmWeaponSound", x, y, z, 0.05f);
}

// The Weapon part; repeatInterval and firstShotDelay as 32-bit floats.
void WeaponPhotonSwarm::netCopy(Packet* packet)
{
    // Packet order matters: the base fields go first, then the interval, then the delay.
    Weapon::netCopy(packet);
    packet->doDouble32(repeatInterval);
    packet->doDouble32(firstShotDelay);
}
