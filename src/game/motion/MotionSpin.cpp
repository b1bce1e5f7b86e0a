/*
 * A segment that keeps its start position and turns its local angle by spinRate each frame on
 * every machine. The server periodically sends its angle, which clients then take over. spinRate
 * is replicated after the base segment fields.
 */
#include "game/motion/MotionSpin.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "game/GameObject.h"
#include "render/InterpolatedValue.h"

const RuntimeClassRecord MotionSpin::classRecord =
    registeredClassById<MotionSpin, MotionSegment, gameclassid::MOTIONSPIN>("MotionSpin");

struct RpcMotionSpinSetSpinRate : RemoteCall<gameclassid::MOTIONSPIN_SETSPINRATE, &MotionSpin::local_setSpinRate, RPC::RPC_LOCAL> {};
struct RpcMotionSpinSyncAngle : RemoteCall<gameclassid::MOTIONSPIN_CLIENTSYNCANGLE, &MotionSpin::client_syncAngle, RPC::RPC_CLIENTS> {};
struct RpcMotionSpinStart : RemoteCall<gameclassid::MOTIONSPIN_START, &MotionSpin::local_start, RPC::RPC_LOCAL> {};

MotionSpin::MotionSpin() = default;

MotionSpin::~MotionSpin() = default;

const RuntimeClassRecord* MotionSpin::getClass() const { return &classRecord; }

void MotionSpin::local_start(Vector3 position, float angle, GameObject* startParent)
{
    localPosition = position;
    localAngle = angle;
}

void MotionSpin::update(double time, double dt)
{
    // Example: with spinRate 2 and dt 0.5 the angle grows by 1 radian and is wrapped by wrapAngle,
    // so it never accumulates without bound.
    localAngle = InterpolatedValue::wrapAngle(localAngle + spinRate * static_cast<float>(dt));
    NetRole* role = theRole();
    // The angle is sent only on the server, on a network tick whose count is a multiple of
    // SYNC_TICKS: tick 200 sends, tick 250 does not.
    if (!role || !role->isServer() || !role->bNetTick || role->netTickCount % SYNC_TICKS != 0)
        return;
    ServerScope server;
    rpc_client_syncAngle(localAngle);
}

void MotionSpin::netCopy(Packet* packet)
{
    MotionSegment::netCopy(packet);
    packet->doFloat16(spinRate);
}

void MotionSpin::local_setSpinRate(float rate) { spinRate = rate; }

void MotionSpin::client_syncAngle(float angle) { localAngle = angle; }

void MotionSpin::rpc_local_setSpinRate(float rate) { RpcMotionSpinSetSpinRate::send(this, rate); }
void MotionSpin::rpc_client_syncAngle(float angle) { RpcMotionSpinSyncAngle::send(this, angle); }
