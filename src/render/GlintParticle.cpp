/*
 * A glint set at a start point that eases out to the point at the given angle and distance,
 * spinning and shrinking to nothing. Each tick asks ParticleFlight for its share of life, t from 0
 * to 1, and derives scale, rotation and position from it.
 */
#include "render/GlintParticle.h"
#include "engine/Easing.h"
#include "render/ParticleSprites.h"
#include "render/ParticleFlight.h"
#include <cmath>

GlintParticle::GlintParticle(float x, float y, float z, float distance, float angle, UColor colour,
                             double particleRate)
    : startPos{x, y, z}, rate(particleRate)
{
    bSkipVisibility = true;
    endPos = ParticleFlight::pointAt(startPos, angle, distance);
    spin = ParticleFlight::TWO_PI * ParticleFlight::random();
    pSkin = ParticleSprites::subImage("glint", 0);
    color = colour;
    position = startPos;
    updateVisual();
}

void GlintParticle::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    float t = 0.0f;
    // Without a live share, scale, rotation and position stay as they were.
    if (!ParticleFlight::liveShare(*this, rate, t))
        return;
    // Size 1.5 at t = 0, 1.125 at t = 0.5, and 0 at t = 1.
    float size = 1.5f - 1.5f * t * t;
    scale = {size, size, 1.0f};
    // The spin gains 4 x rate radians per second.
    spin += static_cast<float>(4 * rate * dt);
    rotation = {0.0f, 0.0f, spin};
    position.interpolate(startPos, endPos, t, EASE_OUT);
    updateVisual();
}
