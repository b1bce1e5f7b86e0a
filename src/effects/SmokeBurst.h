#pragma once
#include "effects/EffectBurst.h"

// Expanding smoke puffs that fly out and turn from yellow over red to grey.
class SmokeBurst : public EffectBurst {
public:
    SmokeBurst(int count, float x, float y, float z, float distanceMin, float distanceMax, float angle,
               float spread, double rateMin, double rateMax, float scaleMin, float scaleMax);
};
