/*
 * Gives every projectile the shared machinery of launch, flight, hit search and hit resolution. On
 * each tick the server walks the opposite side's collision-volume list, either for the first point
 * hit or for the nearest beam hit, and reports the volume it finds by remote call. Every machine
 * then runs onHit, which deals the damage. On the server it also removes a bullet that dies on
 * impact, and it credits any owning player. Only clients animate sprites and show hit effects, and
 * those effects go into the game controller's effect layers.
 */
#include "player/Bullet.h"
#include "effects/EffectTools.h"
#include "effects/FadingFlare.h"
#include "engine/ClientScope.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/ObjectLinkNode.h"
#include "game/PlayerInfo.h"
#include "render/Quad.h"
#include <algorithm>
#include <cmath>

const RuntimeClassRecord Bullet::classRecord = registeredClassById<Bullet, GameObject, gameclassid::BULLET>("Bullet");

namespace {

// The server's report of a hit found by a tick: every machine takes its own
// current bullet position as the point of impact.
void hitAtOwnPosition(Bullet& bullet, CollisionVolume* target)
{
    bullet.onHit(target, bullet.position.x, bullet.position.y, bullet.position.z);
}

}

using namespace gameclassid;
struct RpcBulletHit : RemoteCall<BULLET_HIT, &hitAtOwnPosition, RPC::RPC_LOCAL> {};
// Carries an explicit impact point, for callers whose point is not the bullet's own position, as
// rpc_local_onHit sends it.
struct RpcBulletOnHit : RemoteCall<BULLET_ONHIT, &Bullet::onHitAt<Bullet>, RPC::RPC_LOCAL> {};
// Registered so that every machine numbers the classes alike; nobody sends it.
struct RpcBulletSetOwner : RemoteCall<BULLET_SETOWNER, &Bullet::setOwner, RPC::RPC_LOCAL> {};

const RuntimeClassRecord* Bullet::getClass() const { return &classRecord; }

Bullet::Bullet() = default;

Bullet::~Bullet() = default;

void Bullet::setOwner(PlayerInfo* owner)
{
    // The owner goes through rpc_local_setPlayerOwner. The shot counts only when bCountsAsShot is
    // set and both an owner and a controller exist, so launchEnemyShot's null owner never counts.
    rpc_local_setPlayerOwner(owner);
    GameController* gc = GameController::current();
    if (bCountsAsShot && owner && gc)
        gc->waveStats.shotsFired.add(1);
}

void Bullet::onHit(CollisionVolume* target, float x, float y, float z)
{
    // A null target deals 0 damage, yet the bullet is still removed and an owned bullet still
    // counts the impact.
    int dealt = target ? target->damageOwner(this, damage, static_cast<int>(damageTypeMask), x, y, z) : 0;
    NetRole* role = theRole();
    if (role && role->isServer() && bDiesOnImpact)
        remove();
    auto* owner = static_cast<PlayerInfo*>(playerOwner.get());
    // Unowned bullets stop here, so they neither count impacts nor credit damage to anyone.
    if (!owner)
        return;
    if (GameController* gc = GameController::current())
        gc->waveStats.shotsImpacted.add(1);
    // The tally wraps rather than overflows.
    owner->pendingDamage = static_cast<int32_t>(static_cast<uint32_t>(owner->pendingDamage) + static_cast<uint32_t>(dealt));
}

QelBase* Bullet::targetList(bool bPlayerSide)
{
    GameController* gc = GameController::current();
    if (!gc)
        return nullptr;
    // A player bullet (true) searches the enemies' volumes, and an enemy bullet searches the
    // players'.
    return bPlayerSide ? &gc->enemyVolumeList : &gc->playerVolumeList;
}

// True exactly when an owning player is set; launchEnemyShot passes null, so enemy shots search
// the players' list.
bool Bullet::hitsEnemySide() const { return playerOwner.get() != nullptr; }

bool Bullet::isHittable(const CollisionVolume* volume)
{
    if (!volume || !volume->bEnabled || !volume->bInsidePlayfield)
        return false;
    // An owner that has left play keeps its volumes listed until it is
    // deleted; a hit then would call it on the clients after it is gone there.
    const GameObject* owner = volume->getOwner();
    // A volume with no owner is hittable once its flags pass.
    return !owner || owner->canBeHit();
}

CollisionVolume* Bullet::findFirstHittable(QelBase* list, const std::function<bool(const CollisionVolume&)>& test)
{
    for (BasicLink* node = list ? list->firstChild : nullptr; node; node = node->nextSibling) {
        // Nodes flagged removed are still walked in the list, so they are skipped explicitly.
        if (node->bRemoved)
            continue;
        auto* volume = static_cast<CollisionVolume*>(static_cast<ObjectLinkNode*>(node)->get());
        if (isHittable(volume) && test(*volume))
            return volume;
    }
    return nullptr;
}

CollisionVolume* Bullet::findPointHit(QelBase* list, const float point[3], float radius, PointTest test)
{
    // Only the first passing volume is returned, so one point bullet reports at most one hit per
    // step.
    return findFirstHittable(list, [&](const CollisionVolume& volume) {
        return test == PointTest::NEAR ? volume.isNearPoint(point, radius) : volume.sweepHitsPoint(point, radius);
    });
}

