/*
 * Implements the dropping shot. The constructor loads its frames and a starting skin.
 * local_launch, reached through the launch RPC, places it as an enemy shot and stores its speed.
 * Each tick then hands speed, hit radius and animation state to Bullet's shared animated-shot
 * step.
 */
#include "player/BulletDroppings.h"
#include "effects/EffectTools.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "render/Quad.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletDroppings::classRecord =
    registeredClassById<BulletDroppings, Bullet, gameclassid::BULLETDROPPINGS>("BulletDroppings");

struct RpcBulletDroppingsLaunch
    : RemoteCall<gameclassid::BULLETDROPPINGS_LAUNCH, &BulletDroppings::local_launch, RPC::RPC_LOCAL> {};

const RuntimeClassRecord* BulletDroppings::getClass() const { return &classRecord; }

BulletDroppings::BulletDroppings()
{
    animation = EffectTools::findFrames("bulletDroppings");
    setSkin(EffectTools::findSprite("debugGroup:0"));
    animPhase = EffectTools::r();
}

BulletDroppings::~BulletDroppings() = default;

void BulletDroppings::local_launch(Vector3 at, float newHeading, float newSpeed)
{
    // launchEnemyShot takes only position and heading; speed is kept apart because tick passes it
    // on every frame.
    launchEnemyShot(at, newHeading);
    speed = newSpeed;
}

void BulletDroppings::tick(double time, double dt)
{
    Bullet::tick(time, dt);
    tickAnimatedShot(speed, HIT_RADIUS, "BulletDroppings::tick", animation, animPhase, ANIMATION_RATE, dt);
}

void BulletDroppings::netCopy(Packet* packet)
{
    Bullet::netCopy(packet);
    // Speed is the only extra replicated state, written after Bullet's part on both sides.
    packet->doFloat16(speed);
}

void BulletDroppings::rpc_local_launch(const Vector3& at, float newHeading, float newSpeed)
{
    RpcBulletDroppingsLaunch::send(this, at, newHeading, newSpeed);
}
