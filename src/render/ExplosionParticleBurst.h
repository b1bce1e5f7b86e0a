#pragma once
#include "render/ParticleBurst.h"

// A burst of the "explosion" sprite, each particle turned at random.
class ExplosionParticleBurst : public ParticleBurst {
public:
    ExplosionParticleBurst(int count, float x, float y, float z, float distMin, float distMax, float direction,
                  float spread, double rateMin, double rateMax, float sizeMin, float sizeMax, UColor colour);
};
