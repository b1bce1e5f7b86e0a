/*
 * Sends a driven object along a fresh two-point Bezier curve to a random target at every start.
 * local_configure sets the speed, range and tangent length; drawTarget picks the target from the
 * role's random numbers; local_start builds the curve and hands it to MotionBezier. The ranges
 * travel bit-exact as 32-bit words, both in the configure call and in netCopy.
 */
#include "game/motion/MotionWander.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/GameObject.h"
#include "game/GameController.h"
#include <bit>
#include <cmath>

namespace {
// The call carries the ranges as raw words, so that every machine draws its
// point in exactly the same range.
void configureFromWords(MotionWander& wander, float newSpeed, bool bPerSecondFraction, uint32_t left, uint32_t top,
                        uint32_t right, uint32_t bottom, float newTangentLength)
{
    wander.local_configure(newSpeed, bPerSecondFraction, std::bit_cast<float>(left), std::bit_cast<float>(top),
                           std::bit_cast<float>(right), std::bit_cast<float>(bottom), newTangentLength);
}

void copyRawFloat(Packet* packet, float& value)
{
    // The 4 bytes go through unchanged, so the value is read back bit for bit, unlike the 16-bit
    // float used for tangentLength.
    uint32_t word = std::bit_cast<uint32_t>(value);
    packet->doInt32(word);
    value = std::bit_cast<float>(word);
}
}

const RuntimeClassRecord MotionWander::classRecord =
    registeredClassById<MotionWander, MotionBezier, gameclassid::MOTIONWANDER>("MotionWander");

struct RpcMotionWanderConfigure : RemoteCall<gameclassid::MOTIONWANDER_CONFIGURE, &configureFromWords, RPC::RPC_LOCAL> {};
struct RpcMotionWanderStart : RemoteCall<gameclassid::MOTIONWANDER_START, &MotionWander::local_start, RPC::RPC_LOCAL> {};

MotionWander::MotionWander() = default;

MotionWander::~MotionWander() = default;

const RuntimeClassRecord* MotionWander::getClass() const { return &classRecord; }

Vector3 MotionWander::drawTarget() const
{
    NetRandom& random = theRole()->random;
    Vector3 target;
    // y is drawn before x. Swapping the two draws would change the point each machine computes
    // from the random stream.
    target.y = rangeBottom + random.getF(rangeTop - rangeBottom);
    target.x = rangeLeft + random.getF(rangeRight - rangeLeft);
    GameController* controller = GameController::current();
    // In relative mode the range is scaled by the field's half extents. For a field from x0 = -400
    // to x1 = 400, a range of -1 to 1 spans x from -400 to 400. y scales by y0 - y1, so its sign
    // follows the field's y order.
    if (!bAbsolute && controller) {
        FloatRect field = controller->getPlayfieldRect();
        target.x *= (field.x1 - field.x0) / 2.0f;
        target.y *= (field.y0 - field.y1) / 2.0f;
    }
    return target;
}

void MotionWander::local_start(Vector3 position, float angle, GameObject* startParent)
{
    path.reset();
    Vector3 target = drawTarget();
    // The curve starts at the given position only when the start parent is this segment's frame
    // parent; otherwise it starts at the frame's origin.
    Vector3 from = startParent == getFrameParent() ? position : Vector3{};
    float arrival = std::atan2(target.y - from.y, target.x - from.x);
    rpc_local_addPoint(from, Vector3{std::cos(angle), std::sin(angle), 0.0f} * tangentLength);
    rpc_local_addPoint(target, Vector3{std::cos(arrival), std::sin(arrival), 0.0f} * tangentLength);
    // The base start runs last, after both points are added, so it starts on the curve just built.
    MotionBezier::local_start(position, angle, startParent);
}

void MotionWander::netCopy(Packet* packet)
{
    MotionBezier::netCopy(packet);
    for (float* range : {&rangeLeft, &rangeTop, &rangeRight, &rangeBottom})
        copyRawFloat(packet, *range);
    packet->doFloat16(tangentLength);
    packet->doBool(bAbsolute);
    if (packet->bWriting)
        return;
    for (float* range : {&rangeLeft, &rangeTop, &rangeRight, &rangeBottom}) {
        // A range read from a packet that is not finite fails the packet and is set to 0 rather
        // than kept.
        if (!std::isfinite(*range)) {
            packet->fail("wander range not a finite number");
            *range = 0.0f;
        }
    }
}

void MotionWander::local_configure(float newSpeed, bool bPerSecondFraction, float left, float top, float right,
                                   float bottom, float newTangentLength)
{
    bool bFinite = std::isfinite(left) && std::isfinite(top) && std::isfinite(right) && std::isfinite(bottom);
    if (!acceptSetting(bFinite, "MotionWander::local_configure", "Wander range not a finite number"))
        return;
    local_setSpeed(newSpeed, bPerSecondFraction);
    rangeLeft = left;
    rangeTop = top;
    rangeRight = right;
    rangeBottom = bottom;
    tangentLength = newTangentLength;
    // bAbsolute is only set here, never cleared. A range of 0 to 640 switches to world units, and
    // a later call with -1 to 1 leaves it switched.
    for (float range : {left, top, right, bottom})
        if (std::fabs(range) > ABSOLUTE_THRESHOLD)
            bAbsolute = true;
}

void MotionWander::rpc_local_configure(float newSpeed, bool bPerSecondFraction, float left, float top, float right,
                                       float bottom, float newTangentLength)
{
    RpcMotionWanderConfigure::send(this, newSpeed, bPerSecondFraction, std::bit_cast<uint32_t>(left),
                                   std::bit_cast<uint32_t>(top), std::bit_cast<uint32_t>(right),
                                   std::bit_cast<uint32_t>(bottom), newTangentLength);
}
