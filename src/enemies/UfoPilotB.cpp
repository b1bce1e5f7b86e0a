/*
 * Sets up the chick's saucer. The constructor sets its pilot record, its bail-out loot and the 5
 * to 20 s fire interval that the saucer's timer uses. local_fire fires two cyan bolts for kind 0,
 * and local_destroy on the server creates, registers and constructs a Chick before bailOut
 * releases it.
 */
#include "enemies/UfoPilotB.h"
#include "enemies/Chick.h"
#include "enemies/EnemyLooks.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "player/BulletBolt1Cyan.h"
#include <numbers>

const RuntimeClassRecord UfoPilotB::classRecord = registeredClassById<UfoPilotB, Enemy, gameclassid::UFOPILOTB>("UfoPilotB");
const RuntimeClassRecord* UfoPilotB::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcUfoPilotBConstruct : RemoteCall<UFOPILOTB_CONSTRUCT, &UfoPilotB::local_construct, RPC::RPC_LOCAL> {};
struct RpcUfoPilotBDestroy : RemoteCall<UFOPILOTB_DESTROY, &UfoPilotB::local_destroy, RPC::RPC_LOCAL> {};
struct RpcUfoPilotBFire : RemoteCall<UFOPILOTB_FIRE, &UfoPilotB::local_fire, RPC::RPC_LOCAL> {};

const UfoSaucer::Pilot UfoPilotB::PILOT = {2, 3, 500, 200, 2500, 8, 128};

UfoPilotB::UfoPilotB()
{
    setPilot(PILOT);
    setBailOutLoot();
    fireIntervalMin = FIRE_INTERVAL_MIN;
    fireIntervalMax = FIRE_INTERVAL_MAX;
}

UfoPilotB::~UfoPilotB() = default;

void UfoPilotB::local_construct() { constructPilot(); }

void UfoPilotB::local_destroy(GameObject* killer)
{
    UfoSaucer::local_destroy(killer);
    ServerScope server;
    if (!server.isActive())
        return;
    // The chick is registered before its construct call and constructed before bailOut receives
    // it.
    auto* chick = new Chick;
    theRole()->registerObject(chick, 0);
    chick->rpc_local_construct();
    bailOut(chick);
}

void UfoPilotB::local_fire(Vector3 at, int kind)
{
    GameController* gc = GameController::current();
    // Any kind other than 0, or a missing controller, fires nothing and plays no sound.
    if (kind != 0 || !gc)
        return;
    // Down is the scroll angle plus PI; the bolts leave at down ± PI/16 at 150 × zoom, which is
    // 300 at zoom 2.
    float down = gc->scrollAngle.value + std::numbers::pi_v<float>;
    for (float angle : {down - BOLT_SPREAD, down + BOLT_SPREAD}) {
        launchEnemyShot<BulletBolt1Cyan>(at, angle, BOLT_SPEED * gc->zoom);
    }
    EnemyLooks::playSound("zap4", at, 0.0f, 0.0f);
}

void UfoPilotB::rpc_local_construct() { RpcUfoPilotBConstruct::send(this); }
