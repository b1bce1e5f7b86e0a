/*
 * Registers the thrown Vorlen. Its launch RPC routes straight to local_launch. Movement, hits and
 * removal come from TumblingBullet, configured by the VORLEN kind.
 */
#include "player/BulletLaunchVorlen.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletLaunchVorlen::classRecord =
    registeredClassById<BulletLaunchVorlen, Bullet, gameclassid::BULLETLAUNCHVORLEN>("BulletLaunchVorlen");

struct RpcBulletLaunchVorlenLaunch
    : RemoteCall<gameclassid::BULLETLAUNCHVORLEN_LAUNCH, &BulletLaunchVorlen::local_launch, RPC::RPC_LOCAL> {};

// The TumblingBullet constructor reads these values, in the same layout as BulletLaunchChick's
// CHICK.
const TumblingBullet::Kind BulletLaunchVorlen::VORLEN = {"vorlenLaunch:0", 20.0f, "vorlenDies", 1, 10,
                                                            "BulletLaunchVorlen::tick"};

const RuntimeClassRecord* BulletLaunchVorlen::getClass() const { return &classRecord; }

BulletLaunchVorlen::BulletLaunchVorlen() : TumblingBullet(VORLEN) {}

void BulletLaunchVorlen::local_launch(Vector3 at, float newHeading, float newSpeed)
{
    // Direct calls and RPC calls both reach this one launch path.
    launchTumbling(at, newHeading, newSpeed);
}

void BulletLaunchVorlen::rpc_local_launch(const Vector3& at, float newHeading, float newSpeed)
{
    RpcBulletLaunchVorlenLaunch::send(this, at, newHeading, newSpeed);
}
