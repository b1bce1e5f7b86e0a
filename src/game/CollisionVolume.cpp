/*
 * Provides a circular hit area in the XY plane that belongs to one GameObject, set by an offset
 * and a radius local to its owner. update places it in the world and keeps the position from the
 * start of the frame, so the hit tests can sweep the path moved during that frame. The tests cover
 * points, other volumes, cones and beams, all ignoring z. Damage is passed on to the owner, and
 * the rpc_local_* methods send remote calls that reach the local_* methods. mayBelongTo guards
 * ownership in both local_attach and netCopy.
 */
#include "game/CollisionVolume.h"
#include "app/Global.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/RefusedCall.h"
#include "engine/TreeLimits.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/Renderable.h"
#include "engine/ResourceManager.h"
#include "engine/Utilities.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/GameObject.h"
#include "render/FontQuad.h"
#include "render/Skin.h"
#include <algorithm>
#include <cmath>

const RuntimeClassRecord CollisionVolume::classRecord =
    registeredClassById<CollisionVolume, QelBase, gameclassid::COLLISIONVOLUME>("CollisionVolume");

namespace {

// The calls whose positions travel as x and y only.
void attachInPlace(CollisionVolume& volume, GameObject* owner, Vector3 offset, float radius)
{
    // Unpacks the vector into the separate coordinates that local_attach takes.
    volume.local_attach(owner, offset.x, offset.y, offset.z, radius);
}

void damageInPlace(CollisionVolume& volume, GameObject* attacker, int amount, int damageKinds, Vector3 at)
{
    // Unpacks the hit position for local_damage in the same way.
    volume.local_damage(attacker, amount, damageKinds, at.x, at.y, at.z);
}

constexpr float PI = 3.14159265f;
constexpr float HALF_PI = PI / 2.0f;

// Every distance test in this file uses this, so z never affects a hit.
float squaredXY(float dx, float dy) { return dx * dx + dy * dy; }

}

using namespace gameclassid;
// The rpc_local_* methods send through these; attach and damage go through the Vector3 adapters
// above rather than the member functions directly.
struct RpcCollisionVolumeAttach : RemoteCall<COLLISIONVOLUME_ATTACH, &attachInPlace, RPC::RPC_LOCAL> {};
struct RpcCollisionVolumeDamage : RemoteCall<COLLISIONVOLUME_DAMAGE, &damageInPlace, RPC::RPC_LOCAL> {};
struct RpcCollisionVolumeSetDamageFactor
    : RemoteCall<COLLISIONVOLUME_SETDAMAGEFACTOR, &CollisionVolume::local_setDamageFactor, RPC::RPC_LOCAL> {};
struct RpcCollisionVolumeSetEnabled
    : RemoteCall<COLLISIONVOLUME_SETENABLED, &CollisionVolume::local_setEnabled, RPC::RPC_LOCAL> {};
struct RpcCollisionVolumeSetPrimary
    : RemoteCall<COLLISIONVOLUME_SETPRIMARY, &CollisionVolume::local_setPrimary, RPC::RPC_LOCAL> {};

const RuntimeClassRecord* CollisionVolume::getClass() const { return &classRecord; }

CollisionVolume::CollisionVolume() = default;

// An unchecked cast: ownerLink is only set through local_attach or netCopy, both of which pass a
// GameObject.
GameObject* CollisionVolume::getOwner() const { return static_cast<GameObject*>(ownerLink.get()); }

// A null candidate is always allowed, so local_attach with null clears the owner.
bool CollisionVolume::mayBelongTo(const GameObject* candidate) const
{
    if (!candidate)
        return true;
    QelBase* current = ownerLink.get();
    // A volume with a parent must sit in the candidate's collisionVolumes list; one with no parent
    // must have no keeper.
    bool bHeldElsewhere = parent ? parent != &candidate->collisionVolumes : treelimits::keeperOf(this) != nullptr;
    // A volume that already has an owner can only be attached to that same owner again, never
    // moved to another.
    return (!current || current == candidate) && !bHeldElsewhere;
}

