/*
 * Hands every burst setting straight to ParticleBurst, adding only the "smoke" sprite's texture
 * and false for the base's one flag.
 */
#include "render/SmokeParticleBurst.h"
#include "render/ParticleSprites.h"

SmokeParticleBurst::SmokeParticleBurst(int count, float x, float y, float z, float distMin, float distMax,
                                     float direction, float spread, double rateMin, double rateMax, float sizeMin,
                                     float sizeMax, UColor colour)
    : ParticleBurst(count, x, y, z, distMin, distMax, direction, spread, rateMin, rateMax, sizeMin, sizeMax, false,
                    colour, ParticleSprites::texture("smoke"))
{
}
