/*
 * Drives one glint sprite from a progress value that grows at its own random rate. The scale
 * follows sin(π·progress) up from 0 and back, and the turn grows by 5 radians per unit of
 * progress. The glint removes itself at progress 1.
 */
#include "effects/GalaxyGlint.h"
#include "engine/QelRandom.h"
#include "render/ParticleFlight.h"
#include "render/ParticleSprites.h"
#include <cmath>

namespace {
constexpr float PI = 3.1415927f;
constexpr float TURN_RATE = 5.0f;
}

GalaxyGlint::GalaxyGlint(float x, float y, float z) : rate(0.5f + 0.5f * ParticleFlight::random())
{
    bSkipVisibility = true;
    pSkin = ParticleSprites::subImage("glint", 0);
    position = {x, y, z};
    scale = {0.0f, 0.0f, 1.0f};
    // Keeps the colour's RGB bits and puts a random alpha from 128 to 255 in the top byte.
    color = (color & 0x00FFFFFF) | static_cast<UColor>(128 + qelRand() % 128) << 24;
    updateVisual();
}

void GalaxyGlint::tick(double, double dt)
{
    progress += rate * static_cast<float>(dt);
    float size = std::sin(PI * progress);
    scale = {size, size, scale.z};
    rotation.z = TURN_RATE * progress;
    updateVisual();
    if (progress >= 1.0f)
        bRemoved = true;
}
