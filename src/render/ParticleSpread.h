#pragma once
#include "engine/QelBase.h"

// How a burst fans its particles out, and the uniform random numbers of visual
// effects: the program's own generator, never the shared one of replicated
// code.
class ParticleSpread {
public:
    static constexpr float TWO_PI = 6.2831855f;

    // A uniform value in [0, 1).
    static float random();
    // For each of count particles: an angle within spread about direction and a
    // distance between distMin and distMax; unless the spread is a full circle,
    // the sides of the fan travel less far (cos of the side's share of a right
    // angle), which rounds the front. makeParticle (distance, angle) returns
    // the particle, appended as the parent's last child.
    template <class MakeParticle>
    static void spread(QelBase& parent, int count, float distMin, float distMax, float direction, float spread,
                       MakeParticle makeParticle);
    // The distance of a particle at side w (-1 .. 1) of the fan.
    static float distanceAt(float distance, float w, float spread);
};

template <class MakeParticle>
void ParticleSpread::spread(QelBase& parent, int count, float distMin, float distMax, float direction,
                            float spread, MakeParticle makeParticle)
{
    for (int i = 0; i < count; ++i) {
        float w = 2 * random() - 1;
        float angle = direction + w * spread / 2;
        float distance = distMin + random() * (distMax - distMin);
        parent.addChild(makeParticle(distanceAt(distance, w, spread), angle));
    }
}
