#pragma once

// Small single-precision helpers that turn times and positions into fades,
// sizes and colours. Ranges may fall as well as rise; empty ranges are not
// passed.
float lerpClamped(float a, float b, float t);
float inverseLerpClamped(float a, float b, float x);
float remapClamped(float outA, float outB, float inA, float inB, float x);
// a + (b - a) t^2, t not clamped.
float lerpEaseIn(float a, float b, float t);
