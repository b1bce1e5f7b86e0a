/*
 * Drives MovingCamera by queueing TimedCamera children and calling update in fixed steps. Each
 * check compares position with the curve of the active move, and eye and lookAt with what follows
 * from that position. A second move blends from wherever the first has taken the camera toward its
 * own target. An earlier move is deleted once a later one finishes, even if it is still waiting
 * out its delay. jumpTo drops the queue, shake sets a roll that swings and fades to zero, and with
 * the engine running the view points take the graphics texel alignment.
 */
#include "engine/Qel.h"
#include "render/MovingCamera.h"
#include "render/QelGraphics.h"
#include "render/TimedCamera.h"
#include "support/EngineFixture.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {
constexpr double PI_D = 3.14159265358979323846;

// addChild gives the move to the camera; the pointer is returned only for inspection, and the
// camera deletes superseded moves, as the tests count.
TimedCamera* queueMove(MovingCamera& camera, Vector3 to, double duration, int type = 6, double delay = 0.0)
{
    auto* move = new TimedCamera;
    move->position = to;
    move->duration = duration;
    move->type = type;
    move->delay = delay;
    camera.addChild(move);
    return move;
}

void run(MovingCamera& camera, double seconds, double dt = 0.25)
{
    // Passes the loop's own t, restarting from 0 on each call, with the same 1e-9 slack against an
    // extra step.
    for (double t = 0; t < seconds - 1e-9; t += dt)
        camera.update(t, dt);
}
}

TEST(MovingCamera, SingleSmoothMove)
{
    MovingCamera camera;
    EXPECT_EQ(camera.basePosition, (Vector3{0, 0, -400}));
    queueMove(camera, {100, 0, -400}, 2.0);
    run(camera, 0.25);
    // Curve 6 at t = 1/8, and the view is not snapped to whole units.
    float early = static_cast<float>(100 * (0.5 - 0.5 * std::cos(PI_D / 8)));
    EXPECT_NEAR(camera.position.x, early, 1e-4f);
    EXPECT_EQ(camera.eye.x, camera.position.x);
    EXPECT_EQ(camera.lookAt.x, camera.position.x);
    run(camera, 0.75);
    // At 1 s of 2 the curve is at its midpoint, half of 100.
    EXPECT_NEAR(camera.position.x, 50.0f, 1e-4f);
    // The look target keeps the camera's x and y on the plane z = 0.
    EXPECT_EQ(camera.lookTarget, (Vector3{camera.position.x, 0, 0})) << "looking straight ahead";
    run(camera, 1.0);
    EXPECT_EQ(camera.position, (Vector3{100, 0, -400}));
    run(camera, 1.0);
    EXPECT_EQ(camera.position, (Vector3{100, 0, -400}));
    // Only one move was queued, so no earlier move exists to remove.
    EXPECT_EQ(camera.countChildren(), 1) << "no earlier move to delete";
}

TEST(MovingCamera, SecondMoveBlendsFromTheFirstAndReplacesIt)
{
    MovingCamera camera;
    queueMove(camera, {100, 0, -400}, 1.0, 1);
    queueMove(camera, {100, 50, -400}, 2.0, 1);
    run(camera, 0.5);
    // After 0.5 s the first move is at x 50, and the second, a quarter done, pulls a quarter of
    // the way toward its target: 50 + 50 × 0.25 across and 50 × 0.25 up.
    EXPECT_NEAR(camera.position.x, 50 + 50 * 0.25f, 1e-4f);
    EXPECT_NEAR(camera.position.y, 50 * 0.25f, 1e-4f);
    run(camera, 0.5);
    EXPECT_NEAR(camera.position.x, 100.0f, 1e-4f);
    // At 1 s the first move has reached x 100 and the second, half done, puts y at 25; both moves
    // are still queued.
    EXPECT_NEAR(camera.position.y, 25.0f, 1e-4f);
    EXPECT_EQ(camera.countChildren(), 2);
    run(camera, 1.0);
    EXPECT_EQ(camera.position, (Vector3{100, 50, -400}));
    EXPECT_EQ(camera.countChildren(), 1) << "the first move was deleted";
    EXPECT_EQ(static_cast<TimedCamera*>(camera.firstChild)->position.y, 50.0f);
}

TEST(MovingCamera, DelayedMoves)
{
    MovingCamera waiting;
    queueMove(waiting, {100, 0, -400}, 1.0, 1, 1.0);
    run(waiting, 1.0);
    // The delayed move leaves position alone for its whole delay, then covers 25 in the next
    // quarter second.
    EXPECT_EQ(waiting.position.x, 0.0f) << "no effect for the first second";
    run(waiting, 0.25);
    EXPECT_FLOAT_EQ(waiting.position.x, 25.0f);

    MovingCamera overtaken;
    queueMove(overtaken, {100, 0, -400}, 1.0, 1, 1.0);
    queueMove(overtaken, {0, 30, -400}, 0.5, 1);
    run(overtaken, 0.5);
    // The half-second move finished first, so the still-waiting earlier move was deleted.
    EXPECT_EQ(overtaken.countChildren(), 1) << "deleted before it ever ran";
    run(overtaken, 2.0);
    EXPECT_EQ(overtaken.position, (Vector3{0, 30, -400}));
}