void CollisionVolume::local_attach(GameObject* newOwner, float x, float y, float z, float newRadius)
{
    if (!mayBelongTo(newOwner)) {
        refuseCall("CollisionVolume::local_attach", "volume %d belongs to another object; %s %d refused.", objectUID,
                   newOwner->getClass()->name, newOwner->objectUID);
        return;
    }
    // Local and world radius both start at newRadius; update then scales the world radius by the
    // owner's scale.
    localRadius = newRadius;
    localOffset = {x, y, z};
    radius = newRadius;
    ownerLink.set(newOwner);
    update();
    // A new volume starts where it is attached, not at the origin.
    previousPosition = position;
}

void CollisionVolume::local_damage(GameObject* attacker, int amount, int damageKinds, float x, float y, float z)
{
    // The damage dealt, which damageOwner returns, is dropped here.
    damageOwner(attacker, amount, damageKinds, x, y, z);
}

int CollisionVolume::damageOwner(GameObject* attacker, int amount, int damageKinds, float x, float y, float z)
{
    GameObject* owner = getOwner();
    // Passes this volume along, so the owner can tell which of its volumes was hit; without an
    // owner no damage is dealt and 0 is returned.
    return owner ? owner->damage(attacker, amount, damageKinds, x, y, z, this) : 0;
}

void CollisionVolume::update()
{
    // previousPosition moves forward only once per frame, so several updates in one frame still
    // sweep from where the volume stood when the frame began.
    if (qel->frameCount != updateFrame) {
        previousPosition = position;
        updateFrame = qel->frameCount;
    }
    GameObject* owner = getOwner();
    if (!owner)
        return;
    owner->local2world(position, localOffset);
    // Only scale.x affects the radius, so a non-uniform scale is not reflected in the circle.
    radius = owner->scale.x * localRadius;
    GameController* gc = GameController::current();
    if (!gc)
        return;
    FloatRect field = gc->getPlayfieldRect();
    float x = position.x, y = position.y, r = radius;
    // True when the circle's bounding square overlaps the field, with y0 taken as the upper y edge
    // and y1 as the lower one; with no owner or no controller the flag keeps its old value.
    bInsidePlayfield = !(field.x0 > x + r || field.x1 < x - r || field.y0 < y - r || field.y1 > y + r);
}

bool CollisionVolume::isNearPoint(const float point[3], float extraRadius) const
{
    float reach = radius + extraRadius;
    // The comparison is strict, so a point exactly at the reach does not count as near.
    return squaredXY(position.x - point[0], position.y - point[1]) < reach * reach;
}

// Samples the path one diameter apart from the current position back towards
// the previous one, which itself is not tested.
bool CollisionVolume::sweepHits(const Vector3& point, float reach) const
{
    float dx = previousPosition.x - position.x, dy = previousPosition.y - position.y;
    float moved = squaredXY(dx, dy);
    // A move shorter than one diameter is checked only at the current position.
    if (moved < 4.0f * radius * radius)
        return squaredXY(position.x - point.x, position.y - point.y) < reach * reach;
    if (radius == 0.0f)
        return false;
    // The number of samples is floor(distance / diameter + 1): a move of 10 with radius 2 gives 3
    // samples, at t = 0, 1/3 and 2/3.
    int n = static_cast<int>(std::sqrt(moved) / (2.0f * radius) + 1.0f);
    float step = 1.0f / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) * step;
        float qx = position.x + dx * t, qy = position.y + dy * t;
        if (squaredXY(qx - point.x, qy - point.y) < reach * reach)
            return true;
    }
    return false;
}

bool CollisionVolume::sweepHitsPoint(const float point[3], float extraRadius) const
{
    // Only this volume's own path is swept; the point is treated as fixed.
    return sweepHits({point[0], point[1], point[2]}, radius + extraRadius);
}

