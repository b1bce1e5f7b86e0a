#include "render/InterpolatedVector.h"
#include "engine/ErrorManager.h"
#include "engine/Packet.h"
#include "render/InterpolatedValue.h"

InterpolatedVector::InterpolatedVector(int type, float speed, bool bClamp) : speed(speed), type(type), bClamp(bClamp)
{
}

void InterpolatedVector::tick(double time, double dt)
{
    progress += speed * dt;
    auto curve = bClamp ? InterpolatedValue::interpolateClamped : InterpolatedValue::interpolate;
    value.x = curve(type, start.x, target.x, progress);
    value.y = curve(type, start.y, target.y, progress);
    value.z = curve(type, start.z, target.z, progress);
}

void InterpolatedVector::setTarget(const Vector3& v)
{
    start = value;
    target = v;
    progress = 0.0f;
}

void InterpolatedVector::setValue(const Vector3& v)
{
    value = start = target = v;
    progress = 0.0f;
}

void InterpolatedVector::moveTarget(const Vector3& v) { target = v; }

// The empty child list, then start x and y, target x and y and progress as
// 16-bit floats. The vector travels as two-dimensional: the z of start and
// target becomes 0 on both sides.
void InterpolatedVector::serialize(Packet* packet)
{
    InterpolatedValue::serializeEmptyChildList(packet);
    packet->doVector2D16(start);
    packet->doVector2D16(target);
    packet->doFloat16(progress);
}

void InterpolatedVector::addPropertiesTo(PropertyContainer* container)
{
    QelBase::addPropertiesTo(container);
    fatalError("InterpolatedVector::addPropertiesTo", "Unimplemented.");
}
