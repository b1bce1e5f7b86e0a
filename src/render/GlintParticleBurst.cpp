/*
 * Builds a burst of glints from one point, all at one colour and rate: ParticleFlight::spread
 * hands each a distance and angle for its flight.
 */
#include "render/GlintParticleBurst.h"
#include "render/GlintParticle.h"
#include "render/ParticleFlight.h"

GlintParticleBurst::GlintParticleBurst(int count, float x, float y, float z, float distMin, float distMax,
                                       float direction, float spread, UColor colour, double rate)
{
    ParticleFlight::spread(*this, count, distMin, distMax, direction, spread, [&](float distance, float angle) {
        return new GlintParticle(x, y, z, distance, angle, colour, rate);
    });
}
