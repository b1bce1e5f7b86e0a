#pragma once
#include "render/Camera.h"

// A camera that glides along a chain of queued moves and can shake. The moves
// are TimedCamera children, oldest first: each blends from where the moves
// before it have brought the view, and a move that has arrived deletes the one
// before it, which no longer counts. The view always looks straight ahead.
class MovingCamera : public Camera {
public:
    MovingCamera();

    // Called by the owning context each frame after its contents tick.
    void update(double time, double dt) override;
    // Places the view at once and drops every queued move.
    void jumpTo(float x, float y, float z);
    // A roll that swings at 32 rad/s and dies away over duration; a new shake
    // replaces a running one.
    void shake(double amplitude, double duration);

    // Where the chain of moves starts.
    Vector3 basePosition;
    double shakeDuration = 0.0;
    double shakeTime = 0.0;
    double shakeAmplitude = 0.0;

private:
    Vector3 followMoves(double time, double dt);
    void updateShake(double dt);
};
