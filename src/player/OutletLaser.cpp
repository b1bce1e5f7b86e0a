/*
 * Fires the Laser Cannon's instant beam. The server traces one strip from the muzzle along the
 * heading, sends the hit and then a flash to clients, and counts the shot. setKind fixes strip
 * width, damage and flash frame, and subclasses call it again in their constructors after this one
 * has run. Attaching places the muzzle on its ship, and tick keeps reapplying the heading turned
 * by angleOffset.
 */
#include "player/OutletLaser.h"
#include "effects/LaserVisual.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/ObjectLinkNode.h"
#include "game/PlayerInfo.h"
#include <cmath>
#include <numbers>

const RuntimeClassRecord OutletLaser::classRecord =
    registeredClassById<OutletLaser, BulletOutlet, gameclassid::OUTLETLASER>("OutletLaser");

namespace {
// The offset travels as x and y: outlets always sit in the ship's plane.
void attachInPlace(OutletLaser& outlet, PlayerInfo* owner, Vector3 offset, float newAngleOffset)
{
    outlet.local_attach(owner, offset.x, offset.y, offset.z, newAngleOffset);
}
}

using namespace gameclassid;
struct RpcOutletLaserAttach : RemoteCall<OUTLETLASER_ATTACH, &attachInPlace, RPC::RPC_LOCAL> {};
struct RpcOutletLaserShowBeam : RemoteCall<OUTLETLASER_SHOWBEAM, &OutletLaser::client_showBeam, RPC::RPC_CLIENTS> {};

const RuntimeClassRecord* OutletLaser::getClass() const { return &classRecord; }

OutletLaser::OutletLaser()
{
    damageTypeMask = 2;
    // Base values; OutletLaser2 to OutletLaser4 overwrite them with wider strips and more damage.
    setKind(4.0f, 100, 0);
}

OutletLaser::~OutletLaser() = default;

void OutletLaser::setKind(float newHalfWidth, int newDamage, int frame)
{
    halfWidth = newHalfWidth;
    damage = newDamage;
    laserFrame = frame;
}

// Owner, then position and visual, then heading; tick reapplies the same heading from angleOffset
// every frame.
void OutletLaser::local_attach(PlayerInfo* owner, float x, float y, float z, float newAngleOffset)
{
    setOwner(owner);
    setPosition(x, y, z);
    updateVisual();
    angleOffset = newAngleOffset;
    setHeading(direction(angleOffset));
}

void OutletLaser::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    setHeading(direction(angleOffset));
}

void OutletLaser::server_onFire()
{
    GameController* gc = GameController::current();
    // The longest beam is the play field's height, y0 minus y1. best starts at that length and is
    // passed by reference for findBeamHit to fill.
    FloatRect field = gc ? gc->getPlayfieldRect() : FloatRect{};
    float maxLength = field.y0 - field.y1;
    Vector3 from = muzzlePoint();
    float angle = heading;
    qelAssert(theRole()->isServer(), "THEROLE->isServer()", "OutletLaser::server_onFire");
    ServerScope server;
    const float origin[3] = {from.x, from.y, from.z};
    float best = maxLength;
    float reflect = 0.0f;
    CollisionVolume* chosen = findBeamHit(targetList(true), origin, angle, maxLength, halfWidth, best, &reflect);
    // On a miss best goes back to the full length, so the flash reaches the field's height.
    if (!chosen)
        best = maxLength;
    if (chosen) {
        // For example, muzzle (0, 0), heading π/2 and best 300 put the impact at (0, 300).
        Vector3 impact = from + Vector3{std::cos(angle), std::sin(angle), 0.0f} * best;
        // The hit is sent before the flash; both use best as the beam's length.
        rpc_local_onHit(chosen, impact.x, impact.y, impact.z);
        rpc_client_showBeam(true, best, reflect);
    } else {
        rpc_client_showBeam(false, maxLength, angle + std::numbers::pi_v<float>);
    }
    if (gc)
        gc->waveStats.shotsFired.add(1);
}

void OutletLaser::client_showBeam(bool, float length, float)
{
    // The flash starts at the muzzle and follows the heading this machine has now, with the length
    // sent and this kind's frame, on the player effect layer.
    Vector3 from = muzzlePoint();
    addEffectTo(&GameController::playerEffectLayer, new LaserVisual(from.x, from.y, from.z, length, heading, laserFrame));
}

// The GameObject part; angleOffset as a 16-bit float.
void OutletLaser::netCopy(Packet* packet)
{
    Bullet::netCopy(packet);
    packet->doFloat16(angleOffset);
}

void OutletLaser::rpc_local_attach(PlayerInfo* owner, float x, float y, float z, float newAngleOffset)
{
    // The coordinates travel packed in one Vector3 and attachInPlace unpacks them.
    RpcOutletLaserAttach::send(this, owner, Vector3{x, y, z}, newAngleOffset);
}

void OutletLaser::rpc_client_showBeam(bool bHit, float length, float reflectAngle)
{
    RpcOutletLaserShowBeam::send(this, bHit, length, reflectAngle);
}
