/*
 * Checks the vector and colour maths. It covers the easing curves used by Vector3::interpolate,
 * lengths, distances and normals, the order in which dot3 adds its terms, rotation, 4x4 transforms
 * with the divide by w, cubic curves between two points with tangents, and per-channel colour
 * scaling.
 */
#include "engine/Easing.h"
#include "engine/UColor.h"
#include "engine/Vector3.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {
// Compares each component separately, so one failure names the axis.
void expectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-6f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}
}

TEST(Easing, CurvesAtBeforeMiddleAndAfter)
{
    // Weights at t = -0.5 (limited to 0), 0.5 and 1.7 (limited to 1).
    struct Case {
        int type;
        float before, middle, after;
    };
    // Types 7 to 9 reach full weight at the middle and fall back to 0 at the end. Type 4's middle
    // is sqrt(0.5), type 5's is 1 - sqrt(0.5), and types -1 and 10 act as linear.
    const Case cases[] = {
        {0, 0.0f, 0.5f, 1.0f},        {1, 0.0f, 0.5f, 1.0f},        {2, 0.0f, 0.25f, 1.0f},
        {3, 0.0f, 0.75f, 1.0f},       {4, 0.0f, 0.70710677f, 1.0f}, {5, 0.0f, 0.29289323f, 1.0f},
        {6, 0.0f, 0.5f, 1.0f},        {7, 0.0f, 1.0f, 0.0f},        {8, 0.0f, 1.0f, 0.0f},
        {9, 0.0f, 1.0f, 0.0f},        {10, 0.0f, 0.5f, 1.0f},       {-1, 0.0f, 0.5f, 1.0f},
    };
    const Vector3 from{10.0f, -20.0f, 4.0f};
    const Vector3 to{30.0f, 20.0f, 0.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Vector3 v;
        v.interpolate(from, to, -0.5f, c.type);
        expectNear(v, from + (to - from) * c.before, 1e-5f);
        v.interpolate(from, to, 0.5f, c.type);
        expectNear(v, from + (to - from) * c.middle, 1e-5f);
        v.interpolate(from, to, 1.7f, c.type);
        expectNear(v, from + (to - from) * c.after, 1e-5f);
    }
    EXPECT_FLOAT_EQ(easingWeight(EASE_IN_OUT, 0.5f), 0.5f);
    // 0.5 * 0.5 is exact in floats, so an exact comparison holds.
    EXPECT_EQ(easingWeight(EASE_IN, 0.5f), 0.25f);
}

TEST(Vector3, LengthsDistancesAndNormals)
{
    Vector3 v{3.0f, 4.0f, 0.0f};
    EXPECT_EQ(v.lengthSquared(), 25.0f);
    EXPECT_EQ(v.length(), 5.0f);
    expectNear(v.normalized(), {0.6f, 0.8f, 0.0f});
    EXPECT_EQ(Vector3{}.normalized(), Vector3{});
    Vector3 o{};
    EXPECT_EQ(o.distance(v), 5.0f);
    EXPECT_EQ(v.distanceSquared(o), 25.0f);
    EXPECT_FALSE(o.isWithin(v, 5.0f)) << "equal to the radius is not within";
    EXPECT_TRUE(o.isWithin(v, 5.001f));
}

// The y product joins the x product before the z product: in floats the
// order decides whether a small z term survives two large ones that cancel.
TEST(Vector3, Dot3AddsTheYProductToTheXProductFirst)
{
    EXPECT_EQ((Vector3{1.0f, 2.0f, 3.0f}.dot3(Vector3{4.0f, -5.0f, 6.0f})), 12.0f);
    EXPECT_EQ((Vector3{1e8f, 1e8f, 1.0f}.dot3(Vector3{1.0f, -1.0f, 1.0f})), 1.0f);
    EXPECT_EQ((Vector3{1.0f, 1e8f, 1e8f}.dot3(Vector3{1.0f, 1.0f, -1.0f})), 0.0f);
}

TEST(Vector3, RotationAndTransform)
{
    const float halfPi = 1.5707964f;
    // Rotation is about the z axis and counter-clockwise; z passes through unchanged.
    expectNear(Vector3{1.0f, 0.0f, 7.0f}.rotate(halfPi), {0.0f, 1.0f, 7.0f});
    expectNear(Vector3{0.0f, 2.0f, 0.0f}.rotate(halfPi), {-2.0f, 0.0f, 0.0f});
    // The translation sits in the last row, so the point is multiplied as a row vector with w = 1.
    const float translate[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {5, -3, 2, 1}};
    expectNear(Vector3{1.0f, 1.0f, 1.0f}.transform(translate), {6.0f, -2.0f, 3.0f});
    // The z column copies z into w. With w = 2, (4, 2, 2) is divided down to (2, 1, 1).
    const float perspective[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 1}, {0, 0, 0, 0}};
    expectNear(Vector3{4.0f, 2.0f, 2.0f}.transform(perspective), {2.0f, 1.0f, 1.0f});
}

TEST(Vector3, Bezier)
{
    const Vector3 start{0.0f, 0.0f, 0.0f};
    const Vector3 end{10.0f, 20.0f, 30.0f};
    const Vector3 zero{};
    Vector3 v;
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
        v.bezier(start, zero, end, zero, t);
        // With no tangents the curve runs along the line, eased by the cubic.
        float w = 3 * t * t - 2 * t * t * t;
        expectNear(v, end * w, 1e-5f);
    }
    v.bezier(start, {0.0f, 10.0f, 0.0f}, end, {0.0f, 10.0f, 0.0f}, 0.0f);
    EXPECT_EQ(v, start);
    v.bezier(start, {0.0f, 10.0f, 0.0f}, end, {0.0f, 10.0f, 0.0f}, 1.0f);
    EXPECT_EQ(v, end);
    // The weights at t = 0.5 are 0.5 and 0.5 for the two points and 0.125 and -0.125 for the
    // tangents: 4*0.125 + 8*0.5 - 4*0.125 = 4.
    v.bezier(start, {4.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, 0.5f);
    expectNear(v, {4.0f, 0.0f, 0.0f});
}

TEST(UColor, ScaleRGB)
{
    struct Case {
        UColor colour;
        float f;
        UColor expected;
    };
    // Alpha is kept. 0x7F * 0.5 = 63.5 truncates to 0x3F, and 0x01 * 0.5 gives 0. A factor of 2 on
    // 0x80 gives 256, which keeps only its low 8 bits, 0.
    const Case cases[] = {
        {0xFF808080u, 0.5f, 0xFF404040u}, {0x80FF7F01u, 0.5f, 0x807F3F00u}, {0x12345678u, 1.0f, 0x12345678u},
        {0xFFFFFFFFu, 0.0f, 0xFF000000u}, {0x00808080u, 2.0f, 0x00000000u}, {0xAA010203u, 1e30f, 0xAA000000u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scaleRGB(c.colour, c.f), c.expected) << std::hex << c.colour;
}
