#pragma once
#include "render/Camera.h"

// One queued move of a MovingCamera: where to go (its position), how long to
// take, after what delay and along which easing curve. It computes no view of
// its own.
class TimedCamera : public Camera {
public:
    TimedCamera();

    // Runs the move's clock until it has arrived; a finished move keeps progress 1.
    void tick(double time, double dt) override;

    // Easing curve of Vector3::interpolate; 6 starts and stops smoothly.
    int type = 6;
    double duration = 1.0;
    double elapsed = 0.0;
    float progress = 0.0f;
    // Counted down by the moving camera before the move starts.
    double delay = 0.0;
};
