/*
 * Traces a Lissajous figure about the start point. local_configure sets radius, rate in cycles per
 * second, starting phase and shrink speed. local_start centres the figure on the start position
 * and sets the shrink value to 1, falling toward 0. Each update advances a phase wrapped to [0, 1)
 * and scales the figure by the shrink value. A shrink speed other than 0 also sets the segment's
 * duration.
 */
#include "game/motion/MotionLissajous.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/GameObject.h"
#include <cmath>

const RuntimeClassRecord MotionLissajous::classRecord =
    registeredClassById<MotionLissajous, MotionSegment, gameclassid::MOTIONLISSAJOUS>("MotionLissajous");

struct RpcMotionLissajousConfigure : RemoteCall<gameclassid::MOTIONLISSAJOUS_CONFIGURE, &MotionLissajous::local_configure, RPC::RPC_LOCAL> {};
struct RpcMotionLissajousStart : RemoteCall<gameclassid::MOTIONLISSAJOUS_START, &MotionLissajous::local_start, RPC::RPC_LOCAL> {};

namespace {
constexpr float PI = 3.1415927f;

// Into [0, 1) by whole cycles.
float wrapCycle(float p)
{
    // Removes whole cycles: 1.3 becomes 0.3 and -0.25 becomes 0.75.
    p -= std::floor(p);
    // For a tiny negative p, p - floor(p) can round to exactly 1.0f (for example -1e-8 + 1), so
    // this keeps the result below 1.
    return p >= 1.0f ? p - 1.0f : p;
}
}

MotionLissajous::MotionLissajous() = default;

MotionLissajous::~MotionLissajous() = default;

const RuntimeClassRecord* MotionLissajous::getClass() const { return &classRecord; }

void MotionLissajous::local_start(Vector3 position, float angle, GameObject* startParent)
{
    localAngle = angle;
    centre = position;
    phase = startPhase;
    shrink.setValue(1.0f);
    shrink.setTarget(0.0f, 0.0f);
}

void MotionLissajous::update(double time, double dt)
{
    shrink.tick(time, dt);
    phase = wrapCycle(phase + rate * static_cast<float>(dt));
    // The shift makes phase 0 land on the centre: u = -0.25 gives cos(-1.5π) = 0 and sin(-π) = 0,
    // so the figure starts exactly at the start point.
    float u = phase - 0.25f;
    float r = shrink.value * radius;
    // The x term makes three cycles and the y term two for each phase cycle.
    localPosition = centre + Vector3{std::cos(6.0f * PI * u), std::sin(4.0f * PI * u), 0.0f} * r;
}

void MotionLissajous::netCopy(Packet* packet)
{
    MotionSegment::netCopy(packet);
    packet->doVector2D16(centre);
    packet->doFloat16(radius);
    packet->doFloat16(rate);
    shrink.serialize(packet);
    packet->doFloat16(startPhase);
    packet->doFloat16(phase);
}

void MotionLissajous::local_configure(float newRadius, float newRate, float shrinkSpeed, float newStartPhase)
{
    radius = newRadius;
    rate = newRate;
    startPhase = newStartPhase;
    shrink.speed = shrinkSpeed;
    // The shrink speed is the fraction lost per second: 0.5 shrinks to nothing in 2 seconds, which
    // becomes the duration. The duration is sent through the remote call, not set directly.
    if (shrinkSpeed != 0.0f)
        rpc_local_setDuration(1.0f / shrinkSpeed);
}

void MotionLissajous::rpc_local_configure(float newRadius, float newRate, float shrinkSpeed, float newStartPhase)
{
    RpcMotionLissajousConfigure::send(this, newRadius, newRate, shrinkSpeed, newStartPhase);
}