bool CollisionVolume::sweepHitsVolume(const CollisionVolume* other) const
{
    // The other volume is tested at its current position only, with the two radii added together.
    return sweepHits(other->position, other->radius + radius);
}

bool CollisionVolume::isInsideCone(const float apex[3], float angle, float spread, bool checkPath) const
{
    float c = std::cos(angle), s = std::sin(angle);
    float dx = position.x - apex[0], dy = position.y - apex[1];
    float along = c * dx + s * dy;
    // The volume's centre is behind the apex.
    if (along < 0.0f)
        return false;
    float cp = std::cos(angle + HALF_PI), sp = std::sin(angle + HALF_PI);
    float lateral = cp * dx + sp * dy;
    // The volume counts as inside when its nearest edge lies within sin(spread/2) of the distance
    // along the axis; with spread = pi/2 and along = 10 that limit is about 7.07.
    if (std::fabs(lateral) - radius < std::sin(spread / 2.0f) * along)
        return true;
    if (!checkPath)
        return false;
    float ex = previousPosition.x - apex[0], ey = previousPosition.y - apex[1];
    if (c * ex + s * ey < 0.0f)
        return false;
    // If the previous position was also in front and the centre's side of the axis changed since
    // then, the volume crossed the cone's axis during the frame.
    return lateral * (cp * ex + sp * ey) < 0.0f;
}

bool CollisionVolume::intersectBeam(const float origin[3], float angle, float length, float halfWidth,
                                    bool checkPath, float* outDistance, float* outAngle) const
{
    float c = std::cos(angle), s = std::sin(angle);
    float dx = position.x - origin[0], dy = position.y - origin[1];
    float along = c * dx + s * dy;
    // Rejects the volume when its centre projects more than one radius before the origin or past
    // the far end of the beam.
    if (along < -radius || along > radius + length)
        return false;
    // The origin lies inside the circle: the distance is 0 and the angle points from the volume's
    // centre back toward the origin.
    if (along < radius && squaredXY(dx, dy) < radius * radius) {
        if (outDistance)
            *outDistance = 0.0f;
        if (outAngle)
            *outAngle = std::atan2(dy, dx) + PI;
        return true;
    }
    if (along < 0.0f)
        return false;
    float cp = std::cos(angle + HALF_PI), sp = std::sin(angle + HALF_PI);
    float lateral = cp * dx + sp * dy;
    if (std::fabs(lateral) < radius + halfWidth) {
        float dist = 0.0f;
        if (outDistance) {
            float t = std::clamp(std::fabs(lateral) / radius, 0.0f, 1.0f);
            // The hit is set back by the circle's depth at that lateral offset: with lateral 0 it
            // is along - radius, the near surface; with lateral of radius or more it is along
            // itself.
            dist = along - radius + radius * t * t;
            *outDistance = dist;
            if (dist > length)
                return false;
        }
        if (outAngle)
            *outAngle = std::atan2(origin[1] + dist * s - position.y, origin[0] + dist * c - position.x);
        return true;
    }
    if (!checkPath)
        return false;
    float ex = previousPosition.x - origin[0], ey = previousPosition.y - origin[1];
    float lateral2 = cp * ex + sp * ey;
    // A swept hit needs the centre to have crossed from one side of the beam's axis to the other
    // since the last frame.
    if (lateral * lateral2 >= 0.0f)
        return false;
    if (outDistance) {
        float d = std::sqrt(squaredXY(dx, dy)), e = std::sqrt(squaredXY(ex, ey));
        *outDistance = e + (d - e) * std::fabs(lateral2) / (std::fabs(lateral) + std::fabs(lateral2));
    }
    if (outAngle)
        *outAngle = angle + PI;
    return true;
}

