/*
 * Runs a ribbon along a Bezier path built in its launch frame. Launch sets origin, heading and
 * speed, and each added point is then rotated by the heading and shifted by the origin. Each tick
 * advances travelled and draws the ribbon up to reach. On the server it also tests the chord from
 * a point partway back to the head for the first beam hit. A hit goes out as setRange followed by
 * onHit, which clips the ribbon and hides the head.
 */
#include "player/BulletSwarm.h"
#include "effects/EffectTools.h"
#include "effects/FadingFlare.h"
#include "engine/ClientScope.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIds.h"
#include "game/PlayerInfo.h"
#include "game/GameController.h"
#include "game/ObjectLinkNode.h"
#include "player/PathRibbon.h"
#include <algorithm>
#include <cmath>

const RuntimeClassRecord BulletSwarm::classRecord =
    registeredClassById<BulletSwarm, Bullet, gameclassid::BULLETSWARM>("BulletSwarm");

using namespace gameclassid;
struct RpcBulletSwarmLaunch : RemoteCall<BULLETSWARM_LAUNCH, &Bullet::launchWithSpeedAt<BulletSwarm>, RPC::RPC_LOCAL> {};
struct RpcBulletSwarmAddPathPoint
    : RemoteCall<BULLETSWARM_ADDPATHPOINT, &BulletSwarm::local_addPathPoint, RPC::RPC_LOCAL> {};
struct RpcBulletSwarmSetRange : RemoteCall<BULLETSWARM_SETRANGE, &BulletSwarm::local_setRange, RPC::RPC_LOCAL> {};
struct RpcBulletSwarmOnHit : RemoteCall<BULLETSWARM_ONHIT, &Bullet::onHitAt<BulletSwarm>, RPC::RPC_LOCAL> {};

namespace {
// The head sits this far behind the front of the ribbon.
constexpr float HEAD_BACK = 10.0f;
constexpr double FLARE_RATE = 4.0;
}

const RuntimeClassRecord* BulletSwarm::getClass() const { return &classRecord; }

// The bullet lives through its hit and is drawn wherever it is: only its
// own tests remove it.
BulletSwarm::BulletSwarm()
{
    damage = 1;
    damageTypeMask = 8;
    bDiesOnImpact = false;
    bSkipVisibility = true;
    head.bSkipVisibility = true;
    bool bHigh = EffectTools::isHighDetail();
    // The ribbon gets 8 at High detail and 4 otherwise, and it reads this object's path member.
    // The skin is handed over with bOwnsSkin set, so the destructor here frees nothing itself.
    ribbon = new PathRibbon(bHigh ? 8 : 4);
    ribbon->setPath(&path);
    ribbon->widthFactor = ribbonWidth;
    ribbon->bExtendEnd = true;
    if (bHigh)
        ribbon->fadeLength = 1.0f;
    setSkin(ribbon);
    bOwnsSkin = true;
}

BulletSwarm::~BulletSwarm() = default;

void BulletSwarm::setKind(int newDamage, const char* ribbonImage, const char* headImage)
{
    damage = newDamage;
    if (Quad* quad = EffectTools::findSprite(ribbonImage))
        ribbon->setRefQuad(quad);
    head.setSkin(EffectTools::findSprite(headImage));
}

float BulletSwarm::ribbonLength() const { return ribbon->refQuad ? ribbon->refQuad->width : 0.0f; }

// A path that a copy left without segments keeps the bullet at its origin.
Vector3 BulletSwarm::pointAt(float distance) const
{
    return path.segments.firstChild ? path.evaluate(distance, nullptr, true) : origin;
}

void BulletSwarm::local_launch(PlayerInfo* owner, float x, float y, float z, float angle, float newSpeed)
{
    setOwner(owner);
    bPlayerBullet = owner != nullptr;
    origin = {x, y, z};
    setHeading(angle);
    speed = newSpeed;
}

void BulletSwarm::local_addPathPoint(Vector3 point, Vector3 tangent)
{
    // Points arrive relative to the launch, so local_launch must have set heading and origin
    // first. Tangents are only rotated, since they are directions.
    path.addPoint(point.rotate(heading) + origin, tangent.rotate(heading));
}

void BulletSwarm::local_setRange(float range)
{
    hitRange = range;
    // The hit is final. serverStep stops testing, the tick stops placing the head, and removal
    // waits until travelled passes hitRange plus the ribbon length.
    bHasHit = true;
    head.bDontDraw = true;
}

