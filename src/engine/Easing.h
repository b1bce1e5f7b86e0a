#pragma once

// The easing curves stored by interpolated values, camera moves and motion
// segments. 7, 8 and 9 go out to the target at t = 0.5 and come back at t = 1.
enum EasingType {
    EASE_NONE = 0,       // linear
    EASE_LINEAR = 1,     // linear
    EASE_IN = 2,         // t^2
    EASE_OUT = 3,        // 1 - (1 - t)^2
    EASE_OUT_SINE = 4,   // sin(t pi/2)
    EASE_IN_SINE = 5,    // 1 - cos(t pi/2)
    EASE_IN_OUT = 6,     // 0.5 - 0.5 cos(t pi)
    EASE_OUT_BACK = 7,   // sin(t pi)
    EASE_OUT_BACK_LINEAR = 8,
    EASE_OUT_BACK_PARABOLIC = 9,
};

// The weight of curve type at t (0..1) in single precision. Unknown curve
// numbers (they can come from saved data) are linear.
float easingWeight(int type, float t);
