#include "render/InterpolatedValue.h"
#include "engine/Easing.h"
#include "engine/ErrorManager.h"
#include "engine/Packet.h"
#include <cmath>

namespace {
// Beyond this many turns an angle is first reduced by a division: adding whole
// turns one by one would take long, and for huge values would never end.
constexpr float MANY_TURNS = 1024.0f * InterpolatedValue::TWO_PI;

float clampUnit(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }
}

InterpolatedValue::InterpolatedValue(int type, float speed, bool bClamp, bool bAngle)
    : speed(speed), bAngle(bAngle ? 1.0f : 0.0f), type(type), bClamp(bClamp)
{
}

float InterpolatedValue::interpolate(int type, float a, float b, float t)
{
    if (!isValidType(type))
        fatalError("InterpolatedValue::interpolate", "Unknown InterpolatedValue type");
    // The curves are the easing curves shifted by one: 1 is linear there.
    return a + (b - a) * easingWeight(type + 1, t);
}

float InterpolatedValue::interpolateClamped(int type, float a, float b, float t)
{
    return interpolate(type, a, b, clampUnit(t));
}

float InterpolatedValue::wrapAngle(float angle)
{
    if (!std::isfinite(angle))
        return 0.0f;
    if (std::fabs(angle) > MANY_TURNS)
        angle = static_cast<float>(std::fmod(static_cast<double>(angle), static_cast<double>(TWO_PI)));
    while (angle < 0.0f)
        angle += TWO_PI;
    // Also catches a small negative angle that rounded up to exactly 2pi.
    while (angle >= TWO_PI)
        angle -= TWO_PI;
    return angle;
}

void InterpolatedValue::tick(double time, double dt)
{
    progress += speed * dt;
    if (bAngle != 0.0f && progress >= 1.0f)
        target = wrapAngle(target);
    if (bClamp)
        progress = clampUnit(progress);
    value = interpolate(type, start, target, progress);
}

void InterpolatedValue::setTarget(float newTarget, float newSpeed)
{
    if (newSpeed > 0.0f)
        speed = newSpeed;
    start = value;
    if (bAngle == 0.0f) {
        target = newTarget;
    } else {
        newTarget = wrapAngle(newTarget);
        float d = newTarget - value;
        if (d > PI)
            target = newTarget - TWO_PI;
        else if (d < -PI)
            target = newTarget + TWO_PI;
        else
            target = newTarget;
    }
    progress = 0.0f;
}

void InterpolatedValue::setValue(float v)
{
    if (bAngle != 0.0f)
        v = wrapAngle(v);
    value = start = target = v;
    progress = 0.0f;
}

void InterpolatedValue::addPropertiesTo(PropertyContainer* container)
{
    QelBase::addPropertiesTo(container);
    fatalError("InterpolatedValue::addPropertiesTo", "Unimplemented.");
}

// The flag of the object tree's child list, as QelBase writes it; always clear.
void InterpolatedValue::serializeEmptyChildList(Packet* packet)
{
    bool bChildren = false;
    packet->doBool(bChildren);
    if (bChildren)
        packet->fail("children sent to an interpolated value");
}

// The empty child list, then speed, start, target and progress as 16-bit
// floats. The receiver recomputes the value at its next tick.
void InterpolatedValue::serialize(Packet* packet)
{
    serializeEmptyChildList(packet);
    packet->doFloat16(speed);
    packet->doFloat16(start);
    packet->doFloat16(target);
    packet->doFloat16(progress);
}

// serialize, then the curve number as a compact signed integer. A number that
// names no curve is refused: the message is dropped and the curve kept.
void InterpolatedValue::serializeWithType(Packet* packet)
{
    serialize(packet);
    int received = type;
    packet->doInt(received);
    if (packet->bWriting)
        return;
    if (!isValidType(received))
        packet->fail("Unknown InterpolatedValue type");
    else if (!packet->hasError())
        type = received;
}

float interpolateEaseOut(float a, float b, float t)
{
    t = clampUnit(t);
    return a + (1.0f - (1.0f - t) * (1.0f - t)) * (b - a);
}
