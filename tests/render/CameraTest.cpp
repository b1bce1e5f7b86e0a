/*
 * Tests Camera on a freshly started engine. The default camera sits at z -400, and screenToWorld
 * and worldToScreen must map both ways between screen points and world points at depths 0 and 400.
 * The visible rectangle widens with depth. tick recentres the view on a moved target and snaps the
 * eye. render hands the device a lookAtLH view built with the rolled up vector.
 */
#include "engine/Qel.h"
#include "platform/NullGraphicsDevice.h"
#include "render/Camera.h"
#include "render/QelGraphics.h"
#include "support/EngineFixture.h"
#include <cmath>
#include <gtest/gtest.h>

class CameraTest : public EngineFixture {
protected:
    void SetUp() override { startEngine(); }
};

namespace {
// Compares each component within 1e-4.
void expectVector(const Vector3& v, float x, float y, float z)
{
    EXPECT_NEAR(v.x, x, 1e-4);
    EXPECT_NEAR(v.y, y, 1e-4);
    EXPECT_NEAR(v.z, z, 1e-4);
}
}

TEST_F(CameraTest, DefaultCameraGoldenValues)
{
    Camera c;
    expectVector(c.position, 0, 0, -400);
    FloatRect r = c.getVisibleRect(0);
    EXPECT_FLOAT_EQ(r.x0, -400);
    EXPECT_FLOAT_EQ(r.y0, 300);
    EXPECT_FLOAT_EQ(r.x1, 400);
    EXPECT_FLOAT_EQ(r.y1, -300);
    const struct {
        float sx, sy, z, wx, wy;
    } cases[] = {
        {0, 0, 0, -400, -300},   {400, 300, 0, 0, 0},     {800, 600, 0, 400, 300},
        {0, 0, 400, -400, -300}, {800, 600, 400, 1200, 900},
    };
    for (const auto& k : cases) {
        expectVector(c.screenToWorld(k.sx, k.sy, k.z), k.wx, k.wy, k.z);
        expectVector(c.worldToScreen(k.wx, k.wy, k.z), k.sx, k.sy, k.z);
    }
    // At depth 400 the visible rectangle is twice as wide and tall as at depth 0.
    FloatRect deep = c.getVisibleRect(400);
    EXPECT_FLOAT_EQ(deep.x0, -800);
    EXPECT_FLOAT_EQ(deep.y0, 600);
    EXPECT_FLOAT_EQ(deep.x1, 800);
    EXPECT_FLOAT_EQ(deep.y1, -600);
}

TEST_F(CameraTest, MovedCameraMapsTheScreenAroundItsTarget)
{
    Camera c;
    c.position = {100, 50, -400};
    c.lookTarget = {100, 50, 0};
    c.tick(0, 0);
    expectVector(c.screenToWorld(0, 0, 0), -300, -250, 0);
}

TEST_F(CameraTest, EyeIsSnappedTowardsZeroAndAligned)
{
    const struct {
        float x, y, eyeX, eyeY;
    } cases[] = {
        {10.7f, -3.2f, 10.5f, -3.5f},
        {-3.7f, 0.0f, -2.5f, -0.5f},
        {0.0f, 0.0f, 0.5f, -0.5f},
    };
    // Each case ticks a fresh camera, and the eye and lookAt must both land on the snapped x and
    // y.
    for (const auto& k : cases) {
        Camera c;
        c.position = {k.x, k.y, -400};
        c.lookTarget = {k.x, k.y, 0};
        c.tick(0, 0);
        expectVector(c.eye, k.eyeX, k.eyeY, -400);
        expectVector(c.lookAt, k.eyeX, k.eyeY, 0);
    }
}

TEST_F(CameraTest, RenderSetsTheViewWithTheRolledUpVector)
{
    Camera c;
    c.rollAngle = static_cast<float>(M_PI / 2);
    // A quarter-turn roll turns the up vector from y to +x.
    expectVector(c.upVector(), 1, 0, 0);
    c.render();
    Matrix want = Matrix::lookAtLH(c.eye, c.lookAt, c.upVector());
    EXPECT_TRUE(device->state().view == want);
    // Rolled a quarter turn, the world's x axis points up the screen.
    Vector3 p = transformCoord({10.5f, -0.5f, 0}, device->state().view);
    EXPECT_NEAR(p.x, 0.0f, 1e-4);
    EXPECT_NEAR(p.y, 10.0f, 1e-4);
}
