/*
 * Fits the armed satellite out as a flamethrower: 100 shots after a 0.25 s warm-up, with one flame
 * bullet per shot. Each flame is launched in the direction flameDirection gives for the replicated
 * shot counter, so each side sways the same way. Engaging plays a one-shot sound, and startFiring
 * and stopFiring switch bFlaming and the roar loop. While bFlaming is set, the client tick cycles
 * the body frames and puffs smoke ahead of the nozzle.
 */
#include "player/SatelliteFlamethrower.h"
#include "app/Global.h"
#include "effects/SmokeBurst.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/PlayerInfo.h"
#include "game/GameController.h"
#include "player/Bullet.h"
#include "player/BulletFlamethrower.h"
#include <algorithm>
#include <cmath>

const RuntimeClassRecord SatelliteFlamethrower::classRecord =
    registeredClassById<SatelliteFlamethrower, SatelliteArmed, gameclassid::SATELLITEFLAMETHROWER>("SatelliteFlamethrower");

using namespace gameclassid;
struct RpcSatelliteFlamethrowerFire
    : RemoteCall<SATELLITEFLAMETHROWER_FIRE, &SatelliteArmed::fireAt<SatelliteFlamethrower>, RPC::RPC_LOCAL> {};
struct RpcSatelliteFlamethrowerEngage
    : RemoteCall<SATELLITEFLAMETHROWER_ENGAGE, &SatelliteFlamethrower::local_engage, RPC::RPC_LOCAL> {};
struct RpcSatelliteFlamethrowerStartFiring
    : RemoteCall<SATELLITEFLAMETHROWER_STARTFIRING, &SatelliteFlamethrower::local_startFiring, RPC::RPC_LOCAL> {};
struct RpcSatelliteFlamethrowerStopFiring
    : RemoteCall<SATELLITEFLAMETHROWER_STOPFIRING, &SatelliteFlamethrower::local_stopFiring, RPC::RPC_LOCAL> {};

namespace {
constexpr float SMOKE_AHEAD = 20.0f;
constexpr double SMOKE_INTERVAL_LOW = 0.05;
constexpr float PI = 3.14159265f;

// Without a role this is false, so neither the nozzle frames nor the smoke run.
bool isClient()
{
    NetRole* role = theRole();
    return role && !role->isServer();
}
}

const RuntimeClassRecord* SatelliteFlamethrower::getClass() const { return &classRecord; }

SatelliteFlamethrower::SatelliteFlamethrower()
{
    satelliteType = TYPE_FLAMETHROWER;
    warmUpTime = 0.25;
    firstShotDelay = 0.1;
    repeatInterval = 0.095;
    ammo = 100;
    setLooks("satelliteFlamethrower", "satelliteFlamethrowerAmmo");
}

float SatelliteFlamethrower::flameDirection(float angle, int count)
{
    // The sway follows the cosine of the counter taken as radians: counts 0 to 3 add about +0.050,
    // +0.027, −0.021 and −0.049.
    return angle + SWAY * std::cos(static_cast<float>(count));
}

void SatelliteFlamethrower::local_fire(float x, float y, float z, float angle)
{
    SatelliteArmed::local_fire(x, y, z, angle);
    // The direction uses the count before the increment, so the first flame sways +0.05. Because
    // shotCounter is replicated, copies continue the same sequence.
    float direction = flameDirection(angle, shotCounter);
    shotCounter += 1;
    shoot(new BulletFlamethrower, [&](BulletFlamethrower* flame, PlayerInfo* owner) {
        flame->rpc_local_launch(owner, x, y, z, direction);
    });
    rpc_local_recoil(-2.0f, 4.0f);
    updateAmmoGauge();
}

void SatelliteFlamethrower::local_engage() { playSound("satelliteFlamethrowerFire", -0.1f, 0.1f); }

void SatelliteFlamethrower::local_startFiring()
{
    bFlaming = true;
    playLoop(fireLoop, "satelliteFlamethrowerFireLoop");
}

void SatelliteFlamethrower::local_stopFiring()
{
    bFlaming = false;
    fireLoop.stop(0.5);
}

void SatelliteFlamethrower::tick(double time, double dt)
{
    SatelliteArmed::tick(time, dt);
    if (!isClient() || !bFlaming)
        return;
    frameTimer += dt;
    // This catches up on long ticks: dt 0.06 advances two frames and keeps 0.01 for the next tick.
    // max(1, …) keeps the modulo defined when no body frames were found.
    while (frameTimer >= FLAME_FRAME_TIME) {
        frameTimer -= FLAME_FRAME_TIME;
        frame = (frame + 1) % std::max(1, bodyFrameCount());
    }
    showFrame(frame);
    billow(dt);
}

// The visible flame: smoke puffs blown ahead of the nozzle.
void SatelliteFlamethrower::billow(double dt)
{
    // At detail level 1 or more, a puff comes every 0.025 s; below that, every 0.05 s.
    double interval = global && global->settings.detailLevel >= 1 ? FLAME_FRAME_TIME : SMOKE_INTERVAL_LOW;
    smokeTimer += dt;
    if (smokeTimer < interval)
        return;
    // fmod drops any further whole intervals, so there is at most one puff per tick: 0.07 against
    // 0.025 gives one puff and keeps 0.02.
    smokeTimer = std::fmod(smokeTimer, interval);
    Vector3 at = position + headingVector * SMOKE_AHEAD;
    // The smoke takes the direction of the next flame, since local_fire has already advanced
    // shotCounter.
    Bullet::addEffectTo(&GameController::backEffectLayer,
                        new SmokeBurst(1, at.x, at.y, at.z, 300.0f, 350.0f, flameDirection(heading, shotCounter),
                                       PI / 40.0f, 1.0, 1.5, 0.75f, 1.25f));
}

// The armed part; the shot counter as a compact signed integer.
void SatelliteFlamethrower::netCopy(Packet* packet)
{
    SatelliteArmed::netCopy(packet);
    // The counter is appended after the armed part, and reads take the same order.
    packet->doInt(shotCounter);
}
