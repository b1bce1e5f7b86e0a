#include "render/InterpolatedAngle.h"
#include "engine/ErrorManager.h"
#include "engine/Packet.h"
#include "render/InterpolatedValue.h"
#include <cmath>

namespace {
constexpr float PI = InterpolatedValue::PI;
constexpr float TWO_PI = InterpolatedValue::TWO_PI;

// The angle moved by whole turns to within half a turn of reference. A distance
// of very many turns is first reduced by a division, so that no value, however
// wild, keeps the loops going.
float nearReference(float angle, float reference)
{
    if (!std::isfinite(angle) || !std::isfinite(reference))
        return angle;
    double distance = static_cast<double>(angle) - reference;
    if (std::fabs(distance) > 1024.0 * TWO_PI)
        angle = static_cast<float>(reference + std::fmod(distance, static_cast<double>(TWO_PI)));
    while (angle - reference > PI)
        angle -= TWO_PI;
    while (angle - reference < -PI)
        angle += TWO_PI;
    return angle;
}
}

InterpolatedAngle::InterpolatedAngle(int type, bool bClamp) : type(type), bClamp(bClamp) {}

void InterpolatedAngle::setRange(float a, float b, bool bShortest)
{
    if (bShortest) {
        a = InterpolatedValue::wrapAngle(a);
        b = InterpolatedValue::wrapAngle(b);
        if (b - a > PI)
            a += TWO_PI;
        else if (a - b > PI)
            a -= TWO_PI;
    } else {
        a = nearReference(a, startAngle);
        b = nearReference(b, endAngle);
    }
    startAngle = a;
    endAngle = b;
}

float InterpolatedAngle::getAt(float t) const
{
    float r = bClamp ? InterpolatedValue::interpolateClamped(type, startAngle, endAngle, t)
                     : InterpolatedValue::interpolate(type, startAngle, endAngle, t);
    return InterpolatedValue::wrapAngle(r);
}

// The empty child list, then the two angles as 16-bit floats.
void InterpolatedAngle::serialize(Packet* packet)
{
    InterpolatedValue::serializeEmptyChildList(packet);
    packet->doFloat16(startAngle);
    packet->doFloat16(endAngle);
}

void InterpolatedAngle::addPropertiesTo(PropertyContainer* container)
{
    QelBase::addPropertiesTo(container);
    fatalError("InterpolatedAngle::addPropertiesTo", "Unimplemented.");
}