TEST(MovingCamera, JumpDropsTheQueue)
{
    MovingCamera camera;
    queueMove(camera, {100, 0, -400}, 1.0);
    queueMove(camera, {200, 0, -400}, 1.0);
    run(camera, 0.5);
    camera.jumpTo(-20, 40, -300);
    EXPECT_EQ(camera.firstChild, nullptr);
    EXPECT_EQ(camera.position, (Vector3{-20, 40, -300}));
    EXPECT_EQ(camera.basePosition, camera.position);
    // The look target moves to the same x and y on z = 0.
    EXPECT_EQ(camera.lookTarget, (Vector3{-20, 40, 0}));
    run(camera, 1.0);
    EXPECT_EQ(camera.position, (Vector3{-20, 40, -300}));
    queueMove(camera, {0, 40, -300}, 1.0, 1);
    run(camera, 0.5);
    // Halfway through a 1 s move from −20 to 0 gives −10.
    EXPECT_FLOAT_EQ(camera.position.x, -10.0f) << "new moves start from the jump";
}

TEST(MovingCamera, ShakeSwingsAndDiesAway)
{
    MovingCamera camera;
    camera.shake(0.1, 2.0);
    camera.update(0.0, 0.001);
    // Just after the start the roll is about 0.1 × 2.0.
    EXPECT_NEAR(camera.rollAngle, 0.2f, 1e-3f);
    // Half a swing later the roll points the other way.
    camera.update(0.0, PI_D / 32 - 0.001);
    // At π/32 s the roll has changed sign and its size has fallen to 0.1 × (2 − π/32), so the
    // swing shrinks as time passes.
    EXPECT_NEAR(camera.rollAngle, -(2.0 - PI_D / 32) * 0.1, 1e-5);
    run(camera, 1.0, 1.0 / 64);
    EXPECT_LT(std::fabs(camera.rollAngle), 0.1f);
    run(camera, 2.0, 1.0 / 64);
    // shakeTime stops at the shake's duration, and the roll is then exactly zero.
    EXPECT_EQ(camera.shakeTime, 2.0);
    EXPECT_EQ(camera.rollAngle, 0.0f);
    camera.shake(0.05, 1.0);
    camera.update(0.0, 0.001);
    // A new shake resets the clock, so it begins at 0.05 × 1.0.
    EXPECT_NEAR(camera.rollAngle, 0.05f, 1e-3f) << "a new shake starts over";
}

TEST(TimedCamera, ProgressRunsToOne)
{
    TimedCamera move;
    // Defaults: curve 6, one second, position (0, 0, −400).
    EXPECT_EQ(move.type, 6);
    EXPECT_EQ(move.duration, 1.0);
    EXPECT_EQ(move.position, (Vector3{0, 0, -400}));
    move.duration = 0.5;
    move.tick(0.0, 0.25);
    // Progress is elapsed time over duration: 0.25 / 0.5.
    EXPECT_EQ(move.progress, 0.5f);
    move.tick(0.0, 0.5);
    EXPECT_EQ(move.progress, 1.0f);
    // Progress is already 1, so elapsed stays at 0.75 instead of reaching 1.25.
    move.tick(0.0, 0.5);
    EXPECT_EQ(move.elapsed, 0.75) << "a finished move stops its clock";
    TimedCamera instant;
    instant.duration = 0.0;
    // A zero duration reaches progress 1 on its first tick, even with dt 0.
    instant.tick(0.0, 0.0);
    EXPECT_EQ(instant.progress, 1.0f);
}

class MovingCameraEngineTest : public EngineFixture {};

TEST_F(MovingCameraEngineTest, ViewPointsTakeTheTexelAlignment)
{
    startEngine();
    qel->pQelGraphics->texelAlignment = {0.5f, -0.5f, 0.0f};
    MovingCamera camera;
    queueMove(camera, {10.25f, 3.5f, -400}, 1.0, 1);
    camera.update(0.0, 1.0);
    // eye and lookAt are the position plus the alignment: 10.25 + 0.5 = 10.75 and 3.5 − 0.5 = 3.0.
    EXPECT_EQ(camera.eye, (Vector3{10.75f, 3.0f, -400}));
    EXPECT_EQ(camera.lookAt, (Vector3{10.75f, 3.0f, 0}));
}
