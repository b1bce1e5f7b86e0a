/*
 * Turns the apple-core row of the barrier table into a barrier that shoots. The constructor sets
 * its firing interval bounds to 3 and 7. Each local_fire launches one red bolt at speed 256 with a
 * zap sound. Its construct call has its own id but runs Barrier's five-argument local_construct,
 * and firing has its own call id too.
 */
#include "enemies/BarrierApplecore.h"
#include "enemies/EnemyLooks.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "player/BulletBolt4Red.h"
#include <numbers>

const RuntimeClassRecord BarrierApplecore::classRecord =
    registeredClassById<BarrierApplecore, Barrier, gameclassid::BARRIERAPPLECORE>("BarrierApplecore");
const RuntimeClassRecord* BarrierApplecore::getClass() const { return &classRecord; }

struct RpcBarrierApplecoreConstruct
    : RemoteCall<gameclassid::BARRIERAPPLECORE_CONSTRUCT,
                 static_cast<void (Barrier::*)(QelBase*, float, float, float, float)>(&Barrier::local_construct),
                 RPC::RPC_LOCAL> {};
struct RpcBarrierApplecoreFire
    : RemoteCall<gameclassid::BARRIERAPPLECORE_FIRE, &BarrierApplecore::local_fire, RPC::RPC_LOCAL> {};

namespace {
constexpr float BOLT_SPEED = 256.0f;
}

BarrierApplecore::BarrierApplecore() : Barrier(KIND_APPLECORE)
{
    fireIntervalMin = 3.0;
    fireIntervalMax = 7.0;
}

void BarrierApplecore::local_fire(Vector3 at, int kind)
{
    // The angle is fixed at pi, so a bent or rotated apple core still shoots the same way; only
    // the starting point comes from at.
    launchEnemyShot<BulletBolt4Red>(at, std::numbers::pi_v<float>, BOLT_SPEED);
    EnemyLooks::playSound("zap4", at, 0.0f, 0.0f);
}

void BarrierApplecore::rpc_local_construct(QelBase* newPartner, float hpScale, float newScale, float newBend,
                                           float newAngleOffset)
{
    RpcBarrierApplecoreConstruct::send(this, newPartner, hpScale, newScale, newBend, newAngleOffset);
}
