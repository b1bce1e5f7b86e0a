/*
 * Registers the Neutron Gun's base pellet and sets its stats through setKind, which the two bigger
 * pellet classes call again from their own constructors. Each tick moves the pellet straight by
 * speed and dt, and the server then runs a near point test of radius hitRadius. Launch and hit go
 * through the two remote calls declared here, whose handlers are Bullet's generic launchAt and
 * onHitAt for this class.
 */
#include "player/BulletNeutron.h"
#include "effects/EffectTools.h"
#include "effects/VentBurst.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIds.h"
#include "game/PlayerInfo.h"
#include <numbers>

const RuntimeClassRecord BulletNeutron::classRecord =
    registeredClassById<BulletNeutron, Bullet, gameclassid::BULLETNEUTRON>("BulletNeutron");

struct RpcBulletNeutronLaunch
    : RemoteCall<gameclassid::BULLETNEUTRON_LAUNCH, &Bullet::launchAt<BulletNeutron>, RPC::RPC_LOCAL> {};
struct RpcBulletNeutronOnHit : RemoteCall<gameclassid::BULLETNEUTRON_ONHIT, &Bullet::onHitAt<BulletNeutron>, RPC::RPC_LOCAL> {};

const RuntimeClassRecord* BulletNeutron::getClass() const { return &classRecord; }

BulletNeutron::BulletNeutron()
{
    damageTypeMask = 8;
    // Base kind: damage 175, speed 512, hit radius 3. BulletNeutron2 and BulletNeutron3 overwrite
    // these after this constructor has run.
    setKind(175, 512.0f, 3.0f, "bulletNeutron:0");
}

void BulletNeutron::setKind(int newDamage, float newSpeed, float radius, const char* sprite)
{
    damage = newDamage;
    speed = newSpeed;
    hitRadius = radius;
    setSprite(sprite);
}

void BulletNeutron::local_launch(PlayerInfo* owner, float x, float y, float z, float angle)
{
    launchPoint(owner, x, y, z, angle);
}

void BulletNeutron::tick(double time, double dt)
{
    Bullet::tick(time, dt);
    flyStraight(speed, dt);
    NetRole* role = theRole();
    if (role && role->isServer())
        serverPointStep(hitRadius, "BulletNeutron::tick", PointTest::NEAR);
}

void BulletNeutron::onHit(CollisionVolume* target, float x, float y, float z)
{
    Bullet::onHit(target, x, y, z);
    // One full turn in radians, scaled by EffectTools::r() for the burst's angle argument.
    constexpr float TURN = 2.0f * std::numbers::pi_v<float>;
    if (showsHitEffects())
        addEffect(new VentBurst(1, x, y, z, 50.0f, 100.0f, EffectTools::r() * TURN, TURN, 1.0, 0xFF80FF00));
}

void BulletNeutron::rpc_local_launch(PlayerInfo* owner, float x, float y, float z, float angle)
{
    // The launch coordinates travel packed in one Vector3; the registered handler is
    // Bullet::launchAt<BulletNeutron>.
    RpcBulletNeutronLaunch::send(this, owner, Vector3{x, y, z}, angle);
}