// A circle sprite over the volume, coloured by its state; a damage factor
// other than 1 is printed on it.
void CollisionVolume::drawDebug()
{
    QelBase* resource = qel->pResourceManager ? qel->pResourceManager->find("debugCircle:0", false) : nullptr;
    // Nothing is drawn when the resource is missing or is not a Skin.
    if (!resource || !resource->getClass()->isKindOf(&Skin::classRecord))
        return;
    auto* skin = static_cast<Skin*>(resource);
    // Later checks override earlier ones: an invulnerable owner beats disabled, which beats a zero
    // damage factor, which beats primary.
    UColor colour = 0xFF40FF00;
    if (bPrimary)
        colour = 0xFFFFFF00;
    if (damageFactor == 0.0f)
        colour = qel->frameCount % 2 ? 0xFFFFFF00 : 0xFFFF0000;
    if (!bEnabled)
        colour = 0xFF800000;
    if (GameObject* owner = getOwner(); owner && owner->bInvulnerable)
        colour = 0xFF000000;
    Renderable sprite;
    sprite.bSkipVisibility = true;
    sprite.color = colour;
    sprite.pSkin = skin;
    // The scale maps the skin's half width onto the radius, so the sprite's diameter matches the
    // circle.
    float factor = skin->width > 0.0f ? radius / (skin->width / 2.0f) : 0.0f;
    sprite.setScaleXYZ(factor, factor, 1.0f);
    sprite.setPosition(position.x, position.y, position.z);
    sprite.render();
    if (damageFactor != 1.0f && global && global->fontTiny)
        global->fontTiny->print(position.x, position.y, position.z, 0xFFFFFFFF,
                                formatString("%.2lf", static_cast<double>(damageFactor)), 4);
}

// The registered children; owner as an object id; enabled and primary as bits;
// offset x and y, then the world radius, as 16-bit floats; the damage factor
// as 4 raw bytes; centre x and y as 16-bit floats. Offset and centre read back
// with z = 0, and the reader takes the centre as the frame's first position.
void CollisionVolume::netCopy(Packet* packet)
{
    // Both writing and reading run the same sequence of fields, so any change to the order must
    // keep both sides matching.
    QelBase::netCopy(packet);
    GameObject* owner = getOwner();
    packet->doPointer2(owner);
    packet->doBool(bEnabled);
    packet->doBool(bPrimary);
    packet->doVector2D16(localOffset);
    packet->doFloat16(radius);
    packet->doBytes(&damageFactor, 4);
    packet->doVector2D16(position);
    if (packet->bWriting)
        return;
    // A damage factor that is NaN or infinite fails the packet and is put back to 1.
    if (!std::isfinite(damageFactor)) {
        packet->fail("damage factor out of range");
        damageFactor = 1.0f;
    }
    // An owner that is refused leaves ownerLink and previousPosition as they were.
    if (!mayBelongTo(owner)) {
        packet->fail("volume owner that does not hold it");
        return;
    }
    ownerLink.set(owner);
    previousPosition = position;
}

void CollisionVolume::rpc_local_attach(GameObject* newOwner, float x, float y, float z, float newRadius)
{
    // Packs the coordinates into a Vector3 for the attach adapter.
    RpcCollisionVolumeAttach::send(this, newOwner, Vector3{x, y, z}, newRadius);
}

void CollisionVolume::rpc_local_setEnabled(bool bValue) { RpcCollisionVolumeSetEnabled::send(this, bValue); }
void CollisionVolume::rpc_local_setPrimary(bool bValue) { RpcCollisionVolumeSetPrimary::send(this, bValue); }

void CollisionVolume::rpc_local_setDamageFactor(float factor)
{
    RpcCollisionVolumeSetDamageFactor::send(this, factor);
}

void CollisionVolume::rpc_local_damage(GameObject* attacker, int amount, int damageKinds, float x, float y, float z)
{
    // Packs the hit position into a Vector3 in the same way for the damage adapter.
    RpcCollisionVolumeDamage::send(this, attacker, amount, damageKinds, Vector3{x, y, z});
}
