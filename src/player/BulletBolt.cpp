/*
 * Runs the animated energy bolts that every colour and size variant shares. A launch sets the
 * position, heading and speed on every machine, and each tick flies the bolt straight. The server
 * then tests hits at a radius scaled by size, while clients cycle the animation frames.
 */
#include "player/BulletBolt.h"
#include "effects/EffectTools.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "render/Quad.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletBolt::classRecord = registeredClassById<BulletBolt, Bullet, gameclassid::BULLETBOLT>("BulletBolt");

struct RpcBulletBoltLaunch : RemoteCall<gameclassid::BULLETBOLT_LAUNCH, &BulletBolt::local_launch, RPC::RPC_LOCAL> {};

const RuntimeClassRecord* BulletBolt::getClass() const { return &classRecord; }

// A placeholder picture until the first client tick shows a frame; the phase
// is a local look and may differ between machines.
BulletBolt::BulletBolt()
{
    setSkin(EffectTools::findSprite("debugGroup:0"));
    animPhase = EffectTools::r();
}

BulletBolt::~BulletBolt() = default;

void BulletBolt::setAnimation(const std::string& name, float rate)
{
    animation = EffectTools::findFrames(name);
    animRate = rate;
}

void BulletBolt::setSize(float newSize)
{
    size = newSize;
    setScaleXYZ(newSize, newSize, 1.0f);
}

void BulletBolt::local_launch(Vector3 at, float newHeading, float newSpeed)
{
    launchEnemyShot(at, newHeading);
    // Speed is set after the shared launch, which takes no speed of its own.
    speed = newSpeed;
}

void BulletBolt::tick(double time, double dt)
{
    Bullet::tick(time, dt);
    // The hit radius scales with size; e.g. a size-2 bolt is tested at 8 × 2 = 16 units.
    tickAnimatedShot(speed, hitRadius(), "BulletBolt::tick", animation, animPhase, animRate, dt);
}

void BulletBolt::netCopy(Packet* packet)
{
    Bullet::netCopy(packet);
    // Speed travels as a 16-bit float, so replicated copies carry a rounded value.
    packet->doFloat16(speed);
}

void BulletBolt::rpc_local_launch(const Vector3& at, float newHeading, float newSpeed)
{
    RpcBulletBoltLaunch::send(this, at, newHeading, newSpeed);
}
