/*
 * Holds a pose given by local_setPosition, which rpc_local_setPosition sends to every machine
 * through a remote call. Position and angle are local values that MotionSegment maps into the
 * frame parent's space.
 */
#include "game/motion/MotionFixed.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/GameObject.h"

const RuntimeClassRecord MotionFixed::classRecord =
    registeredClassById<MotionFixed, MotionSegment, gameclassid::MOTIONFIXED>("MotionFixed");

struct RpcMotionFixedSetPosition : RemoteCall<gameclassid::MOTIONFIXED_SETPOSITION, &MotionFixed::local_setPosition, RPC::RPC_LOCAL> {};

MotionFixed::MotionFixed() = default;

MotionFixed::~MotionFixed() = default;

const RuntimeClassRecord* MotionFixed::getClass() const { return &classRecord; }

void MotionFixed::local_setPosition(Vector3 position, float angle)
{
    // Both are local: getWorldPosition and getWorldAngle add the parent's transform and heading.
    localPosition = position;
    localAngle = angle;
}

void MotionFixed::rpc_local_setPosition(const Vector3& position, float angle)
{
    RpcMotionFixedSetPosition::send(this, position, angle);
}
