/*
 * Holds the out-of-line vector math: length and normalising, turning about z, a row-vector 4x4
 * transform with perspective divide, eased interpolation, and a cubic Bezier built from repeated
 * interpolate calls.
 */
#include "engine/Vector3.h"
#include "engine/Easing.h"
#include <cmath>

float Vector3::length() const { return std::sqrt(lengthSquared()); }

Vector3 Vector3::normalized() const
{
    float len = length();
    // Only an exact zero length returns unchanged, which avoids a division by zero.
    if (len == 0.0f)
        return *this;
    return *this * (1.0f / len);
}

Vector3 Vector3::rotate(float angle) const
{
    float c = std::cos(angle);
    float s = std::sin(angle);
    return {x * c - y * s, x * s + y * c, z};
}

Vector3 Vector3::transform(const float m[4][4]) const
{
    float tx = x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0];
    float ty = x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1];
    float tz = x * m[0][2] + y * m[1][2] + z * m[2][2] + m[3][2];
    float tw = x * m[0][3] + y * m[1][3] + z * m[2][3] + m[3][3];
    // The divide uses the fourth column's result. An affine matrix gives tw = 1 and leaves the
    // point undivided.
    return {tx / tw, ty / tw, tz / tw};
}

void Vector3::interpolate(const Vector3& from, const Vector3& to, float t, int type)
{
    float w = easingWeight(type, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    *this = from + (to - from) * w;
}

void Vector3::bezier(const Vector3& start, const Vector3& startTangent, const Vector3& end,
                     const Vector3& endTangent, float t)
{
    // p1 and p2 are the inner control points. Three lerps, then two, then one trace de Casteljau's
    // steps. At t = 0.5 this gives (start + 3·p1 + 3·p2 + end) / 8.
    Vector3 p1 = start + startTangent;
    Vector3 p2 = end - endTangent;
    Vector3 a, b, c, d, e;
    a.interpolate(start, p1, t, EASE_LINEAR);
    b.interpolate(p1, p2, t, EASE_LINEAR);
    c.interpolate(p2, end, t, EASE_LINEAR);
    d.interpolate(a, b, t, EASE_LINEAR);
    e.interpolate(b, c, t, EASE_LINEAR);
    interpolate(d, e, t, EASE_LINEAR);
}
