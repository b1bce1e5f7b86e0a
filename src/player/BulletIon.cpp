/*
 * Registers the bolt and its locally run launch and hit RPCs. setKind holds the values the heavy
 * subclass changes. Each tick speed grows by acceleration before the straight move. The server
 * then removes an off-screen bolt or tests hits with hitRadius. netCopy sends speed exactly, so
 * clients keep accelerating from the same value.
 */
#include "player/BulletIon.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIds.h"
#include "game/PlayerInfo.h"
#include "render/FlareSparkBurst.h"
#include <numbers>

const RuntimeClassRecord BulletIon::classRecord = registeredClassById<BulletIon, Bullet, gameclassid::BULLETION>("BulletIon");

struct RpcBulletIonLaunch : RemoteCall<gameclassid::BULLETION_LAUNCH, &Bullet::launchAt<BulletIon>, RPC::RPC_LOCAL> {};
struct RpcBulletIonOnHit : RemoteCall<gameclassid::BULLETION_ONHIT, &Bullet::onHitAt<BulletIon>, RPC::RPC_LOCAL> {};

const RuntimeClassRecord* BulletIon::getClass() const { return &classRecord; }

BulletIon::BulletIon()
{
    damageTypeMask = 2;
    // BulletIon2's constructor runs after this and replaces all three values.
    setKind(100, 6.0f, "bulletIon:0");
}

void BulletIon::setKind(int newDamage, float radius, const char* sprite)
{
    damage = newDamage;
    // hitRadius is what tick passes to serverPointStep, so a wider kind hits from further away.
    hitRadius = radius;
    setSprite(sprite);
}

void BulletIon::local_launch(PlayerInfo* owner, float x, float y, float z, float angle)
{
    // Leaves speed at its starting 128, so every launch starts slow.
    launchPoint(owner, x, y, z, angle);
}

void BulletIon::tick(double time, double dt)
{
    Bullet::tick(time, dt);
    // After 0.5 s, speed is 128 + 384 * 0.5 = 320. It has no upper limit.
    speed += acceleration * static_cast<float>(dt);
    flyStraight(speed, dt);
    NetRole* role = theRole();
    if (!role || !role->isServer())
        return;
    // The off-screen check comes before the hit test, so a bolt that has left the view never hits.
    if (!isOnScreen())
        remove();
    else
        serverPointStep(hitRadius, "BulletIon::tick", PointTest::NEAR);
}

void BulletIon::onHit(CollisionVolume* target, float x, float y, float z)
{
    Bullet::onHit(target, x, y, z);
    if (showsHitEffects())
        addEffect(new FlareSparkBurst(3, x, y, z, 50.0f, 100.0f, 0.0f, 2.0f * std::numbers::pi_v<float>, 0xFFFFFFFF,
                                      2.0, 0.4f));
}

// The GameObject part; speed as four raw bytes.
void BulletIon::netCopy(Packet* packet)
{
    Bullet::netCopy(packet);
    // Raw bytes carry the exact float. A 16-bit float here would let the growing speed drift
    // between machines.
    packet->doBytes(&speed, sizeof(speed));
}

void BulletIon::rpc_local_launch(PlayerInfo* owner, float x, float y, float z, float angle)
{
    RpcBulletIonLaunch::send(this, owner, Vector3{x, y, z}, angle);
}
