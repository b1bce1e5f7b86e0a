/*
 * Implements the fast streak. A launch arrives through the generic launchWithSpeedAt RPC into
 * local_launch, which fixes velocity and scale. Each tick advances position and distance
 * travelled; then the server runs serverStep and any other role runs clientSpan. On a hit the
 * server first sends the impact range and then the hit, so clients can clip the drawn streak at
 * the impact point through hitRange.
 */
#include "player/BulletFast.h"
#include "engine/ClientScope.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ResourceManager.h"
#include "engine/ServerScope.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIds.h"
#include "game/ObjectLinkNode.h"
#include "game/PlayerInfo.h"
#include "render/ClipQuad.h"
#include <algorithm>

const RuntimeClassRecord BulletFast::classRecord =
    registeredClassById<BulletFast, Bullet, gameclassid::BULLETFAST>("BulletFast");

struct RpcBulletFastLaunch : RemoteCall<gameclassid::BULLETFAST_LAUNCH, &Bullet::launchWithSpeedAt<BulletFast>, RPC::RPC_LOCAL> {};
struct RpcBulletFastSetRange
    : RemoteCall<gameclassid::BULLETFAST_SETRANGE, &BulletFast::local_setRange, RPC::RPC_LOCAL> {};

const RuntimeClassRecord* BulletFast::getClass() const { return &classRecord; }

// A streak is never removed by the impact itself, only once it has passed it.
BulletFast::BulletFast()
{
    bDiesOnImpact = false;
    // The clip quad is the skin, and bOwnsSkin marks the bullet as its owner.
    clip = new ClipQuad;
    setSkin(clip);
    bOwnsSkin = true;
}

BulletFast::~BulletFast() = default;

void BulletFast::setReferenceImage(const char* name)
{
    auto* quad = qel->pResourceManager->findLoadedAs<Quad>(name);
    // A missing image leaves the clip's previous reference in place.
    if (!quad)
        return;
    clip->setReference(quad);
    updateVisual();
}

// Zero when no reference is set, which clientSpan treats as nothing to draw and serverStep as a
// zero-length streak.
float BulletFast::referenceLength() const { return clip->reference ? clip->reference->width : 0.0f; }

void BulletFast::local_launch(PlayerInfo* owner, float x, float y, float z, float angle, float newSpeed)
{
    setOwner(owner);
    // With an owner the streak is a player bullet and targets enemies; without one it targets
    // players.
    bPlayerBullet = owner != nullptr;
    setHeading(angle);
    setPosition(x, y, z);
    updateVisual();
    speed = newSpeed;
    // Velocity is fixed here; tick never changes it.
    velocity = headingVector * newSpeed;
    rotation.z = angle;
    updateVisual();
    // lengthScale scales the length, and the width is lengthScale times widthFactor.
    setScaleXYZ(lengthScale, lengthScale * widthFactor, lengthScale);
    updateVisual();
}

void BulletFast::tick(double time, double dt)
{
    Bullet::tick(time, dt);
    float step = static_cast<float>(dt);
    // travelled is the distance from the launch point, used for range and clipping.
    travelled += speed * step;
    position = position + velocity * step;
    updateVisual();
    NetRole* role = theRole();
    if (role && role->isServer())
        serverStep();
    else
        clientSpan();
}

void BulletFast::serverStep()
{
    qelAssert(theRole()->isServer(), "THEROLE->isServer()", "BulletFast::tick");
    ServerScope server;
    if (!isOnScreen())
        remove();
    float length = lengthScale * referenceLength();
    // After a hit, removal waits until the tail is past the impact: length 200 and hitRange 150
    // remove the streak once travelled exceeds 350.
    if (bHasHit && travelled > length + hitRange)
        remove();
    QelBase* list = targetList(bPlayerBullet);
    // At most one hit per streak, and none without a target list.
    if (bHasHit || !list)
        return;
    // The tested segment is capped by travelled so it never reaches behind the launch point:
    // length 200 and fraction 0.8 give 160, but only 50 after 50 units.
    float segment = std::min(hitLengthFraction * length, travelled);
    Vector3 tail = position - headingVector * segment;
    const float origin[3] = {tail.x, tail.y, tail.z};
    float halfWidth = hitWidthFactor * lengthScale * 0.5f;
    float best = NO_HIT;
    // best comes back as the distance from the tail to the impact.
    CollisionVolume* target = findBeamHit(list, origin, heading, segment, halfWidth, best);
    if (!target)
        return;
    Vector3 impact = tail + headingVector * best;
    // The range is measured from the launch point and is sent before the hit: travelled 300,
    // segment 160 and best 40 give 180.
    rpc_local_setRange(travelled - segment + best);
    rpc_local_onHit(target, impact.x, impact.y, impact.z);
    bHasHit = true;
}

void BulletFast::clientSpan()
{
    float length = referenceLength();
    // Guards the divisions below and skips drawing when no reference is set.
    if (length <= 0.0f || lengthScale <= 0.0f)
        return;
    // Cuts are in reference pixels: length 256, lengthScale 2 and travelled 100 cut 206 from the
    // tail, so only the 50 covered pixels show.
    float tailCut = bClipTail ? length - travelled / lengthScale : 0.0f;
    // Negative, and so 0 after clamping, until travelled passes hitRange; after that the head is
    // trimmed by the overshoot.
    float headCut = bClipHead ? (travelled - hitRange) / lengthScale : 0.0f;
    clip->setSpan(std::clamp(tailCut, 0.0f, length), std::clamp(headCut, 0.0f, length));
}

// The GameObject part; velocity x and y, hitRange, travelled and speed as
// 16-bit floats.
void BulletFast::netCopy(Packet* packet)
{
    Bullet::netCopy(packet);
    packet->doFloat16(velocity.x);
    packet->doFloat16(velocity.y);
    packet->doFloat16(hitRange);
    packet->doFloat16(travelled);
    packet->doFloat16(speed);
}

void BulletFast::rpc_local_launch(PlayerInfo* owner, float x, float y, float z, float angle, float newSpeed)
{
    // The coordinates are packed into one Vector3 for the shared launch message.
    RpcBulletFastLaunch::send(this, owner, Vector3{x, y, z}, angle, newSpeed);
}

void BulletFast::rpc_local_setRange(float range) { RpcBulletFastSetRange::send(this, range); }
