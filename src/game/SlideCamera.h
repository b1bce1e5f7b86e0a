#pragma once
#include "render/TimedCamera.h"

// A stop of a moving camera that looks straight along z at (x, y): the view
// slides to a new centre. Its creator sets the duration and the easing and
// hands it to the moving camera, which deletes it when it has arrived.
class SlideCamera : public TimedCamera {
public:
    SlideCamera(float x, float y, float z);
};
