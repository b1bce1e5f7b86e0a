/*
 * Fills a burst with count smoke puffs from one point that share the smoke frame sheet. Each puff
 * gets its own direction, distance, scale and rate, drawn at random between the given limits.
 */
#include "effects/SmokeBurst.h"
#include "effects/EffectTools.h"
#include "effects/SmokePuff.h"

SmokeBurst::SmokeBurst(int count, float x, float y, float z, float distanceMin, float distanceMax, float angle,
                       float spread, double rateMin, double rateMax, float scaleMin, float scaleMax)
{
    Texture* frames = EffectTools::sheet("smoke");
    for (int i = 0; i < count; ++i) {
        // 2r−1 centres the random draw on angle, so the spread is split evenly on both sides of
        // it.
        float a = angle + (2.0f * EffectTools::r() - 1.0f) * spread / 2.0f;
        float distance = distanceMin + EffectTools::r() * (distanceMax - distanceMin);
        float scale = scaleMin + (scaleMax - scaleMin) * EffectTools::r();
        // The rate sets the life of each puff, which is 1 / rate seconds.
        float rate = static_cast<float>(rateMin) +
                     EffectTools::r() * static_cast<float>(rateMax - rateMin);
        addChild(new SmokePuff(x, y, z, distance, a, rate, scale, frames));
    }
}
