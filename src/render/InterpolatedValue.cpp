#include "render/InterpolatedValue.h"
#include "engine/Easing.h"
#include "engine/ErrorManager.h"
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

float interpolateEaseOut(float a, float b, float t)
{
    t = clampUnit(t);
    return a + (1.0f - (1.0f - t) * (1.0f - t)) * (b - a);
}
