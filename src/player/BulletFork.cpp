/*
 * Registers the fork and a locally run launch RPC that routes to Bullet::launchAt for this class.
 * Each tick moves the fork straight at its fixed speed. Only the server then runs the near point
 * hit test.
 */
#include "player/BulletFork.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/PlayerInfo.h"

const RuntimeClassRecord BulletFork::classRecord = registeredClassById<BulletFork, Bullet, gameclassid::BULLETFORK>("BulletFork");

struct RpcBulletForkLaunch : RemoteCall<gameclassid::BULLETFORK_LAUNCH, &Bullet::launchAt<BulletFork>, RPC::RPC_LOCAL> {};

const RuntimeClassRecord* BulletFork::getClass() const { return &classRecord; }

BulletFork::BulletFork()
{
    // BulletFork2 keeps this damage type and overrides only damage and sprite.
    damage = 300;
    damageTypeMask = 64;
    setSprite("bulletFork:0");
}

void BulletFork::local_launch(PlayerInfo* owner, float x, float y, float z, float angle)
{
    // Speed is not set here, so every fork flies at the field's 512.
    launchPoint(owner, x, y, z, angle);
}

void BulletFork::tick(double time, double dt)
{
    Bullet::tick(time, dt);
    flyStraight(speed, dt);
    NetRole* role = theRole();
    // With no role, or on a client, the fork only moves.
    if (role && role->isServer())
        serverPointStep(HIT_RADIUS, "BulletFork::tick", PointTest::NEAR);
}

void BulletFork::rpc_local_launch(PlayerInfo* owner, float x, float y, float z, float angle)
{
    RpcBulletForkLaunch::send(this, owner, Vector3{x, y, z}, angle);
}
