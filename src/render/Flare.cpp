/*
 * Chooses a small or big flare sprite from the requested size, then shrinks the flare and makes it
 * flicker on each tick until life passes 1.
 */
#include "render/Flare.h"
#include "render/ParticleSprites.h"
#include "render/ParticleFlight.h"
#include <algorithm>

namespace {
constexpr float LARGEST_SMALL_FLARE = 2.0f;
}

Flare::Flare(float x, float y, float z, UColor colour, float flareSize, double flareRate, int frame)
    : rate(flareRate)
{
    if (flareSize <= LARGEST_SMALL_FLARE) {
        pSkin = ParticleSprites::subImage("flareSmall", frame);
        size = flareSize;
    } else {
        pSkin = ParticleSprites::subImage("flareBig", 0);
        size = flareSize / 2;
    }
    position = {x, y, z};
    color = colour;
    updateVisual();
}

// The flicker is a new random factor 0.75 .. 1.25 every tick.
void Flare::tick(double time, double dt)
{
    // With rate 2, life reaches 1 after 0.5 s, so the scale falls linearly to 0, and the flare is
    // removed on the first tick where life is above 1.
    life += static_cast<float>(rate * dt);
    setScale(size * (1.0f - std::clamp(life, 0.0f, 1.0f)) * (0.75f + 0.5f * ParticleFlight::random()));
    if (life > 1.0f)
        bRemoved = true;
}
