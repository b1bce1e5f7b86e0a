/*
 * Registers the thrown chick. Its launch RPC routes straight to local_launch, not to a Bullet
 * template. All flight and hit behaviour comes from TumblingBullet, configured by the CHICK kind.
 */
#include "player/BulletLaunchChick.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletLaunchChick::classRecord =
    registeredClassById<BulletLaunchChick, Bullet, gameclassid::BULLETLAUNCHCHICK>("BulletLaunchChick");

struct RpcBulletLaunchChickLaunch
    : RemoteCall<gameclassid::BULLETLAUNCHCHICK_LAUNCH, &BulletLaunchChick::local_launch, RPC::RPC_LOCAL> {};

// The TumblingBullet constructor reads these values. BulletLaunchVorlen passes its own Kind the
// same way.
const TumblingBullet::Kind BulletLaunchChick::CHICK = {"chick:0", 10.0f, "chickDies", 2, 8, "BulletLaunchChick::tick"};

const RuntimeClassRecord* BulletLaunchChick::getClass() const { return &classRecord; }

BulletLaunchChick::BulletLaunchChick() : TumblingBullet(CHICK) {}

void BulletLaunchChick::local_launch(Vector3 at, float newHeading, float newSpeed)
{
    // The same path serves a direct local call and a call from the RPC.
    launchTumbling(at, newHeading, newSpeed);
}

void BulletLaunchChick::rpc_local_launch(const Vector3& at, float newHeading, float newSpeed)
{
    RpcBulletLaunchChickLaunch::send(this, at, newHeading, newSpeed);
}
