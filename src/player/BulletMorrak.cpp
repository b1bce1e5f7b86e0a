/*
 * Registers the Morrak shot and its locally run launch RPC. truePosition moves continuously along
 * the heading, and each tick position is snapped to a 10 unit grid. The shot is drawn at the
 * snapped point, and the server hit test uses it too. netCopy sends the unsnapped point and speed,
 * so clients continue from the same place.
 */
#include "player/BulletMorrak.h"
#include "effects/EffectTools.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "render/Quad.h"
#include "game/GameClassIds.h"
#include <cmath>

const RuntimeClassRecord BulletMorrak::classRecord =
    registeredClassById<BulletMorrak, Bullet, gameclassid::BULLETMORRAK>("BulletMorrak");

struct RpcBulletMorrakLaunch
    : RemoteCall<gameclassid::BULLETMORRAK_LAUNCH, &BulletMorrak::local_launch, RPC::RPC_LOCAL> {};

const RuntimeClassRecord* BulletMorrak::getClass() const { return &classRecord; }

BulletMorrak::BulletMorrak() { setSkin(EffectTools::findSprite("morrakBullet:0")); }

BulletMorrak::~BulletMorrak() = default;

Vector3 BulletMorrak::snapToGrid(const Vector3& at, float grid)
{
    // x and y are rounded separately, and z is kept. For example, (14.9, -5) becomes (10, -10),
    // because round sends -0.5 away from zero.
    return {std::round(at.x / grid) * grid, std::round(at.y / grid) * grid, at.z};
}

void BulletMorrak::local_launch(Vector3 at, float newHeading, float newSpeed)
{
    // The shot has no owner.
    setOwner(nullptr);
    // Only truePosition is set here. The visible position follows on the first tick's snap.
    truePosition = at;
    setHeading(newHeading);
    rotation.z = newHeading;
    updateVisual();
    speed = newSpeed;
}

void BulletMorrak::tick(double time, double dt)
{
    Bullet::tick(time, dt);
    // Moves the unsnapped point, so small steps add up instead of being lost when each step is
    // rounded.
    truePosition = truePosition + headingVector * (speed * static_cast<float>(dt));
    // Snapping after the move means the shot jumps a whole grid cell at a time.
    position = snapToGrid(truePosition, GRID);
    updateVisual();
    NetRole* role = theRole();
    if (role && role->isServer())
        serverPointStep(HIT_RADIUS, "BulletMorrak::tick");
}

void BulletMorrak::netCopy(Packet* packet)
{
    Bullet::netCopy(packet);
    // Only x and y travel as 16-bit values. z is left to the base replication.
    packet->doVector2D16(truePosition);
    packet->doFloat16(speed);
}

void BulletMorrak::rpc_local_launch(const Vector3& at, float newHeading, float newSpeed)
{
    RpcBulletMorrakLaunch::send(this, at, newHeading, newSpeed);
}
