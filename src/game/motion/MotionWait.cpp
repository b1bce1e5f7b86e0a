/*
 * Keeps the driven object at its start pose. local_start copies the given position and angle, and
 * local_setWaitTime passes the seconds on as the segment's duration through rpc_local_setDuration,
 * so that duration decides how long the pose is held.
 */
#include "game/motion/MotionWait.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/GameObject.h"

const RuntimeClassRecord MotionWait::classRecord =
    registeredClassById<MotionWait, MotionSegment, gameclassid::MOTIONWAIT>("MotionWait");

struct RpcMotionWaitSetWaitTime : RemoteCall<gameclassid::MOTIONWAIT_SETWAITTIME, &MotionWait::local_setWaitTime, RPC::RPC_LOCAL> {};
struct RpcMotionWaitStart : RemoteCall<gameclassid::MOTIONWAIT_START, &MotionWait::local_start, RPC::RPC_LOCAL> {};

MotionWait::MotionWait() = default;

MotionWait::~MotionWait() = default;

const RuntimeClassRecord* MotionWait::getClass() const { return &classRecord; }

void MotionWait::local_start(Vector3 position, float angle, GameObject* startParent)
{
    localPosition = position;
    localAngle = angle;
}

void MotionWait::local_setWaitTime(float seconds) { rpc_local_setDuration(seconds); }

void MotionWait::rpc_local_setWaitTime(float seconds) { RpcMotionWaitSetWaitTime::send(this, seconds); }
