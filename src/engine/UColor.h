#pragma once
#include <cstdint>

// A 32-bit ARGB colour; in memory its bytes run blue, green, red, alpha.
using UColor = uint32_t;

// The colour with red, green and blue each multiplied by f (meant to lie in 0..1)
// and truncated, keeping the low 8 bits of each product; alpha unchanged.
UColor scaleRGB(UColor color, float f);
