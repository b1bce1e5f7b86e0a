#include "render/GlintParticle.h"
#include "engine/Easing.h"
#include "render/ParticleSprites.h"
#include "render/ParticleSpread.h"
#include <cmath>

GlintParticle::GlintParticle(float x, float y, float z, float distance, float angle, UColor colour,
                             double particleRate)
    : startPos{x, y, z}, rate(particleRate)
{
    bSkipVisibility = true;
    endPos = startPos + Vector3{std::cos(angle), std::sin(angle), 0.0f} * distance;
    spin = ParticleSpread::TWO_PI * ParticleSpread::random();
    pSkin = ParticleSprites::subImage("glint", 0);
    color = colour;
    position = startPos;
    updateVisual();
}

void GlintParticle::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    auto t = static_cast<float>(rate * timeInState);
    if (t > 1.0f) {
        bRemoved = true;
        return;
    }
    float size = 1.5f - 1.5f * t * t;
    scale = {size, size, 1.0f};
    spin += static_cast<float>(4 * rate * dt);
    rotation = {0.0f, 0.0f, spin};
    position.interpolate(startPos, endPos, t, EASE_OUT);
    updateVisual();
}
