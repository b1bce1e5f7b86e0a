/*
 * A continuous beam outlet. On the server, server_onFire picks the nearest hittable volume inside
 * a cone along the outlet's direction, drops it if the hit point falls outside the playfield,
 * applies the hit when asked to, and sends the target to every machine through a local RPC
 * whenever it changes. setKind must run first: it looks up both sounds and, on clients, creates
 * the beam visual and two flare renderables as children. bFiring and target, set by
 * local_setFiring and local_setTarget, drive both the sound loop and what clientTick draws: a beam
 * to the target's surface or out to the playfield edge.
 */
#include "player/OutletContinuous.h"
#include "app/Global.h"
#include "effects/BeamVisual.h"
#include "effects/EffectTools.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/QelRandom.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ResourceManager.h"
#include "engine/ServerScope.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/ObjectLinkNode.h"
#include "game/PlayerInfo.h"
#include "render/GlintParticleBurst.h"
#include "render/Quad.h"
#include "render/QelGraphics.h"
#include "render/Sound.h"
#include "render/VertexBuffer.h"
#include <cmath>
#include <numbers>

const RuntimeClassRecord OutletContinuous::classRecord =
    registeredClassById<OutletContinuous, BulletOutlet, gameclassid::OUTLETCONTINUOUS>("OutletContinuous");

namespace {
// The offset travels as x and y: outlets always sit in the ship's plane.
void attachInPlace(OutletContinuous& outlet, PlayerInfo* owner, Vector3 offset, float newAngleOffset,
                   float newConeAngle, int newDamage, float newPower)
{
    outlet.local_attach(owner, offset.x, offset.y, offset.z, newAngleOffset, newConeAngle, newDamage, newPower);
}
}

using namespace gameclassid;
// Attach, target and firing changes go out as local calls; the rpc_local_ wrappers at the end send
// them.
struct RpcOutletContinuousAttach : RemoteCall<OUTLETCONTINUOUS_ATTACH, &attachInPlace, RPC::RPC_LOCAL> {};
struct RpcOutletContinuousSetTarget
    : RemoteCall<OUTLETCONTINUOUS_SETTARGET, &OutletContinuous::local_setTarget, RPC::RPC_LOCAL> {};
struct RpcOutletContinuousSetFiring
    : RemoteCall<OUTLETCONTINUOUS_SETFIRING, &OutletContinuous::local_setFiring, RPC::RPC_LOCAL> {};

