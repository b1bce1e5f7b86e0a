/*
 * Implements a growing blast that only the server drives. release creates the wave on the server,
 * registers it and sends the construct call, then post-replication, loading and insertion in the
 * player-bullet layer. local_construct stores the parameters on every machine. On the server it
 * also records the enemy volumes present at that moment in pendingTargets. Each server tick
 * advances progress, derives the radius and damage, sends a hit for each pending volume within
 * reach and unlinks it, so a volume is hit at most once. local_hit damages the volume's owner and
 * adds the amount dealt to the owning player's pendingDamage.
 */
#include "player/Shockwave.h"
#include "engine/TreeLimits.h"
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
#include "player/Bullet.h"
#include <algorithm>

const RuntimeClassRecord Shockwave::classRecord = registeredClassById<Shockwave, GameObject, gameclassid::SHOCKWAVE>("Shockwave");

namespace {
// The centre and the point of a hit travel as x and y and arrive in the
// playing-field plane; the damage kinds travel as a compact integer.
void constructInPlace(Shockwave& wave, PlayerInfo* owner, Vector3 at, float newMaxRadius, int newStartDamage,
                      int newEndDamage, int newDamageKinds, double newSpeed)
{
    // Unpacks what rpc_local_construct packed: the point as a Vector3 and the kinds as an int.
    wave.local_construct(owner, at.x, at.y, at.z, newMaxRadius, newStartDamage, newEndDamage,
                         static_cast<uint32_t>(newDamageKinds), newSpeed);
}
void hitInPlace(Shockwave& wave, CollisionVolume* volume, int amount, Vector3 at)
{
    wave.local_hit(volume, amount, at.x, at.y, at.z);
}
}

struct RpcShockwaveConstruct : RemoteCall<gameclassid::SHOCKWAVE_CONSTRUCT, &constructInPlace, RPC::RPC_LOCAL> {};
struct RpcShockwaveHit : RemoteCall<gameclassid::SHOCKWAVE_HIT, &hitInPlace, RPC::RPC_LOCAL> {};

const RuntimeClassRecord* Shockwave::getClass() const { return &classRecord; }

Shockwave::Shockwave() { treelimits::keep(this, &pendingTargets); }

Shockwave::~Shockwave() = default;

void Shockwave::local_construct(PlayerInfo* owner, float x, float y, float z, float newMaxRadius,
                                int newStartDamage, int newEndDamage, uint32_t newDamageKinds, double newSpeed)
{
    rpc_local_setPlayerOwner(owner);
    setPosition(x, y, z);
    updateVisual();
    maxRadius = newMaxRadius;
    startDamage = newStartDamage;
    endDamage = newEndDamage;
    damageKinds = newDamageKinds;
    speed = newSpeed;
    NetRole* role = theRole();
    // Clients return here, so their pendingTargets stays empty; only the server collects and hits
    // targets.
    if (!role || !role->isServer())
        return;
    GameController* gc = GameController::current();
    if (!gc)
        return;
    // The targets are the enemies present now, not those that come later.
    for (BasicLink* node = gc->enemyVolumeList.firstChild; node; node = node->nextSibling) {
        auto* volume = static_cast<CollisionVolume*>(static_cast<ObjectLinkNode*>(node)->get());
        // Links already marked removed, and volumes that Bullet::isHittable rejects, never become
        // targets.
        if (!node->bRemoved && Bullet::isHittable(volume))
            pendingTargets.addChild(new ObjectLinkNode(volume));
    }
}

Shockwave* Shockwave::release(PlayerInfo* owner, const Vector3& at, float maxRadius, int startDamage, int endDamage,
                              uint32_t damageKinds, double speed)
{
    NetRole* role = theRole();
    // Callers on clients get null and must handle it.
    if (!role || !role->isServer())
        return nullptr;
    ServerScope server;
    auto* wave = new Shockwave;
    role->registerObject(wave, 0);
    wave->rpc_local_construct(owner, at.x, at.y, at.z, maxRadius, startDamage, endDamage, damageKinds, speed);
    wave->rpc_netPostReplicate();
    wave->rpc_local_onLoaded();
    GameController* gc = GameController::current();
    // Without a controller or a layer the wave is still made and returned, but it is not added to
    // the layer.
    if (gc && gc->playerBulletLayer)
        gc->playerBulletLayer->rpc_local_addChild(wave);
    return wave;
}

