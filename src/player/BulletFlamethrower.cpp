/*
 * Implements the flame puff. local_launch, reached through the generic launchAt RPC, aims an
 * interpolated path from the launch point to REACH units ahead. Each tick moves the puff along the
 * path and derives its radius from progress. On the server, serverStep removes the puff at full
 * progress, fires a damage pulse every pulseInterval seconds and snuffs enemy bullets inside the
 * radius. Damage is sent by RPC before each hit, so receivers apply the current amount.
 */
#include "player/BulletFlamethrower.h"
#include "effects/EffectTools.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIds.h"
#include "game/PlayerInfo.h"
#include "game/GameController.h"
#include "game/ObjectLinkNode.h"
#include "render/Quad.h"
#include <algorithm>
#include <vector>

const RuntimeClassRecord BulletFlamethrower::classRecord =
    registeredClassById<BulletFlamethrower, Bullet, gameclassid::BULLETFLAMETHROWER>("BulletFlamethrower");

struct RpcBulletFlamethrowerLaunch
    : RemoteCall<gameclassid::BULLETFLAMETHROWER_LAUNCH, &Bullet::launchAt<BulletFlamethrower>, RPC::RPC_LOCAL> {};
struct RpcBulletFlamethrowerSetDamage
    : RemoteCall<gameclassid::BULLETFLAMETHROWER_SETDAMAGE, &BulletFlamethrower::local_setDamage, RPC::RPC_LOCAL> {};

namespace {
constexpr int DEBUG_DRAWINGS = 0x100;
}

const RuntimeClassRecord* BulletFlamethrower::getClass() const { return &classRecord; }

BulletFlamethrower::BulletFlamethrower() : path(0, 2.0f, true)
{
    // Starts at the youngest damage; each pulse overwrites it through rpc_local_setDamage.
    damage = DAMAGE_YOUNG;
    damageTypeMask = 2;
}

void BulletFlamethrower::local_launch(PlayerInfo* owner, float x, float y, float z, float angle)
{
    setOwner(owner);
    setHeading(angle);
    Vector3 from{x, y, z};
    path.setValue(from);
    // The stretch ends REACH units (400) along the heading.
    path.setTarget(from + headingVector * REACH);
    // Position is set directly so the puff sits at the start before its first tick.
    position = from;
    updateVisual();
}

// Clamped so the radius and damage formulas only see 0..1.
float BulletFlamethrower::progress() const { return std::clamp(path.progress, 0.0f, 1.0f); }

void BulletFlamethrower::tick(double time, double dt)
{
    Bullet::tick(time, dt);
    path.tick(time, dt);
    position = path.value;
    updateVisual();
    // The radius grows from 16 to 32: progress 0.5 gives 16 + 8 = 24.
    float radius = radiusAt(progress());
    // Only with the debug-drawing bit set does the puff get a visible circle.
    if (qel->debugLevel & DEBUG_DRAWINGS)
        showDebugCircle(radius);
    NetRole* role = theRole();
    if (role && role->isServer())
        serverStep(radius, dt);
}

void BulletFlamethrower::showDebugCircle(float radius)
{
    Quad* circle = EffectTools::findSprite("debugCircle:0");
    if (!circle || circle->width <= 0.0f)
        return;
    setSkin(circle);
    // Scaled so the circle's diameter equals twice the radius: a 64-pixel circle at radius 24 gets
    // scale 0.75.
    setScale(2.0f * radius / circle->width);
    updateVisual();
}

void BulletFlamethrower::serverStep(float radius, double dt)
{
    qelAssert(theRole()->isServer(), "THEROLE->isServer()", "BulletFlamethrower::tick");
    ServerScope server;
    float p = progress();
    if (p >= 1.0f)
        remove();
    pulseTimer += dt;
    // The timer resets to zero, so there is at most one pulse per tick; a 0.1 s frame against
    // 0.045 s still gives one.
    if (pulseTimer >= pulseInterval) {
        pulseTimer = 0.0;
        // damageAt(0.5) is 700 − 300 = 400.
        pulse(radius, damageAt(p));
    }
    snuffEnemyBullets(radius);
}

// One pulse burns every volume in reach, not only the first.
void BulletFlamethrower::pulse(float radius, int amount)
{
    // true asks for the same list a player-owned streak targets in BulletFast.
    QelBase* list = targetList(true);
    if (!list)
        return;
    // Volumes are gathered first and hit afterwards, and each is checked with isHittable again
    // just before its hit.
    std::vector<CollisionVolume*> inReach;
    const float centre[3] = {position.x, position.y, position.z};
    for (BasicLink* node = list->firstChild; node; node = node->nextSibling) {
        auto* volume = static_cast<CollisionVolume*>(static_cast<ObjectLinkNode*>(node)->get());
        if (!node->bRemoved && isHittable(volume) && volume->isNearPoint(centre, radius))
            inReach.push_back(volume);
    }
    for (CollisionVolume* volume : inReach) {
        if (!isHittable(volume))
            continue;
        // The amount goes out before each hit so receivers apply this pulse's damage.
        rpc_local_setDamage(amount);
        rpc_local_hit(volume);
    }
}

void BulletFlamethrower::snuffEnemyBullets(float radius)
{
    GameController* gc = GameController::current();
    if (!gc || !gc->enemyBulletLayer)
        return;
    for (BasicLink* node = gc->enemyBulletLayer->firstChild; node; node = node->nextSibling) {
        auto* shot = static_cast<QelBase*>(node);
        // Only Renderable kinds are cast for their position; removed nodes and other kinds are
        // passed over.
        if (node->bRemoved || !shot->getClass()->isKindOf(&Renderable::classRecord))
            continue;
        // Squared distances avoid a square root: radius 24 removes shots closer than 576 squared
        // units.
        if (static_cast<Renderable*>(shot)->position.distanceSquared(position) < radius * radius)
            node->remove();
    }
}

// The GameObject part; the path's own copy.
void BulletFlamethrower::netCopy(Packet* packet)
{
    Bullet::netCopy(packet);
    path.serialize(packet);
}

void BulletFlamethrower::rpc_local_launch(PlayerInfo* owner, float x, float y, float z, float angle)
{
    RpcBulletFlamethrowerLaunch::send(this, owner, Vector3{x, y, z}, angle);
}

void BulletFlamethrower::rpc_local_setDamage(int value) { RpcBulletFlamethrowerSetDamage::send(this, value); }
