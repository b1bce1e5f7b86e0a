/*
 * Creates all of a burst's particles at once, each with its own random life rate and size, and
 * ticks them as children.
 */
#include "render/ParticleBurst.h"
#include "render/BurstParticle.h"
#include "render/ParticleFlight.h"

ParticleBurst::ParticleBurst(int count, float x, float y, float z, float distMin, float distMax, float direction,
                             float spread, double rateMin, double rateMax, float sizeMin, float sizeMax, bool bAlign,
                             UColor colour, Texture* sprite)
{
    ParticleFlight::spread(*this, count, distMin, distMax, direction, spread, [&](float distance, float angle) {
        auto rate = static_cast<float>(rateMin + ParticleFlight::random() * (rateMax - rateMin));
        float size = sizeMin + ParticleFlight::random() * (sizeMax - sizeMin);
        return new BurstParticle(x, y, z, distance, angle, size, bAlign, colour, sprite, rate);
    });
}

void ParticleBurst::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    // Checked after the children have ticked, so the burst marks itself removed once no particle
    // is left; a burst made with count 0 goes on its first tick.
    if (!firstChild)
        bRemoved = true;
}
