/*
 * Places a camera at (x, y, z) looking at (x, y, 0).
 */
#include "game/SlideCamera.h"

SlideCamera::SlideCamera(float x, float y, float z)
{
    position = Vector3{x, y, z};
    // Keeping x and y the same makes the view point straight along z.
    lookTarget = Vector3{x, y, 0.0f};
}
