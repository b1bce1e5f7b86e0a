/*
 * Clamped linear helpers and a quadratic ease.
 */
#include "menus/Interpolation.h"
#include <algorithm>

namespace {
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}

float lerpClamped(float a, float b, float t) { return a + (b - a) * clamp01(t); }

float inverseLerpClamped(float a, float b, float x) { return clamp01((x - a) / (b - a)); }

float remapClamped(float outA, float outB, float inA, float inB, float x)
{
    // This maps inA..inB onto outA..outB. For remapClamped(0, 100, 10, 20, 15), u is 0.5 and the
    // result is 50. An x of 25 clamps to 100.
    float u = (x - inA) / (inB - inA);
    return outA + (outB - outA) * clamp01(u);
}

float lerpEaseIn(float a, float b, float t)
{
    // The ease starts slow. At t = 0.5 it covers only a quarter of b - a.
    float squared = t * t;
    return a + (b - a) * squared;
}
