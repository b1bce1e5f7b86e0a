/*
 * Advances progress at rate per second and derives the whole look from it. The x scale grows
 * linearly and the y scale follows progress·sin(π·progress). The alpha ramps in over the first
 * quarter and out over the last, and the shard removes itself once progress passes 1.
 */
#include "effects/LightShard.h"
#include "effects/EffectTools.h"
#include "menus/Interpolation.h"
#include "render/ParticleSprites.h"
#include <cmath>
#include <numbers>

LightShard::LightShard(float x, float y, float z, float scaleIn, double rateIn) : shardScale(scaleIn), rate(rateIn)
{
    pSkin = ParticleSprites::subImage("lightshard", 0);
    position = {x, y, z};
    scale.x = scale.y = 0.0f;
    updateVisual();
}

LightShard::~LightShard() = default;

void LightShard::tick(double, double dt)
{
    progress += static_cast<float>(rate * dt);
    // For example, at progress 0.5 with shardScale 2, x is 1 and y is 2 · 0.5 · 1 = 1. At progress
    // 1, y is back to 0 while x is 2.
    setScaleXYZ(progress * shardScale, shardScale * progress * std::sin(std::numbers::pi_v<float> * progress),
                shardScale);
    float alpha = 255.0f;
    if (progress < 0.25f)
        alpha = remapClamped(0.0f, 255.0f, 0.0f, 0.25f, progress);
    else if (progress > 0.75f)
        alpha = remapClamped(255.0f, 0.0f, 0.75f, 1.0f, progress);
    color = EffectTools::withAlpha(color, static_cast<int>(alpha));
    if (progress > 1.0f)
        bRemoved = true;
}
