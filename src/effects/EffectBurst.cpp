/*
 * Ticks the burst's particles first, then marks the burst removed once it has no child left.
 */
#include "effects/EffectBurst.h"

EffectBurst::~EffectBurst() = default;

void EffectBurst::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    if (!firstChild)
        bRemoved = true;
}
