#pragma once

// Three floats: a position, direction, rotation or scale. All arithmetic is
// single precision.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    float lengthSquared() const { return dot3(*this); }
    // The dot product, the y products added to the x products first.
    float dot3(const Vector3& other) const { return x * other.x + y * other.y + z * other.z; }
    float length() const;
    float distanceSquared(const Vector3& other) const { return (other - *this).lengthSquared(); }
    float distance(const Vector3& other) const { return (other - *this).length(); }
    // Strictly closer than radius.
    bool isWithin(const Vector3& other, float radius) const { return distanceSquared(other) < radius * radius; }
    // Unit length; the zero vector stays zero.
    Vector3 normalized() const;
    // Rotated by angle radians about the z axis (counter-clockwise, y up).
    Vector3 rotate(float angle) const;
    // Transformed as a coordinate (w = 1, with the perspective divide) by a 4x4
    // matrix that multiplies row vectors.
    Vector3 transform(const float matrix[4][4]) const;
    // The eased point between from and to; t is limited to 0..1 first and
    // weighted by the easing curve (easingWeight).
    void interpolate(const Vector3& from, const Vector3& to, float t, int type);
    // The cubic Bezier point with control points start, start + startTangent,
    // end - endTangent and end, by repeated linear interpolation.
    void bezier(const Vector3& start, const Vector3& startTangent, const Vector3& end, const Vector3& endTangent,
                float t);

    Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator*(float f) const { return {x * f, y * f, z * f}; }
    bool operator==(const Vector3& o) const = default;
};
