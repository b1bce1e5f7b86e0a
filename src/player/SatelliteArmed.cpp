/*
 * Fits every dockable satellite kind with shared firing machinery. On each server tick,
 * decideFiring turns the engaged state (docked, ship playing, control held) into engage,
 * startFiring, fire, stopFiring and disengage calls. Each of these goes out as a remote call that
 * every receiving side runs through its local_ method. local_fire counts the shot on each side,
 * and on the server it removes the satellite once shotsFired reaches ammo. Clients keep the fire
 * loop and gauge on the satellite and redraw the gauge after replication. Kinds append their own
 * state after shotsFired in netCopy.
 */
#include "player/SatelliteArmed.h"
#include "effects/EffectTools.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/PlayerInfo.h"
#include "menus/Interpolation.h"
#include "player/PlayerObject.h"
#include "player/Weapon.h"
#include "render/Quad.h"
#include "render/Sound.h"
#include <algorithm>

const RuntimeClassRecord SatelliteArmed::classRecord =
    registeredClassById<SatelliteArmed, Satellite, gameclassid::SATELLITEARMED>("SatelliteArmed");

using namespace gameclassid;
// Each binding ties a call id to the method that each receiving side runs; kinds bind their own
// ids the same way.
struct RpcSatelliteArmedFire : RemoteCall<SATELLITEARMED_FIRE, &SatelliteArmed::fireAt<SatelliteArmed>, RPC::RPC_LOCAL> {};
struct RpcSatelliteArmedEngage : RemoteCall<SATELLITEARMED_ENGAGE, &SatelliteArmed::local_engage, RPC::RPC_LOCAL> {};
struct RpcSatelliteArmedDisengage
    : RemoteCall<SATELLITEARMED_DISENGAGE, &SatelliteArmed::local_disengage, RPC::RPC_LOCAL> {};
struct RpcSatelliteArmedStartFiring
    : RemoteCall<SATELLITEARMED_STARTFIRING, &SatelliteArmed::local_startFiring, RPC::RPC_LOCAL> {};
struct RpcSatelliteArmedStopFiring
    : RemoteCall<SATELLITEARMED_STOPFIRING, &SatelliteArmed::local_stopFiring, RPC::RPC_LOCAL> {};

namespace {
// With no role yet, this is false. Such a satellite makes no firing decision but still moves its
// client-side loop and gauge.
bool isServer()
{
    NetRole* role = theRole();
    return role && role->isServer();
}
}

const RuntimeClassRecord* SatelliteArmed::getClass() const { return &classRecord; }

// Armed kinds carry dockKind 1; a plain Satellite keeps the default 0.
SatelliteArmed::SatelliteArmed() { dockKind = 1; }

SatelliteArmed::~SatelliteArmed() = default;

void SatelliteArmed::enterRole(Bullet* bullet) { Weapon::enterRole(bullet); }
void SatelliteArmed::enterLayer(Bullet* bullet) { Weapon::enterLayer(bullet); }

PlayerInfo* SatelliteArmed::owningPlayer() const { return static_cast<PlayerInfo*>(playerOwner.get()); }

bool SatelliteArmed::isEngaged()
{
    auto* owner = static_cast<PlayerInfo*>(playerOwner.get());
    PlayerObject* ship = ownerShip();
    return isDocked() && ship && ship->isPlaying(false) && owner &&
           owner->controls[PlayerInfo::CONTROL_SATELLITE].bHeld;
}

void SatelliteArmed::decideFiring(double time, double dt)
{
    bool bWasFiring = bFiring;
    bFiring = false;
    bool bShoot = false;
    // Engage goes out once per hold, on the tick when engagedTime is still zero; the warm-up
    // counts from that tick.
    if (isEngaged()) {
        if (engagedTime == 0.0)
            engage();
        engagedTime += dt;
        // Past the warm-up, a running burst shoots each time heldTime reaches repeatInterval. A
        // new burst waits until firstShotDelay has passed since the last shot, then shoots at
        // once. Example with the flu gun (delay 0.35, interval 1.0): a press 0.2 s after the last
        // shot waits 0.15 s, fires, then fires once a second while held.
        if (engagedTime >= warmUpTime) {
            if (bWasFiring) {
                bFiring = true;
                heldTime += dt;
                bShoot = heldTime >= repeatInterval;
            } else if (lastShotTime + firstShotDelay <= time) {
                bFiring = true;
                heldTime = 0.0;
                bShoot = true;
            }
        }
    } else {
        // Disengage is sent only if an engagement had begun; letting go also leaves bFiring false,
        // so a running burst is stopped below.
        if (engagedTime > 0.0)
            disengage();
        engagedTime = 0.0;
    }
    // Start and stop go out on the tick where bFiring changes, ahead of that tick's shot, so a
    // burst's first shot arrives after its startFiring.
    if (bWasFiring && !bFiring)
        stopFiring();
    else if (!bWasFiring && bFiring)
        startFiring();
    if (bShoot) {
        fire();
        lastShotTime = time;
        // heldTime restarts at zero instead of keeping the overshoot, so intervals round up to
        // whole ticks. At 60 ticks a second, 0.095 s becomes six ticks, 0.1 s.
        heldTime = 0.0;
    }
}

