/*
 * Picks the curve by its number and returns its weight. The sine-in forms use a phase of 3π/2,
 * since sin(x + 3π/2) equals -cos(x); this turns them into the cosine forms named in the enum.
 */
#include "engine/Easing.h"
#include <cmath>

namespace {
constexpr float HALF_PI = 1.5707964f;
constexpr float PI = 3.1415927f;
constexpr float THREE_HALF_PI = 4.712389f;
}

float easingWeight(int type, float t)
{
    switch (type) {
    case EASE_IN: return t * t;
    case EASE_OUT: return 1.0f - (1.0f - t) * (1.0f - t);
    case EASE_OUT_SINE: return std::sin(t * HALF_PI);
    case EASE_IN_SINE: return 1.0f + std::sin(t * HALF_PI + THREE_HALF_PI);
    case EASE_IN_OUT: return 0.5f * std::sin(t * PI + THREE_HALF_PI) + 0.5f;
    case EASE_OUT_BACK: return std::sin(t * PI);
    // t = 0.25 and t = 0.75 both give 0.5, and the peak of 1 is at t = 0.5.
    case EASE_OUT_BACK_LINEAR: return t < 0.5f ? 2.0f * t : 2.0f * (1.0f - t);
    case EASE_OUT_BACK_PARABOLIC: return 1.0f - (1.0f - 2.0f * t) * (1.0f - 2.0f * t);
    default: return t;
    }
}
