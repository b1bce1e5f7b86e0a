/*
 * A satellite is a pickup that either drifts freely through the visible area or sits in a dock on
 * a player's ship. The server creates it in releaseOfType. Changes of spawn point, dock, recoil,
 * motion and expiry go out through the remote calls declared below, and each of those runs the
 * matching local_ method. Every peer moves a free satellite, but only the server bounces it off
 * the view's edges and counts down its lifetime. A docked satellite glides toward its dock and is
 * pushed along the owner ship's heading by its recoil offset.
 */
#include "player/Satellite.h"
#include "app/Global.h"
#include "effects/EffectTools.h"
#include "effects/RingWave.h"
#include "enemies/Enemy.h"
#include "engine/ClientScope.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/QelRandom.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/PlayerInfo.h"
#include "player/Bullet.h"
#include "player/Dock.h"
#include "player/PlayerObject.h"
#include "player/SatelliteFlamethrower.h"
#include "player/SatelliteFlugun.h"
#include "player/SatelliteMicrogun.h"
#include "player/SatelliteRocket.h"
#include "render/Flare.h"
#include "render/Quad.h"
#include "render/Sound.h"
#include <cmath>

const RuntimeClassRecord Satellite::classRecord =
    registeredClassById<Satellite, GameObject, gameclassid::SATELLITE>("Satellite");

namespace {
// Positions and velocities travel as x and y and arrive in the playing-field
// plane.
void spawnAtInPlace(Satellite& satellite, Vector3 at) { satellite.local_spawnAt(at.x, at.y, at.z); }
void setMotionInPlace(Satellite& satellite, Vector3 at, Vector3 newVelocity)
{
    satellite.local_setMotion(at.x, at.y, at.z, newVelocity.x, newVelocity.y, newVelocity.z);
}
}

// Each struct binds a class id to the local method it runs. The rpc_ methods at the end of the
// file send through them.
struct RpcSatelliteSpawnAt : RemoteCall<gameclassid::SATELLITE_SPAWNAT, &spawnAtInPlace, RPC::RPC_LOCAL> {};
struct RpcSatelliteSetDock : RemoteCall<gameclassid::SATELLITE_SETDOCK, &Satellite::local_setDock, RPC::RPC_LOCAL> {};
struct RpcSatelliteRecoil : RemoteCall<gameclassid::SATELLITE_RECOIL, &Satellite::local_recoil, RPC::RPC_LOCAL> {};
struct RpcSatelliteSetMotion
    : RemoteCall<gameclassid::SATELLITE_SETMOTION, &setMotionInPlace, RPC::RPC_LOCAL> {};
struct RpcSatelliteExpire : RemoteCall<gameclassid::SATELLITE_EXPIRE, &Satellite::local_expire, RPC::RPC_LOCAL> {};

namespace {
constexpr float PI = 3.14159265f;
constexpr float HALO_SCALE = 0.4f;
constexpr float EXPIRE_RING_RADIUS = 100.0f;
constexpr double EXPIRE_RING_SHAPE = 0.5;
constexpr double EXPIRE_RATE = 2.0;
constexpr float EXPIRE_FLARE_SIZE = 2.0f;

// A value in [0, 1) from the program's own generator (server-only choices).
float localFraction() { return static_cast<float>(qelRand() & 0x7FFF) / 32768.0f; }

// With no role, this counts as not the server.
bool isServer()
{
    NetRole* role = theRole();
    return role && role->isServer();
}
}

const RuntimeClassRecord* Satellite::getClass() const { return &classRecord; }

Satellite::Satellite() : dockGlide(2, 1.0f, true), recoilOffset(2, 1.0f, true, false)
{
    halo.setSkin(EffectTools::findSprite("godcorona1:0"));
    halo.setScale(HALO_SCALE);
    halo.color = GLOW_COLOUR;
}

Satellite::~Satellite() = default;

// Maps each known type to its subclass. Any other type is a fatal error.
Satellite* Satellite::createByType(int type)
{
    switch (type) {
    case TYPE_MICROGUN:
        return new SatelliteMicrogun;
    case TYPE_FLAMETHROWER:
        return new SatelliteFlamethrower;
    case TYPE_FLUGUN:
        return new SatelliteFlugun;
    case TYPE_ROCKET:
        return new SatelliteRocket;
    default:
        fatalError("Satellite::createByType", "Unknown Satellite type.");
    }
}

Satellite* Satellite::release(float x, float y, float z)
{
    if (!GameController::current())
        return nullptr;
    return releaseOfType(Enemy::pickRandomSatelliteType(false), x, y, z);
}

