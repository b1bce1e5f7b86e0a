/*
 * Builds a shrinking flash sprite and hands ParticleFlight a factory that makes one SparkParticle
 * per spread position. All the sparks share one spark sprite and one colour.
 */
#include "render/FlareSparkBurst.h"
#include "render/ParticleSprites.h"
#include "render/ParticleFlight.h"
#include "render/SparkParticle.h"
#include <algorithm>

namespace {
constexpr UColor FLASH_ORANGE = 0xFFFF4000;
constexpr UColor WHITE = 0xFFFFFFFF;
constexpr double FLASH_SPEED = 4.0;
}

FlareSparkBurst::FlareSparkBurst(int count, float x, float y, float z, float distMin, float distMax,
                                 float direction, float spread, UColor colour, double rate, float flashSize)
    : size(flashSize)
{
    pSkin = ParticleSprites::subImage("flareBig", 0);
    position = {x, y, z};
    color = colour != 0 ? colour : FLASH_ORANGE;
    updateVisual();
    // Sub-image 0 is used for a coloured burst and 1 for the default white sparks.
    Skin* sprite = ParticleSprites::subImage("spark", colour != 0 ? 0 : 1);
    UColor sparkColour = colour != 0 ? colour : WHITE;
    ParticleFlight::spread(*this, count, distMin, distMax, direction, spread, [&](float distance, float angle) {
        return new SparkParticle(x, y, z, distance, angle, sparkColour, rate, sprite);
    });
}

void FlareSparkBurst::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    // With FLASH_SPEED 4, e reaches 1 at timeInState 0.25, so the flash shrinks from size to 0 in
    // a quarter second. The burst is removed only once it also has no children left.
    double e = std::min(FLASH_SPEED * timeInState, 1.0);
    setScale(size * static_cast<float>(1.0 - e));
    if (e >= 1.0 && !firstChild)
        bRemoved = true;
}

void FlareSparkBurst::render()
{
    QelBase::render();
    Renderable::render();
}