int Shockwave::damageAt(float atProgress) const
{
    // Linear and truncated toward zero: with start 100 and end 20, a progress of 0.33 gives 100 -
    // 26.4 = 73.6, which becomes 73.
    return static_cast<int>(static_cast<float>(startDamage) +
                            static_cast<float>(endDamage - startDamage) * atProgress);
}

void Shockwave::tick(double time, double dt)
{
    NetRole* role = theRole();
    if (!role || !role->isServer())
        return;
    ServerScope server;
    // With speed 2 the wave reaches its full radius after 0.5 s of ticks.
    progress += static_cast<float>(speed * dt);
    // After remove the tick goes on with progress 1, so volumes first reached in this tick are
    // still hit at maxRadius with endDamage.
    if (progress >= 1.0f) {
        remove();
        progress = 1.0f;
    }
    float radius = maxRadius * progress;
    int amount = damageAt(progress);
    // A wave without an owner still grows and is removed, but hits nothing, and its targets stay
    // pending.
    if (!playerOwner.get())
        return;
    // The iterator deletes links once they are removed, so unlinking the current link during the
    // loop is expected.
    for (BasicLinkIterator it(&pendingTargets, BasicLinkIterator::ITER_DELETE_REMOVED); !it.bDone; it.next()) {
        auto* link = static_cast<ObjectLinkNode*>(it.current);
        auto* volume = static_cast<CollisionVolume*>(link->get());
        // Volumes that are disabled, or whose owner cannot be hit, stay pending and can be hit on
        // a later tick.
        if (!volume || !volume->bEnabled || (volume->getOwner() && !volume->getOwner()->canBeHit()))
            continue;
        const float centre[3] = {position.x, position.y, position.z};
        if (!volume->isNearPoint(centre, radius))
            continue;
        // The hit is reported at the volume's position, not at the wave's centre.
        rpc_local_hit(volume, amount, volume->position.x, volume->position.y, volume->position.z);
        link->remove();
    }
}

void Shockwave::local_hit(CollisionVolume* volume, int amount, float x, float y, float z)
{
    if (!volume)
        return;
    int dealt = volume->damageOwner(this, amount, static_cast<int>(damageKinds), x, y, z);
    if (auto* owner = static_cast<PlayerInfo*>(playerOwner.get()))
        owner->pendingDamage =
            static_cast<int32_t>(static_cast<uint32_t>(owner->pendingDamage) + static_cast<uint32_t>(dealt));
}

// The GameObject part; maxRadius (16-bit float); startDamage, endDamage and
// damageKinds (compact integers); speed (double as a 16-bit float); progress
// (16-bit float).
void Shockwave::netCopy(Packet* packet)
{
    GameObject::netCopy(packet);
    packet->doFloat16(maxRadius);
    // The values are copied back afterwards, so when doInt writes into them the fields take the
    // new values.
    int values[3] = {startDamage, endDamage, static_cast<int>(damageKinds)};
    for (int& value : values)
        packet->doInt(value);
    startDamage = values[0];
    endDamage = values[1];
    damageKinds = static_cast<uint32_t>(values[2]);
    packet->doDouble16(speed);
    packet->doFloat16(progress);
}

void Shockwave::rpc_local_construct(PlayerInfo* owner, float x, float y, float z, float newMaxRadius,
                                    int newStartDamage, int newEndDamage, uint32_t newDamageKinds, double newSpeed)
{
    RpcShockwaveConstruct::send(this, owner, Vector3{x, y, z}, newMaxRadius, newStartDamage, newEndDamage,
                                static_cast<int>(newDamageKinds), newSpeed);
}

void Shockwave::rpc_local_hit(CollisionVolume* volume, int amount, float x, float y, float z)
{
    RpcShockwaveHit::send(this, volume, amount, Vector3{x, y, z});
}
