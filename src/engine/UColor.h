#pragma once
#include <cstdint>

// A 32-bit ARGB colour; in memory its bytes run blue, green, red, alpha.
using UColor = uint32_t;