namespace {

// One full turn, used as the angular spread of the hit glints.
constexpr float TURN = 2.0f * std::numbers::pi_v<float>;
// The fade time passed to each stop of the sound loop.
constexpr double SOUND_FADE = 0.25;
// The debug view's search cone: how far its corners reach, the colours of its
// apex and corners, and the vertex buffer's kind for a triangle list.
constexpr float CONE_REACH = 400.0f;
constexpr UColor CONE_APEX_COLOUR = 0x2000FFFF;
constexpr UColor CONE_EDGE_COLOUR = 0x40FFFFFF;
constexpr int TRIANGLES = 3;

// The local, unshared generator: looks only.
float localRandom() { return static_cast<float>(qelRand()) / 32768.0f; }

// x is half-open [x0, x1) and y runs over (y1, y0], so y0 is the upper edge. With x from −400 to
// 400, (400, 0) is outside and (0, y0) is inside.
bool insidePlayfield(const FloatRect& field, const Vector3& p)
{
    return field.x0 <= p.x && p.x < field.x1 && field.y1 < p.y && p.y <= field.y0;
}

// The distance is measured in the plane only; z is ignored.
float distanceTo(const Vector3& from, const CollisionVolume* volume)
{
    Vector3 d = volume->position - from;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

}

const RuntimeClassRecord* OutletContinuous::getClass() const { return &classRecord; }

OutletContinuous::OutletContinuous() = default;

// Fades the loop out and drops the target reference.
OutletContinuous::~OutletContinuous()
{
    soundLoop.stop(SOUND_FADE);
    target.set(nullptr);
}

void OutletContinuous::setKind(uint32_t mask, const char* miss, const char* hit, BeamVisual* (*makeVisual)(),
                               const char* flare, UColor flareColour, float newFlareScale, float newWidthByPower)
{
    damageTypeMask = mask;
    missSound = qel->pResourceManager->findLoadedAs<Sound>(miss);
    hitSound = qel->pResourceManager->findLoadedAs<Sound>(hit);
    flareScale = newFlareScale;
    widthByPower = newWidthByPower;
    // Sounds are looked up on every role, but the beam and flares exist only on clients, and later
    // drawing checks beamVisual before using them.
    if (!isClientRole())
        return;
    // makeVisual must return an object, since it is used at once.
    BeamVisual* visual = makeVisual();
    visual->bDontDraw = true;
    addChild(visual);
    beamVisual = visual;
    // startFlare and endFlare get identical hidden flares, tinted with the given colour.
    for (TypedPointer<Renderable>* slot : {&startFlare, &endFlare}) {
        auto* drawn = new Renderable;
        drawn->setSkin(EffectTools::findSprite(flare));
        drawn->color = flareColour;
        drawn->bDontDraw = true;
        addChild(drawn);
        *slot = drawn;
    }
}

CollisionVolume* OutletContinuous::targetVolume() const { return static_cast<CollisionVolume*>(target.get()); }

void OutletContinuous::local_attach(PlayerInfo* owner, float x, float y, float z, float newAngleOffset,
                                    float newConeAngle, int newDamage, float newPower)
{
    setOwner(owner);
    setPosition(x, y, z);
    updateVisual();
    angleOffset = newAngleOffset;
    coneAngle = newConeAngle;
    damage = newDamage;
    power = newPower;
}

// The loop sits at the owner's ship, or at the outlet without one, and its fifth argument grows
// with power: 1.15 at power 1.
void OutletContinuous::playLoop(Sound* sound)
{
    if (!isClientRole())
        return;
    GameObject* ship = ownerShip();
    Vector3 at = ship ? ship->position : position;
    soundLoop.play(sound, at.x, at.y, at.z, 0.85f + 0.3f * power, 0.0);
}

void OutletContinuous::local_setFiring(bool bOn)
{
    bFiring = bOn;
    // Stopping drops the target, so a later tick draws no stale beam to it.
    if (!bOn)
        target.set(nullptr);
    if (!isClientRole())
        return;
    if (bOn)
        playLoop(missSound);
    else
        soundLoop.stop(SOUND_FADE);
}

// Any target, even none, means firing. A null target switches the loop to the miss sound and a
// real one to the hit sound; playLoop does nothing off clients.
void OutletContinuous::local_setTarget(CollisionVolume* volume)
{
    target.set(volume);
    bFiring = true;
    playLoop(volume ? hitSound : missSound);
}

// The nearest surface in the cone; on equal distances the earlier volume in
// the list stays.
CollisionVolume* OutletContinuous::nearestInCone(const Vector3& from, float angle) const
{
    QelBase* list = targetList(true);
    if (!list)
        return nullptr;
    const float apex[3] = {from.x, from.y, from.z};
    // A volume is taken only when its surface distance is below NO_HIT.
    float best = NO_HIT;
    CollisionVolume* chosen = nullptr;
    for (BasicLink* node = list->firstChild; node; node = node->nextSibling) {
        if (node->bRemoved)
            continue;
        auto* volume = static_cast<CollisionVolume*>(static_cast<ObjectLinkNode*>(node)->get());
        // Removed links, unhittable volumes and volumes whose owner is already removed are
        // skipped.
        if (!isHittable(volume) || (volume->getOwner() && volume->getOwner()->bRemoved))
            continue;
        if (!volume->isInsideCone(apex, angle, coneAngle, false))
            continue;
        // The distance is to the surface: the centre distance minus the radius, which is negative
        // inside a volume. A at 100 with radius 20 (80) beats B at 90 with radius 5 (85).
        float d = distanceTo(from, volume) - volume->radius;
        if (d < best) {
            best = d;
            chosen = volume;
        }
    }
    return chosen;
}

void OutletContinuous::server_onFire(bool bDealDamage)
{
    Vector3 from = muzzlePoint();
    float angle = direction(angleOffset);
    qelAssert(theRole()->isServer(), "THEROLE->isServer()", "OutletContinuous::server_onFire");
    ServerScope server;
    CollisionVolume* chosen = nearestInCone(from, angle);
    GameController* gc = GameController::current();
    if (chosen) {
        Vector3 d = chosen->position - from;
        float b = std::atan2(d.y, d.x);
        // The hit lies on the line to the centre at the surface distance: from (0,0) to a centre
        // at (30,40) with radius 10, that is 40 along (0.6, 0.8), giving (24,32).
        Vector3 hit = from + Vector3{std::cos(b), std::sin(b), 0.0f} * (distanceTo(from, chosen) - chosen->radius);
        // Without a controller, or with the hit outside the playfield, the target is dropped, and
        // no hit is applied.
        if (!gc || !insidePlayfield(gc->getPlayfieldRect(), hit))
            chosen = nullptr;
        else if (bDealDamage)
            rpc_local_onHit(chosen, hit.x, hit.y, hit.z);
    }
    // The target is sent only when it changes, not on every shot.
    if (chosen != targetVolume())
        rpc_local_setTarget(chosen);
    if (!bDealDamage)
        return;
    // Only passes that apply damage are counted as shots fired.
    if (gc)
        gc->waveStats.shotsFired.add(1);
    // If this hit removed the target's owner, a second pass without damage picks the next target
    // at once. That pass returns before reaching this point, so it cannot recurse further.
    if (chosen && chosen->getOwner() && chosen->getOwner()->bRemoved)
        server_onFire(false);
}

void OutletContinuous::tick(double time, double dt)
{
    // The heading follows the outlet's direction on every role before the client work and the base
    // tick.
    setHeading(direction(angleOffset));
    if (isClientRole())
        clientTick(time, dt);
    QelBase::tick(time, dt);
}

void OutletContinuous::clientTick(double time, double dt)
{
    bend.tick(time, dt);
    if (!beamVisual)
        return;
    float r = localRandom();
    beamVisual->bDontDraw = !bFiring;
    startFlare->bDontDraw = !bFiring;
    endFlare->bDontDraw = true;
    // One random draw per tick makes the flare flicker: with power 1 and flareScale 1, s runs from
    // 0.75 at r = 0 towards 3.
    float s = power * 3.0f * flareScale * (0.25f + 0.75f * r);
    Vector3 from = muzzlePoint();
    startFlare->setTransform(nullptr, &from, nullptr, nullptr);
    startFlare->setScaleXYZ(s, s, 1.0f);
    // A nonzero widthByPower only switches the beam width to power; its own value is not used
    // here.
    float width = widthByPower != 0.0f ? power : 1.0f;
    if (targetVolume())
        drawToTarget(from, s, width);
    else
        drawToEdge(from, width);
}

// The bend wanders to the outside of the outlet's side of the ship.
void OutletContinuous::drawToTarget(const Vector3& from, float scale, float width)
{
    CollisionVolume* volume = targetVolume();
    Vector3 d = volume->position - from;
    float length = std::sqrt(d.x * d.x + d.y * d.y) - volume->radius;
    float b = std::atan2(d.y, d.x);
    // A new bend target is chosen only after the previous one is reached. With r from localRandom,
    // m is r − 1 when the outlet sits above the ship's axis, r below it, and 2r − 1 on it.
    if (bend.progress >= 1.0f) {
        float r = localRandom();
        float m = position.y > 0.0f ? r - 1.0f : (position.y < 0.0f ? r : 2.0f * r - 1.0f);
        bend.setTarget(m, 0.0f);
    }
    beamVisual->setBeam(length, bend.value, true);
    Vector3 rotation{0.0f, 0.0f, b};
    Vector3 scaleBy{1.0f, width, 1.0f};
    beamVisual->setTransform(nullptr, &from, &rotation, &scaleBy);
    // The end flare sits at the surface point, shown only while firing.
    Vector3 end = from + Vector3{std::cos(b), std::sin(b), 0.0f} * length;
    endFlare->bDontDraw = !bFiring;
    endFlare->setTransform(nullptr, &end, nullptr, nullptr);
    endFlare->setScaleXYZ(scale, scale, 1.0f);
    // The loop sound follows the target's centre.
    soundLoop.setPosition(volume->position.x, volume->position.y, volume->position.z, true);
}

void OutletContinuous::drawToEdge(const Vector3& from, float width)
{
    GameController* gc = GameController::current();
    float angle = direction(angleOffset);
    // Without a controller the beam is aimed at an empty rectangle.
    FloatRect field = gc ? gc->getPlayfieldRect() : FloatRect{};
    Vector3 edge = rayToRectEdge(from.x, from.y, from.z, angle, field.x0, field.y0, field.x1, field.y1);
    Vector3 d = edge - from;
    // A beam to the edge is straight: zero bend and the last flag off.
    beamVisual->setBeam(std::sqrt(d.x * d.x + d.y * d.y), 0.0f, false);
    Vector3 rotation{0.0f, 0.0f, angle};
    Vector3 scaleBy{1.0f, width, 1.0f};
    beamVisual->setTransform(nullptr, &from, &rotation, &scaleBy);
    GameObject* ship = ownerShip();
    Vector3 at = ship ? ship->position : from;
    soundLoop.setPosition(at.x, at.y, at.z, true);
    // When the target is lost while the hit sound still loops, the loop switches back to the miss
    // sound.
    if (bFiring && hitSound && soundLoop.getSound() == hitSound)
        playLoop(missSound);
}

void OutletContinuous::render()
{
    BulletOutlet::render();
    // The cone is drawn only in the statistics debug view, on clients that have a beam visual.
    if (qel && (qel->debugLevel & GameController::DEBUG_STATISTICS) && isClientRole() && beamVisual)
        drawSearchCone();
}

// A translucent triangle from the beam's start, opening by the cone angle
// along the outlet's direction.
void OutletContinuous::drawSearchCone()
{
    // The apex is the beam's position, which clientTick set to the muzzle point.
    Vector3 apex = beamVisual->position;
    float angle = direction(angleOffset);
    VertexBuffer cone(3);
    cone.vertexData[0] = {apex.x, apex.y, apex.z, CONE_APEX_COLOUR, 0.0f, 0.0f};
    for (int side = 0; side < 2; ++side) {
        // The corners lie at ±half the cone angle: with direction 0 and coneAngle 0.5, they sit at
        // −0.25 and 0.25 radians, CONE_REACH away.
        float edge = angle + (side == 0 ? -0.5f : 0.5f) * coneAngle;
        cone.vertexData[size_t(side + 1)] = {apex.x + std::cos(edge) * CONE_REACH, apex.y + std::sin(edge) * CONE_REACH,
                                             apex.z, CONE_EDGE_COLOUR, 0.0f, 0.0f};
    }
    cone.upload();
    qel->pQelGraphics->resetWorldTransform();
    cone.draw(nullptr, true, TRIANGLES, 0, -1);
}

void OutletContinuous::sparkle(float x, float y, float z, UColor colour)
{
    // Glints appear only when showsHitEffects allows them.
    if (showsHitEffects())
        addEffect(new GlintParticleBurst(2, x, y, z, 50.0f, 75.0f, 0.0f, TURN, colour, 2.0));
}

// The GameObject part; angleOffset and coneAngle as 16-bit floats; bFiring as
// a bit; damage as a compact signed integer; power as a 16-bit float.
void OutletContinuous::netCopy(Packet* packet)
{
    Bullet::netCopy(packet);
    packet->doFloat16(angleOffset);
    packet->doFloat16(coneAngle);
    packet->doBool(bFiring);
    // damage is copied through a local int for doInt and written back, so writing leaves it
    // unchanged.
    int amount = damage;
    packet->doInt(amount);
    damage = amount;
    packet->doFloat16(power);
}

void OutletContinuous::rpc_local_attach(PlayerInfo* owner, float x, float y, float z, float newAngleOffset,
                                        float newConeAngle, int newDamage, float newPower)
{
    // The offset is packed into one Vector3 for attachInPlace.
    RpcOutletContinuousAttach::send(this, owner, Vector3{x, y, z}, newAngleOffset, newConeAngle, newDamage, newPower);
}

void OutletContinuous::rpc_local_setTarget(CollisionVolume* volume) { RpcOutletContinuousSetTarget::send(this, volume); }

void OutletContinuous::rpc_local_setFiring(bool bOn) { RpcOutletContinuousSetFiring::send(this, bOn); }