void SatelliteArmed::tick(double time, double dt)
{
    // A satellite already removed by its last shot makes no further decision.
    if (isServer() && !bRemoved) {
        ServerScope server;
        decideFiring(time, dt);
    }
    Satellite::tick(time, dt);
    if (isServer())
        return;
    // The gauge also copies the z rotation so it turns with the satellite.
    fireLoop.setPosition(position.x, position.y, position.z, true);
    gauge.setPosition(position.x, position.y, position.z);
    gauge.rotation.z = rotation.z;
    gauge.updateVisual();
}

void SatelliteArmed::fire() { rpc_local_fire(position.x, position.y, position.z, heading); }
void SatelliteArmed::engage() { rpc_local_engage(); }
void SatelliteArmed::disengage() { rpc_local_disengage(); }
void SatelliteArmed::startFiring() { rpc_local_startFiring(); }
void SatelliteArmed::stopFiring() { rpc_local_stopFiring(); }

void SatelliteArmed::local_fire(float, float, float, float)
{
    shotsFired += 1;
    if (GameController* gc = GameController::current())
        gc->waveStats.satelliteShotsFired.add(1);
    // Each side counts the shot. Only the server ends the satellite, on the shot that brings
    // shotsFired up to ammo, and it announces the expiry before removing it.
    if (!isServer() || shotsFired < ammo || bRemoved)
        return;
    ServerScope server;
    rpc_local_expire();
    remove();
}

Vector3 SatelliteArmed::muzzlePoint(float forward, float left) const
{
    return position + Vector3{forward, left, 0.0f}.rotate(heading);
}

int SatelliteArmed::gaugeFrame(int count) const
{
    // No frames or no ammunition gives frame 0, which keeps the rescale away from an empty range.
    if (count <= 0 || ammo <= 0)
        return 0;
    auto spent = static_cast<int>(remapClamped(0.0f, static_cast<float>(count), 0.0f, static_cast<float>(ammo),
                                               static_cast<float>(shotsFired)));
    // A result of count or more shows the last frame, and a negative one the first.
    return std::clamp(spent, 0, count - 1);
}

void SatelliteArmed::updateAmmoGauge()
{
    // The server draws nothing, and a kind without a gauge sheet has nothing to pick from.
    if (gaugeFrames.empty() || isServer())
        return;
    gauge.setSkin(gaugeFrames[static_cast<size_t>(gaugeFrame(static_cast<int>(gaugeFrames.size())))]);
    gauge.updateVisual();
}

void SatelliteArmed::playSound(const char* name, float minFactor, float maxFactor)
{
    clientPlaySoundAt(Sound::find(name), position.x, position.y, position.z, minFactor, maxFactor);
}

void SatelliteArmed::playLoop(SoundLoop& loop, const char* name)
{
    loop.play(Sound::find(name), position.x, position.y, position.z, 1.0f, 0.0);
}

void SatelliteArmed::setLooks(const char* body, const char* gaugeSheet)
{
    bodyFrames = EffectTools::findFrames(body);
    // A null gauge sheet leaves no gauge frames, and render and updateAmmoGauge then skip the
    // gauge.
    gaugeFrames = gaugeSheet ? EffectTools::findFrames(gaugeSheet) : std::vector<Quad*>{};
    showFrame(0);
    if (!gaugeFrames.empty())
        gauge.setSkin(gaugeFrames.front());
}

void SatelliteArmed::showFrame(int index)
{
    if (bodyFrames.empty())
        return;
    // An out-of-range index shows the nearest end frame: index 9 on a 4-frame sheet shows frame 3.
    setSkin(bodyFrames[static_cast<size_t>(std::clamp(index, 0, bodyFrameCount() - 1))]);
    updateVisual();
}

void SatelliteArmed::netPostReplicate()
{
    Satellite::netPostReplicate();
    // The gauge follows the shotsFired value that replication has just written.
    updateAmmoGauge();
}

void SatelliteArmed::render()
{
    Satellite::render();
    if (!gaugeFrames.empty())
        gauge.render();
}

bool SatelliteArmed::hasSaneState() const
{
    // Only 0 through ammo − 1 passes: the server removes a satellite on the shot that makes
    // shotsFired equal ammo.
    return Satellite::hasSaneState() && shotsFired >= 0 && shotsFired < ammo;
}

// The Satellite part; shotsFired as a compact signed integer.
void SatelliteArmed::netCopy(Packet* packet)
{
    Satellite::netCopy(packet);
    // Reads and writes take this same order, so kinds append their fields after it.
    packet->doInt(shotsFired);
}

void SatelliteArmed::rpc_local_fire(float x, float y, float z, float angle)
{
    RpcSatelliteArmedFire::send(this, Vector3{x, y, z}, angle);
}

void SatelliteArmed::rpc_local_engage() { RpcSatelliteArmedEngage::send(this); }
void SatelliteArmed::rpc_local_disengage() { RpcSatelliteArmedDisengage::send(this); }
void SatelliteArmed::rpc_local_startFiring() { RpcSatelliteArmedStartFiring::send(this); }
void SatelliteArmed::rpc_local_stopFiring() { RpcSatelliteArmedStopFiring::send(this); }
