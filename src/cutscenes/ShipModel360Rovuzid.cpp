/*
 * Sets up the companion's gunship with an orange flame colour and a view choice over the whole
 * turn that is never mirrored.
 */
#include "cutscenes/ShipModel360Rovuzid.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr double PI = 3.141592653589793;
constexpr int FLAME_COLOUR_INDEX = 2;
constexpr UColor FLAME_COLOUR = 0xFF8000;
}

ShipModel360Rovuzid::ShipModel360Rovuzid() : ShipModel360("spaceshipRovuzid360")
{
    exhaust.colorizeExhaust(FLAME_COLOUR_INDEX, FLAME_COLOUR);
}

// Worked in double precision like the classic look.
ShipModel360::View ShipModel360Rovuzid::viewFor(float h, int n) const
{
    // Shifts by a quarter turn so nose down (3pi/2) maps to 0; with 16 frames, heading 0 gives e =
    // pi/2, share 0.25 and frame 4.
    double e = std::fmod(h + PI / 2.0, 2.0 * PI);
    auto frame = static_cast<int>(std::clamp(e / (2.0 * PI), 0.0, 1.0) * n);
    // The min keeps a share of exactly 1 on the last frame.
    return {std::min(frame, n - 1), false};
}
