/*
 * Checks the Matrix helpers by passing points through transformCoord. It covers the direction of
 * each rotation, which factor of a product acts first, inversion including a singular matrix, and
 * a view and projection pair that gives one unit per pixel.
 */
#include "platform/Matrix.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {
// A quarter turn, so each single-axis case turns one unit axis exactly onto another.
constexpr float HALF_PI = 1.57079632679f;

// The 1e-4 tolerance absorbs float rounding of sine and cosine near a quarter turn.
void expectVector(const Vector3& v, float x, float y, float z)
{
    EXPECT_NEAR(v.x, x, 1e-4);
    EXPECT_NEAR(v.y, y, 1e-4);
    EXPECT_NEAR(v.z, z, 1e-4);
}
}

TEST(Matrix, RotationsFollowTheLeftHandedConvention)
{
    // Left-handed rotation: a yaw of a quarter turn takes +x to -z, and a roll takes +x to +y.
    const struct {
        float yaw, pitch, roll;
        Vector3 in, out;
    } cases[] = {
        {HALF_PI, 0, 0, {1, 0, 0}, {0, 0, -1}},
        {0, HALF_PI, 0, {0, 1, 0}, {0, 0, 1}},
        {0, 0, HALF_PI, {1, 0, 0}, {0, 1, 0}},
        // Roll first, then pitch, then yaw.
        {HALF_PI, HALF_PI, HALF_PI, {1, 0, 0}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        Vector3 p = transformCoord(c.in, Matrix::rotationYawPitchRoll(c.yaw, c.pitch, c.roll));
        expectVector(p, c.out.x, c.out.y, c.out.z);
    }
}

TEST(Matrix, ProductAppliesTheLeftMatrixFirst)
{
    // Worked example: scaling first takes (1,0,0) to (2,0,0), then the move gives (12,0,0). In the
    // reverse order it moves to (11,0,0) and then scales to (22,0,0).
    Matrix m = Matrix::scaling(2, 2, 1) * Matrix::translation(10, 0, 0);
    expectVector(transformCoord({1, 0, 0}, m), 12, 0, 0);
    Matrix n = Matrix::translation(10, 0, 0) * Matrix::scaling(2, 2, 1);
    expectVector(transformCoord({1, 0, 0}, n), 22, 0, 0);
}

TEST(Matrix, InverseRoundTripsAndReportsSingularMatrices)
{
    Matrix m = Matrix::scaling(2, 3, 4) * Matrix::rotationYawPitchRoll(0.3f, -1.1f, 2.0f) *
               Matrix::translation(5, -6, 7);
    Matrix inv;
    ASSERT_TRUE(matrixInverse(inv, m));
    expectVector(transformCoord(transformCoord({1, 2, 3}, m), inv), 1, 2, 3);
    Matrix untouched = Matrix::translation(1, 2, 3);
    // A zero scale has no inverse. The call reports false and leaves the output matrix as it was.
    EXPECT_FALSE(matrixInverse(untouched, Matrix::scaling(0, 1, 1)));
    EXPECT_TRUE(untouched == Matrix::translation(1, 2, 3));
}

TEST(Matrix, LookAtAndPerspectiveGiveOneUnitPerPixelAtTheLookAtPlane)
{
    Matrix view = Matrix::lookAtLH({0, 0, -400}, {0, 0, 0}, {0, 1, 0});
    expectVector(transformCoord({10, 20, 0}, view), 10, 20, 400);
    // Worked example: after the view, (400,300,0) sits at depth 400. x becomes 2/2·400/400 = 1 and
    // y becomes 2/1.5·300/400 = 1, so the frustum is 800 by 600 units at that plane.
    Matrix proj = Matrix::perspectiveLH(2.0f, 1.5f, 1.0f, 1048576.0f);
    Vector3 corner = transformCoord({400, 300, 0}, view * proj);
    EXPECT_NEAR(corner.x, 1.0f, 1e-6);
    EXPECT_NEAR(corner.y, 1.0f, 1e-6);
    EXPECT_NEAR(transformCoord({0, 0, 1}, proj).z, 0.0f, 1e-6) << "depth 0 at the near plane";
    EXPECT_NEAR(transformCoord({0, 0, 1048576}, proj).z, 1.0f, 1e-4) << "depth 1 at the far plane";
}
