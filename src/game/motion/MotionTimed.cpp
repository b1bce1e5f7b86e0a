/*
 * A base for timed segments. update advances progress by rate times dt, clamps it to 0..1 and
 * marks the segment done on reaching 1. startRate turns speed into that rate, and easedProgress
 * maps progress through the easing curve for the kinds built on it. Speed, rate, progress and
 * easing are replicated, and easing is checked on read.
 */
#include "game/motion/MotionTimed.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/GameObject.h"
#include "render/InterpolatedValue.h"
#include <algorithm>

const RuntimeClassRecord MotionTimed::classRecord =
    registeredClassById<MotionTimed, MotionSegment, gameclassid::MOTIONTIMED>("MotionTimed");

struct RpcMotionTimedSetSpeed : RemoteCall<gameclassid::MOTIONTIMED_SETSPEED, &MotionTimed::local_setSpeed, RPC::RPC_LOCAL> {};
struct RpcMotionTimedSetEasing : RemoteCall<gameclassid::MOTIONTIMED_SETEASING, &MotionTimed::local_setEasing, RPC::RPC_LOCAL> {};
struct RpcMotionTimedStart : RemoteCall<gameclassid::MOTIONTIMED_START, &MotionTimed::local_start, RPC::RPC_LOCAL> {};

MotionTimed::MotionTimed() = default;

MotionTimed::~MotionTimed() = default;

const RuntimeClassRecord* MotionTimed::getClass() const { return &classRecord; }

void MotionTimed::update(double time, double dt)
{
    float p = progress + rate * static_cast<float>(dt);
    // Example: progress 0.9, rate 0.5 and dt 0.25 give p = 1.025, so the segment is done and
    // progress is clamped to 1.
    if (p >= 1.0f)
        bDone = true;
    progress = std::clamp(p, 0.0f, 1.0f);
}

void MotionTimed::local_start(Vector3 position, float angle, GameObject* startParent) { progress = 0.0f; }

void MotionTimed::startRate(float length)
{
    if (bFractionPerSecond) {
        rate = speed;
        return;
    }
    if (length > 0.0f) {
        // Example: a speed of 100 world units per second over a length of 50 gives rate 2, so the
        // move takes half a second.
        rate = speed / length;
        return;
    }
    rate = 0.0f;
    progress = 1.0f;
    bDone = true;
}

float MotionTimed::easedProgress() const { return InterpolatedValue::interpolate(easing, 0.0f, 1.0f, progress); }

void MotionTimed::netCopy(Packet* packet)
{
    MotionSegment::netCopy(packet);
    packet->doBool(bFractionPerSecond);
    packet->doFloat16(speed);
    packet->doFloat16(rate);
    packet->doFloat16(progress);
    packet->doInt(easing);
    // An easing that is not a valid curve fails the packet and falls back to 0, so easedProgress
    // never receives an unknown type.
    if (!packet->bWriting && !InterpolatedValue::isValidType(easing)) {
        packet->fail("motion easing out of range");
        easing = 0;
    }
}

void MotionTimed::local_setSpeed(float newSpeed, bool bPerSecondFraction)
{
    speed = newSpeed;
    bFractionPerSecond = bPerSecondFraction;
}

void MotionTimed::local_setEasing(int newEasing)
{
    if (acceptSetting(InterpolatedValue::isValidType(newEasing), "MotionTimed::local_setEasing", "Unknown easing"))
        easing = newEasing;
}

void MotionTimed::rpc_local_setSpeed(float newSpeed, bool bPerSecondFraction)
{
    RpcMotionTimedSetSpeed::send(this, newSpeed, bPerSecondFraction);
}

void MotionTimed::rpc_local_setEasing(int newEasing) { RpcMotionTimedSetEasing::send(this, newEasing); }
