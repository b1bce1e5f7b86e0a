/*
 * Makes one enemy segment of a chain whose swing is passed along from piece to piece. Each tick
 * turns the segment about z toward a swing target once a delay has run out. It then hands its
 * world matrix to the next sibling renderable, so that sibling is placed in this segment's frame.
 * local_construct places, scales and sizes the segment and records mirroring. local_setSwing
 * mirrors and wraps the requested angle. netCopy replicates the swing state, size and mirroring,
 * and repairs bad values it reads.
 */
#include "bosses/CrabSegment.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIdsCrab.h"
#include <cmath>
#include <numbers>

const RuntimeClassRecord CrabSegment::classRecord =
    registeredClassById<CrabSegment, Enemy, gameclassid::CRABSEGMENT>("CrabSegment");
const RuntimeClassRecord* CrabSegment::getClass() const { return &classRecord; }

namespace {
// Lets the remote call point at a free function that forwards to local_construct.
void constructInPlace(CrabSegment& segment, Vector3 at, float scale, float size, bool bMirrored)
{
    segment.local_construct(at, scale, size, bMirrored);
}
}

using namespace gameclassid;
// Registered so that every machine numbers the classes alike; the kinds send
// their own construct calls.
struct RpcCrabSegmentConstruct : RemoteCall<CRABSEGMENT_CONSTRUCT, &constructInPlace, RPC::RPC_LOCAL> {};
struct RpcCrabSegmentSetSwing : RemoteCall<CRABSEGMENT_SETSWING, &CrabSegment::local_setSwing, RPC::RPC_LOCAL> {};

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}

CrabSegment::CrabSegment() = default;

CrabSegment::~CrabSegment() = default;

void CrabSegment::local_construct(Vector3 at, float newScale, float newSize, bool bNewMirrored)
{
    Enemy::local_construct();
    // z is forced to 0, and the visual is updated before the scale is set.
    setPosition(at.x, at.y, 0.0f);
    updateVisual();
    setScale(newScale);
    size = newSize;
    bMirrored = bNewMirrored;
}

float CrabSegment::swingTargetOf(float angle, bool bMirrored)
{
    // Mirrored segments swing the other way. Angle 4.0 becomes fmod(4.0 + pi, 2pi) of about 0.858,
    // minus pi, about -2.283.
    float target = bMirrored ? -angle : angle;
    if (!std::isfinite(target))
        return 0.0f;
    // fmod keeps the sign of a negative sum, so a negative remainder is lifted by a full turn.
    target = std::fmod(target + PI, 2.0f * PI);
    if (target < 0.0f)
        target += 2.0f * PI;
    return target - PI;
}

void CrabSegment::local_setSwing(float angle, float delay, float rate)
{
    // A rate of zero or less keeps the current speed.
    if (rate > 0.0f)
        swingAngle.speed = rate;
    swingTarget = swingTargetOf(angle, bMirrored);
    // Only a delay of 0 or more later hands the target to swingAngle in tickSwing; a negative
    // delay just stores it.
    swingDelay = delay;
}

void CrabSegment::tickSwing(double time, double dt)
{
    // Delay 0.5 with ticks of 0.2 gives 0.3, then 0.1, then -0.1, so the target is set on the
    // third tick and not again.
    if (swingDelay >= 0.0) {
        swingDelay -= dt;
        if (swingDelay < 0.0)
            swingAngle.setTarget(swingTarget, 0.0f);
    }
    swingAngle.tick(time, dt);
    rotation.z = swingAngle.value;
    updateVisual();
    // The next sibling is posed in this segment's frame, so the chain bends along with each swing.
    if (auto* next = dynamic_cast<Renderable*>(nextSibling))
        next->setPostMatrix(&worldMatrix);
}

void CrabSegment::tick(double time, double dt)
{
    // The swing and the sibling's matrix are updated before the enemy's tick.
    tickSwing(time, dt);
    Enemy::tick(time, dt);
}

void CrabSegment::addSphere(float x, float y, float radius) { addVolume(x, y, radius); }

Vector3 CrabSegment::worldPoint(Vector3 local)
{
    Vector3 out;
    local2world(out, local);
    return out;
}

float CrabSegment::worldDirection(float localX)
{
    // The world direction of the segment's local x axis, including its rotation and any mirroring
    // scale.
    Vector3 from = worldPoint(Vector3{});
    Vector3 to = worldPoint(Vector3{localX, 0.0f, 0.0f});
    return std::atan2(to.y - from.y, to.x - from.x);
}

void CrabSegment::netCopy(Packet* packet)
{
    Enemy::netCopy(packet);
    packet->doDouble16(swingDelay);
    packet->doFloat16(swingTarget);
    packet->doFloat16(size);
    swingAngle.serialize(packet);
    packet->doBool(bMirrored);
    // The checks below run only when reading.
    if (packet->bWriting)
        return;
    // A size that is not a positive number would divide the cargo's scale by
    // nothing: the segment keeps its own size.
    if (!(size > 0.0f) || !std::isfinite(size))
        size = 1.0f;
    if (!std::isfinite(swingTarget))
        swingTarget = 0.0f;
}

void CrabSegment::rpc_local_setSwing(float angle, float delay, float rate)
{
    RpcCrabSegmentSetSwing::send(this, angle, delay, rate);
}
