#pragma once
#include "render/ParticleBurst.h"

// A burst of the "smoke" sprite, each particle turned at random.
class SmokeParticleBurst : public ParticleBurst {
public:
    SmokeParticleBurst(int count, float x, float y, float z, float distMin, float distMax, float direction,
                  float spread, double rateMin, double rateMax, float sizeMin, float sizeMax, UColor colour);
};