void BulletSwarm::tick(double time, double dt)
{
    Bullet::tick(time, dt);
    // Worked case: speed 600 and dt 0.05 add 30. With a ribbon length of 100 and travelled 250,
    // reach is 250 before a hit and tail is 150.
    travelled += speed * static_cast<float>(dt);
    float length = ribbonLength();
    float reach = std::min(travelled, hitRange);
    float tail = std::min(std::max(travelled - length, 0.0f), reach);
    Vector3 headPoint = pointAt(reach);
    // A path that a copy left without segments has no ribbon to draw.
    if (isClientRole() && path.segments.firstChild) {
        ribbon->build(travelled - length, travelled, 0.0f, reach);
        if (!bHasHit)
            placeHead(tail, reach);
    }
    position = pointAt(tail);
    updateVisual();
    NetRole* role = theRole();
    if (role && role->isServer())
        serverStep(reach, headPoint);
}

// The head flickers in size from frame to frame.
void BulletSwarm::placeHead(float tail, float reach)
{
    // The head sits HEAD_BACK behind the front, clamped between tail and reach; travelled 250,
    // tail 150 and reach 250 put it at 240.
    Vector3 at = pointAt(std::clamp(travelled - HEAD_BACK, tail, reach));
    head.setPosition(at.x, at.y, at.z);
    head.setScale(0.75f + 0.25f * EffectTools::r());
}

bool BulletSwarm::isPastPlayfield() const
{
    GameController* gc = GameController::current();
    // While still on its curve the bullet is kept even off screen; the field test applies only
    // once travelled exceeds the path's total length.
    if (!gc || travelled <= path.totalLength)
        return false;
    FloatRect field = gc->getPlayfieldRect();
    return position.x < field.x0 || position.x >= field.x1 || position.y > field.y0 || position.y <= field.y1;
}

void BulletSwarm::serverStep(float reach, const Vector3& headPoint)
{
    qelAssert(theRole()->isServer(), "THEROLE->isServer()", "BulletSwarm::tick");
    ServerScope server;
    float length = ribbonLength();
    if (isPastPlayfield() || (bHasHit && travelled > hitRange + length))
        remove();
    QelBase* list = targetList(bPlayerBullet);
    if (bHasHit || !list)
        return;
    // The chord starts hitLengthFraction of the ribbon behind the front, clamped into 0..reach.
    // For example, length 100, fraction 0.5 and travelled 250 give a start of 200.
    float start = std::clamp(travelled - hitLengthFraction * length, 0.0f, reach);
    Vector3 from = pointAt(start);
    Vector3 chord = headPoint - from;
    float chordLength = std::sqrt(chord.x * chord.x + chord.y * chord.y);
    if (chordLength <= 0.0f)
        return;
    float angle = std::atan2(chord.y, chord.x);
    const float origin3[3] = {from.x, from.y, from.z};
    float best = NO_HIT;
    CollisionVolume* target = findBeamHit(list, origin3, angle, chordLength, 0.0f, best);
    if (!target)
        return;
    // Maps the chord distance back onto the curve linearly: best 25 on a chord of 50 from start
    // 200 to reach 250 gives range 225.
    float range = start + (reach - start) * best / chordLength;
    // setRange is sent before onHit, so the clipped range is set ahead of the hit.
    rpc_local_setRange(range);
    Vector3 impact = pointAt(range);
    rpc_local_onHit(target, impact.x, impact.y, impact.z);
}

void BulletSwarm::onHit(CollisionVolume* target, float x, float y, float z)
{
    Bullet::onHit(target, x, y, z);
    ClientScope client;
    if (!client.isActive() || !head.pSkin)
        return;
    addEffect(new FadingFlare(head.pSkin, x, y, z, 0xFFFFFFFF, 1.0f, FLARE_RATE));
}

void BulletSwarm::render()
{
    GameObject::render();
    if (EffectTools::isHighDetail() && head.pSkin)
        head.render();
}

// The GameObject part; the path's copy; bHasHit as a bit; hitRange and
// travelled as 16-bit floats; origin x and y as 16-bit floats; speed as a
// 16-bit float.
void BulletSwarm::netCopy(Packet* packet)
{
    Bullet::netCopy(packet);
    path.netCopy(packet);
    packet->doBool(bHasHit);
    packet->doFloat16(hitRange);
    packet->doFloat16(travelled);
    packet->doVector2D16(origin);
    packet->doFloat16(speed);
    // After a read, the head's hidden state follows the replicated bHasHit, as local_setRange sets
    // it on a hit.
    head.bDontDraw = bHasHit;
}

void BulletSwarm::rpc_local_launch(PlayerInfo* owner, float x, float y, float z, float angle, float newSpeed)
{
    RpcBulletSwarmLaunch::send(this, owner, Vector3{x, y, z}, angle, newSpeed);
}

void BulletSwarm::rpc_local_addPathPoint(Vector3 point, Vector3 tangent)
{
    RpcBulletSwarmAddPathPoint::send(this, point, tangent);
}

void BulletSwarm::rpc_local_setRange(float range) { RpcBulletSwarmSetRange::send(this, range); }

void BulletSwarm::rpc_local_onHit(CollisionVolume* target, float x, float y, float z)
{
    RpcBulletSwarmOnHit::send(this, target, Vector3{x, y, z});
}
