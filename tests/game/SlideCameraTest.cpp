/*
 * Checks that a SlideCamera stop looks along z at (x, y, 0), and that a MovingCamera ticked
 * through its one-second duration ends exactly at the stop's position and look target.
 */
#include "game/SlideCamera.h"
#include "render/MovingCamera.h"
#include <gtest/gtest.h>

TEST(SlideCamera, MovingCameraSlidesToItsCentre)
{
    MovingCamera camera;
    auto* stop = new SlideCamera(120.0f, -60.0f, -300.0f);
    EXPECT_EQ(stop->lookTarget, (Vector3{120.0f, -60.0f, 0.0f})) << "looks straight along z";
    stop->duration = 1.0;
    stop->type = 0;
    camera.addChild(stop);
    for (int i = 0; i < 4; ++i)
        camera.update(i * 0.25, 0.25);
    EXPECT_EQ(camera.position, (Vector3{120.0f, -60.0f, -300.0f}));
    EXPECT_EQ(camera.lookTarget, (Vector3{120.0f, -60.0f, 0.0f}));
}