// Returns null when there is no controller, no satellite layer, no role, the role is not the
// server, or the type is unknown. The satellite is registered before the spawn call is sent, and
// it is added to the layer only after it has been replicated and loaded.
Satellite* Satellite::releaseOfType(int type, float x, float y, float z)
{
    GameController* gc = GameController::current();
    NetRole* role = theRole();
    if (!gc || !gc->satelliteLayer || !role || !role->isServer() || !isKnownType(type))
        return nullptr;
    ServerScope server;
    Satellite* satellite = createByType(type);
    role->registerObject(satellite, 0);
    satellite->rpc_local_spawnAt(x, y, z);
    satellite->rpc_netPostReplicate();
    satellite->rpc_local_onLoaded();
    gc->satelliteLayer->rpc_local_addChild(satellite);
    return satellite;
}

Dock* Satellite::getDock() const { return static_cast<Dock*>(dock.get()); }

PlayerObject* Satellite::ownerShip()
{
    auto* owner = static_cast<PlayerInfo*>(playerOwner.get());
    return owner ? static_cast<PlayerObject*>(owner->ship.get()) : nullptr;
}

// Every peer that receives the spawn call runs this. The heading and speed come from the role's
// NetRandom, not from the server-only localFraction.
void Satellite::local_spawnAt(float x, float y, float z)
{
    setPosition(x, y, z);
    updateVisual();
    NetRandom& random = theRole()->random;
    float direction = random.getF(2.0f * PI);
    float speed = SPEED_MIN + random.getF(SPEED_RANGE);
    velocity = Vector3{std::cos(direction), std::sin(direction), 0.0f} * speed;
}

// Docking: the glide starts from the current position, and tickDocked then moves its target onto
// the dock. Undocking: the server flings the satellite away from the owner ship, or upward when
// there is no ship. The angle is spread by ±PI/16: a fraction of 0.25 gives -0.5 × PI/16, about
// -5.6°. The satellite then gets a fresh FREE_LIFETIME and loses its player owner.
void Satellite::local_setDock(Dock* newDock)
{
    dock.set(newDock);
    if (newDock) {
        rpc_local_setPlayerOwner(newDock->getOwnerPlayer());
        dockGlide.setValue(position);
        dockGlide.setTarget(Vector3{});
        clientPlaySoundAt(Sound::find("satelliteInstall"), position.x, position.y, position.z, 0.0f, 0.0f);
        return;
    }
    if (isServer()) {
        PlayerObject* ship = ownerShip();
        Vector3 away = ship ? position - ship->position : Vector3{0.0f, 1.0f, 0.0f};
        float angle = std::atan2(away.y, away.x) + (localFraction() * 2.0f - 1.0f) * (PI / 16.0f);
        float speed = SPEED_MIN + localFraction() * SPEED_RANGE;
        ServerScope server;
        rpc_local_setMotion(position.x, position.y, position.z, std::cos(angle) * speed, std::sin(angle) * speed,
                            0.0f);
    }
    lifetime = FREE_LIFETIME;
    rpc_local_setPlayerOwner(nullptr);
}

// The offset jumps to the given value and then eases back toward 0 at the given rate.
void Satellite::local_recoil(float offset, float rate)
{
    recoilOffset.speed = rate;
    recoilOffset.setValue(offset);
    recoilOffset.setTarget(0.0f, rate);
}

void Satellite::local_setMotion(float x, float y, float z, float vx, float vy, float vz)
{
    setPosition(x, y, z);
    velocity = {vx, vy, vz};
    updateVisual();
}

// Plays only where a client scope is active. The ring is added only at detail level 1 or above;
// the flare and the beep are always played.
void Satellite::local_expire()
{
    ClientScope client;
    if (!client.isActive())
        return;
    const Vector3& at = position;
    if (global && global->settings.detailLevel >= 1)
        if (Quad* ring = EffectTools::findSprite("ringC:0"))
            Bullet::addEffectTo(&GameController::frontEffectLayer,
                                new RingWave(ring, at.x, at.y, at.z, GLOW_COLOUR, EXPIRE_RING_RADIUS,
                                             EXPIRE_RING_SHAPE, EXPIRE_RATE));
    Bullet::addEffectTo(&GameController::frontEffectLayer,
                        new Flare(at.x, at.y, at.z, GLOW_COLOUR, EXPIRE_FLARE_SIZE, EXPIRE_RATE, 0));
    clientPlaySoundAt(Sound::find("negativeBeep"), at.x, at.y, at.z, 0.0f, 0.0f);
}