CollisionVolume* Bullet::findBeamHit(QelBase* list, const float origin[3], float angle, float length,
                                     float halfWidth, float& distance, float* reflect)
{
    // Starts at NO_HIT, so a volume counts only if it is strictly nearer. With no hit, distance
    // stays NO_HIT and the result is null.
    distance = NO_HIT;
    CollisionVolume* nearest = nullptr;
    // Most volumes miss the beam: their owners, held elsewhere in memory, are
    // asked whether they can be hit only for volumes it meets.
    for (BasicLink* node = list ? list->firstChild : nullptr; node; node = node->nextSibling) {
        if (node->bRemoved)
            continue;
        auto* volume = static_cast<CollisionVolume*>(static_cast<ObjectLinkNode*>(node)->get());
        float d = 0.0f;
        float bounce = 0.0f;
        // The flag checks run before the costlier beam intersection; isHittable repeats them and
        // adds the owner check only for volumes the beam meets.
        if (!volume || !volume->bEnabled || !volume->bInsidePlayfield)
            continue;
        if (!volume->intersectBeam(origin, angle, length, halfWidth, false, &d, &bounce) || !isHittable(volume))
            continue;
        if (d < distance) {
            distance = d;
            nearest = volume;
            // reflect changes only when a nearer volume is found, so with no hit the caller's
            // value stays untouched.
            if (reflect)
                *reflect = bounce;
        }
    }
    return nearest;
}

void Bullet::serverPointStep(float radius, const char* function, PointTest test)
{
    NetRole* role = theRole();
    // Only the server decides hits; the function name labels the assertion if this runs elsewhere.
    qelAssert(role && role->isServer(), "THEROLE->isServer()", function);
    ServerScope server;
    const float point[3] = {position.x, position.y, position.z};
    // The hit goes out by remote call rather than through a direct onHit, so every machine applies
    // the same damage.
    if (CollisionVolume* target = findPointHit(targetList(hitsEnemySide()), point, radius, test))
        rpc_local_hit(target);
    // Leaving the view removes the bullet even without a hit; a bullet that dies on impact is
    // removed earlier, by onHit.
    if (!isOnScreen())
        remove();
}

void Bullet::launchPoint(PlayerInfo* owner, float x, float y, float z, float angle)
{
    setOwner(owner);
    setPosition(x, y, z);
    updateVisual();
    setHeading(angle);
    // The sprite's z rotation follows the heading, so the picture faces along its flight.
    rotation.z = angle;
    updateVisual();
}

void Bullet::setSprite(const char* name) { setSkin(EffectTools::findSprite(name)); }

// Hit effects show over everything else.
void Bullet::addEffect(QelBase* effect) { addEffectTo(&GameController::frontEffectLayer, effect); }

void Bullet::addEffectTo(TypedPointer<QelBase> GameController::*layer, QelBase* effect)
{
    GameController* gc = GameController::current();
    // With no controller or no such layer, the effect is deleted, so the caller never owns it
    // after this call.
    if (gc && gc->*layer)
        (gc->*layer)->addChild(effect);
    else
        delete effect;
}

bool Bullet::showsHitEffects()
{
    ClientScope client;
    // Effects show only while a client scope is active and the detail setting is High.
    return client.isActive() && EffectTools::isHighDetail();
}

bool Bullet::hasAlternativeShip()
{
    GameController* gc = GameController::current();
    return gc && gc->unlocks[GameController::UNLOCKABLEROVUZIDSPACESHIP];
}

void Bullet::showHitFlare(float x, float y, float z, UColor colour, float flareScale, double rate)
{
    if (!showsHitEffects())
        return;
    // A missing flare sprite simply skips the effect.
    if (Quad* flare = EffectTools::findSprite("flareMy:0"))
        addEffect(new FadingFlare(flare, x, y, z, colour, flareScale, rate));
}

void Bullet::flyStraight(float speed, double dt)
{
    // Moves speed times dt along the heading; e.g. speed 300 with dt 0.02 moves the bullet 6
    // units.
    position = position + headingVector * (speed * static_cast<float>(dt));
    updateVisual();
}

void Bullet::animateFrames(const std::vector<Quad*>& frames, float& phase, float rate, double dt)
{
    if (frames.empty())
        return;
    phase += static_cast<float>(dt) * rate;
    // Wraps the phase into [0, 1), including for a negative rate; e.g. 1.3 becomes 0.3 and -0.2
    // becomes 0.8.
    while (phase < 0.0f)
        phase += 1.0f;
    while (phase >= 1.0f)
        phase -= 1.0f;
    int count = static_cast<int>(frames.size());
    // The frame index is floor(count * phase), clamped to the last frame against float rounding;
    // e.g. 4 frames at phase 0.6 give frame 2.
    int frame = std::min(static_cast<int>(std::floor(static_cast<float>(count) * phase)), count - 1);
    Skin* skin = frames[size_t(frame)];
    // The skin is reset only when the frame changes, so most ticks skip the visual update.
    if (skin != pSkin) {
        setSkin(skin);
        updateVisual();
    }
}

void Bullet::launchEnemyShot(const Vector3& at, float newHeading) { launchPoint(nullptr, at.x, at.y, at.z, newHeading); }

void Bullet::tickAnimatedShot(float speed, float radius, const char* function, const std::vector<Quad*>& frames,
                              float& phase, float rate, double dt, PointTest test)
{
    flyStraight(speed, dt);
    NetRole* role = theRole();
    // The server tests hits and the view but never calls animateFrames, so its bullet keeps
    // whatever skin it already has.
    if (role && role->isServer())
        serverPointStep(radius, function, test);
    else
        animateFrames(frames, phase, rate, dt);
}

void Bullet::rpc_local_hit(CollisionVolume* target) { RpcBulletHit::send(this, target); }

void Bullet::rpc_local_onHit(CollisionVolume* target, float x, float y, float z)
{
    RpcBulletOnHit::send(this, target, Vector3{x, y, z});
}
