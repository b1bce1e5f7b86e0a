/*
 * Moves the object in a straight line. local_setTarget sets speed and target. local_start records
 * the start point, faces the target and gives MotionTimed the distance as the length to travel.
 * Each update then interpolates from start to target by the eased progress. netCopy sends both end
 * points, x and y only.
 */
#include "game/motion/MotionLinear.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/GameObject.h"
#include <cmath>

const RuntimeClassRecord MotionLinear::classRecord =
    registeredClassById<MotionLinear, MotionTimed, gameclassid::MOTIONLINEAR>("MotionLinear");

struct RpcMotionLinearSetTarget : RemoteCall<gameclassid::MOTIONLINEAR_SETTARGET, &MotionLinear::local_setTarget, RPC::RPC_LOCAL> {};
struct RpcMotionLinearStart : RemoteCall<gameclassid::MOTIONLINEAR_START, &MotionLinear::local_start, RPC::RPC_LOCAL> {};

MotionLinear::MotionLinear() = default;

MotionLinear::~MotionLinear() = default;

const RuntimeClassRecord* MotionLinear::getClass() const { return &classRecord; }

void MotionLinear::local_start(Vector3 position, float angle, GameObject* startParent)
{
    MotionTimed::local_start(position, angle, startParent);
    from = position;
    // Facing from start to target: from (0,0) to (0,10) gives π/2. With the target on the start
    // point, atan2(0, 0) returns 0.
    localAngle = std::atan2(target.y - from.y, target.x - from.x);
    // A zero distance finishes the segment at once.
    startRate(from.distance(target));
}

void MotionLinear::update(double time, double dt)
{
    MotionTimed::update(time, dt);
    // An eased progress of 0.5 puts the object midway between from and target.
    localPosition = from + (target - from) * easedProgress();
}

void MotionLinear::render()
{
    drawCurve([this](float f) { return from + (target - from) * f; });
}

void MotionLinear::netCopy(Packet* packet)
{
    MotionTimed::netCopy(packet);
    packet->doVector2D16(from);
    packet->doVector2D16(target);
}

void MotionLinear::local_setTarget(float newSpeed, bool bPerSecondFraction, Vector3 newTarget)
{
    local_setSpeed(newSpeed, bPerSecondFraction);
    target = newTarget;
}

void MotionLinear::rpc_local_setTarget(float newSpeed, bool bPerSecondFraction, const Vector3& newTarget)
{
    RpcMotionLinearSetTarget::send(this, newSpeed, bPerSecondFraction, newTarget);
}