bool Satellite::hasSaneState() const { return isKnownType(satelliteType); }

// Without a controller, the satellite faces PI/2.
void Satellite::faceScrollDirection()
{
    GameController* gc = GameController::current();
    setHeading(gc ? gc->scrollAngle.value : PI / 2.0f);
    rotation.z = heading;
}

void Satellite::tick(double time, double dt)
{
    GameObject::tick(time, dt);
    faceScrollDirection();
    if (isDocked())
        tickDocked(time, dt);
    else
        tickFree(time, dt);
}

// The docked position is the glide's value plus the recoil offset along the owner ship's heading.
// When no owner ship is found, the satellite's own heading is used instead.
void Satellite::tickDocked(double time, double dt)
{
    recoilOffset.tick(time, dt);
    dockGlide.moveTarget(getDock()->position);
    dockGlide.tick(time, dt);
    PlayerObject* ship = ownerShip();
    Vector3 along = ship ? ship->headingVector : headingVector;
    position = dockGlide.value + along * recoilOffset.value;
    updateVisual();
}

// Position is integrated on every peer. Clients return after animating the halo. The server
// bounces the satellite and counts its lifetime down; the bRemoved check ensures only one expire
// call and one remove() per satellite.
void Satellite::tickFree(double time, double dt)
{
    position = position + velocity * static_cast<float>(dt);
    updateVisual();
    if (!isServer()) {
        halo.tick(time, dt);
        return;
    }
    ServerScope server;
    bounce();
    lifetime -= dt;
    if (lifetime < 0.0 && !bRemoved) {
        rpc_local_expire();
        remove();
    }
}

// Only a satellite moving further out turns round, so one already on its way
// back in is left alone.
void Satellite::bounce()
{
    // The view's y0 acts as the upper edge and y1 as the lower edge. Example: at x < x0 with a
    // velocity of (-40, 10), vx becomes 40 and the new motion is sent. Nothing is sent unless some
    // axis turned.
    GameController* gc = GameController::current();
    if (!gc)
        return;
    const FloatRect& view = gc->visibleRect;
    bool bBounced = false;
    auto turnBack = [&bBounced](float& v, bool bOutside, bool bOutwards) {
        if (bOutside && bOutwards) {
            v = -v;
            bBounced = true;
        }
    };
    turnBack(velocity.x, position.x < view.x0, velocity.x < 0.0f);
    turnBack(velocity.x, position.x > view.x1, velocity.x > 0.0f);
    turnBack(velocity.y, position.y > view.y0, velocity.y > 0.0f);
    turnBack(velocity.y, position.y < view.y1, velocity.y < 0.0f);
    if (bBounced)
        rpc_local_setMotion(position.x, position.y, position.z, velocity.x, velocity.y, velocity.z);
}

// The halo is drawn only while the satellite is free.
void Satellite::render()
{
    if (!isDocked()) {
        halo.setPosition(position.x, position.y, position.z);
        halo.updateVisual();
        halo.render();
    }
    GameObject::render();
}

// The GameObject part; the state and its time; the dock as an object
// reference; the glide; the velocity x and y as 16-bit floats.
void Satellite::netCopy(Packet* packet)
{
    GameObject::netCopy(packet);
    serializeState(packet);
    Dock* held = getDock();
    packet->doPointer2(held);
    dockGlide.serialize(packet);
    packet->doFloat16(velocity.x);
    packet->doFloat16(velocity.y);
    // On writing, or after a read error, the live fields stay as they are. Otherwise the dock read
    // from the packet is taken over, and z is zeroed because only x and y travel.
    if (packet->bWriting || packet->hasError())
        return;
    dock.set(held);
    velocity.z = 0.0f;
}

void Satellite::rpc_local_spawnAt(float x, float y, float z) { RpcSatelliteSpawnAt::send(this, Vector3{x, y, z}); }
void Satellite::rpc_local_setDock(Dock* newDock) { RpcSatelliteSetDock::send(this, newDock); }
void Satellite::rpc_local_recoil(float offset, float rate) { RpcSatelliteRecoil::send(this, offset, rate); }

void Satellite::rpc_local_setMotion(float x, float y, float z, float vx, float vy, float vz)
{
    RpcSatelliteSetMotion::send(this, Vector3{x, y, z}, Vector3{vx, vy, vz});
}

void Satellite::rpc_local_expire() { RpcSatelliteExpire::send(this); }
