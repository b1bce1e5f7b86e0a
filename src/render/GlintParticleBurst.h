#pragma once
#include "render/ParticleBurst.h"

// A burst of GlintParticles, all at one rate.
class GlintParticleBurst : public ParticleBurst {
public:
    GlintParticleBurst(int count, float x, float y, float z, float distMin, float distMax, float direction,
                       float spread, UColor colour, double rate);
};
