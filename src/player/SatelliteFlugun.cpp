/*
 * Fits the armed satellite out as the flu gun: no warm-up, a first shot 0.35 s after the previous
 * one, then one shot per second, with 15 shots in all. Each shot launches a glop 20 ahead along
 * the angle at speed 256, with recoil, a sound and a gauge update. startFiring and stopFiring
 * switch bPumping and the loop, which drive the client's barrel animation in tick.
 */
#include "player/SatelliteFlugun.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/PlayerInfo.h"
#include "player/BulletFluGlop.h"
#include <algorithm>
#include <cmath>

const RuntimeClassRecord SatelliteFlugun::classRecord =
    registeredClassById<SatelliteFlugun, SatelliteArmed, gameclassid::SATELLITEFLUGUN>("SatelliteFlugun");

using namespace gameclassid;
struct RpcSatelliteFlugunFire : RemoteCall<SATELLITEFLUGUN_FIRE, &SatelliteArmed::fireAt<SatelliteFlugun>, RPC::RPC_LOCAL> {};
struct RpcSatelliteFlugunStartFiring
    : RemoteCall<SATELLITEFLUGUN_STARTFIRING, &SatelliteFlugun::local_startFiring, RPC::RPC_LOCAL> {};
struct RpcSatelliteFlugunStopFiring
    : RemoteCall<SATELLITEFLUGUN_STOPFIRING, &SatelliteFlugun::local_stopFiring, RPC::RPC_LOCAL> {};

namespace {
constexpr float GLOP_AHEAD = 20.0f;
constexpr float GLOP_SPEED = 256.0f;
}

const RuntimeClassRecord* SatelliteFlugun::getClass() const { return &classRecord; }

SatelliteFlugun::SatelliteFlugun()
{
    satelliteType = TYPE_FLUGUN;
    warmUpTime = 0.0;
    firstShotDelay = 0.35;
    repeatInterval = 1.0;
    ammo = 15;
    setLooks("satelliteFlugun", "satelliteFlugunAmmo");
}

int SatelliteFlugun::pumpFrame(int count, float phase)
{
    // Frames follow a triangle wave, rising over the first half of the phase and falling over the
    // second. With 8 frames, phase 0.25 gives frame 4, phase 0.5 gives 8 clamped to 7, and phase
    // 1.0 gives frame 0.
    float swing = phase < 0.5f ? phase : 1.0f - phase;
    return std::clamp(static_cast<int>(std::floor(static_cast<float>(count) * 2.0f * swing)), 0, count - 1);
}

void SatelliteFlugun::local_fire(float x, float y, float z, float angle)
{
    SatelliteArmed::local_fire(x, y, z, angle);
    // The glop starts 20 units ahead of the muzzle point the call carried, along the firing angle.
    Vector3 at = Vector3{x, y, z} + Vector3{GLOP_AHEAD, 0.0f, 0.0f}.rotate(angle);
    shoot(new BulletFluGlop, [&](BulletFluGlop* glop, PlayerInfo* owner) {
        glop->rpc_local_launch(owner, at.x, at.y, at.z, angle, GLOP_SPEED);
    });
    rpc_local_recoil(-8.0f, 2.0f);
    playSound("satelliteFluGunFire", -0.25f, 0.25f);
    updateAmmoGauge();
}

void SatelliteFlugun::local_startFiring()
{
    bPumping = true;
    playLoop(fireLoop, "satelliteFluGunFireLoop");
}

void SatelliteFlugun::local_stopFiring()
{
    bPumping = false;
    fireLoop.stop(0.25);
}

void SatelliteFlugun::tick(double time, double dt)
{
    SatelliteArmed::tick(time, dt);
    NetRole* role = theRole();
    if (!role || role->isServer())
        return;
    pumpPhase += static_cast<float>(dt);
    // While pumping, the phase wraps, giving one stroke per second to match repeatInterval.
    // Stopped, it runs on to 1.0 and rests on frame 0.
    if (bPumping)
        pumpPhase -= std::floor(pumpPhase);
    else
        pumpPhase = std::min(pumpPhase, 1.0f);
    showFrame(pumpFrame(std::max(1, bodyFrameCount()), pumpPhase));
}
