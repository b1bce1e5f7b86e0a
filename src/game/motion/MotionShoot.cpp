/*
 * A segment that takes its start pose as its own and, in server scope, has the driven object fire
 * a shot of shotType at that position. shotType is replicated after the base segment fields.
 */
#include "game/motion/MotionShoot.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "game/GameObject.h"

const RuntimeClassRecord MotionShoot::classRecord =
    registeredClassById<MotionShoot, MotionSegment, gameclassid::MOTIONSHOOT>("MotionShoot");

struct RpcMotionShootSetShotType : RemoteCall<gameclassid::MOTIONSHOOT_SETSHOTTYPE, &MotionShoot::local_setShotType, RPC::RPC_LOCAL> {};
struct RpcMotionShootStart : RemoteCall<gameclassid::MOTIONSHOOT_START, &MotionShoot::local_start, RPC::RPC_LOCAL> {};

MotionShoot::MotionShoot() = default;

MotionShoot::~MotionShoot() = default;

const RuntimeClassRecord* MotionShoot::getClass() const { return &classRecord; }

void MotionShoot::local_start(Vector3 position, float angle, GameObject* startParent)
{
    localPosition = position;
    localAngle = angle;
    // The pose is set on every machine. The shot is fired only where the server scope is active,
    // and never when there is no driven object.
    ServerScope server;
    GameObject* shooter = getDrivenObject();
    if (server.isActive() && shooter)
        shooter->fireShot(localPosition, shotType);
}

void MotionShoot::netCopy(Packet* packet)
{
    MotionSegment::netCopy(packet);
    packet->doInt(shotType);
}

void MotionShoot::local_setShotType(int type) { shotType = type; }

void MotionShoot::rpc_local_setShotType(int type) { RpcMotionShootSetShotType::send(this, type); }
