/*
 * Spawns a fan of VentParticle children round an angle. Each particle gets an angle and a distance
 * drawn from r() values, and the distance shrinks towards the fan's edges.
 */
#include "effects/VentBurst.h"
#include "effects/EffectTools.h"
#include "effects/VentParticle.h"
#include <cmath>
#include <numbers>

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}

VentBurst::VentBurst(int count, float x, float y, float z, float distanceMin, float distanceMax, float angle,
                     float spread, double rate, UColor colour)
{
    for (int i = 0; i < count; ++i) {
        // v runs from -1 at an r() of 0 to 1 at an r() of 1, placing the angle from one edge of
        // the fan to the other.
        float v = 2.0f * EffectTools::r() - 1.0f;
        float a = angle + spread * 0.5f * v;
        float d = distanceMin + (distanceMax - distanceMin) * EffectTools::r();
        // cos(vπ/2) is 1 at the fan's centre and 0 at its edges. For example, v = 0.5 keeps about
        // 71% of the distance. A full-turn fan has no edge and keeps its distances.
        if (spread < 2.0f * PI)
            d *= std::cos(v * PI / 2.0f);
        addChild(new VentParticle(x, y, z, d, a, rate, colour));
    }
}
