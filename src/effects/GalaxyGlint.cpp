#include "effects/GalaxyGlint.h"
#include "effects/EffectTools.h"
#include "engine/QelRandom.h"
#include "render/ParticleSprites.h"
#include <cmath>
#include <numbers>

GalaxyGlint::GalaxyGlint(float x, float y, float z) : rate(0.5f + 0.5f * EffectTools::r())
{
    pSkin = ParticleSprites::subImage("glint", 0);
    bSkipVisibility = true;
    position = {x, y, z};
    scale.x = scale.y = 0.0f;
    color = EffectTools::withAlpha(color, 128 + qelRand() % 128);
    updateVisual();
}

GalaxyGlint::~GalaxyGlint() = default;

void GalaxyGlint::tick(double, double dt)
{
    progress += static_cast<float>(rate * dt);
    scale.x = scale.y = std::sin(std::numbers::pi_v<float> * progress);
    rotation.z = 5.0f * progress;
    updateVisual();
    if (progress >= 1.0f)
        bRemoved = true;
}
