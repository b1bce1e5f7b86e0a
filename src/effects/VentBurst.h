#pragma once
#include "effects/EffectBurst.h"
#include "engine/UColor.h"

// Swirling vent particles fanned out round an angle; a fan narrower than a
// full turn is shorter towards its edges.
class VentBurst : public EffectBurst {
public:
    VentBurst(int count, float x, float y, float z, float distanceMin, float distanceMax, float angle, float spread,
              double rate, UColor colour);
};
