#pragma once
#include "engine/QelBase.h"
#include "engine/Vector3.h"

// How particles fly: a burst fans them out, each flies from its start towards
// an end point over 1 / rate seconds of its state clock. The random numbers
// of visual effects come from the program's own generator, never from the
// shared one of replicated code.
class ParticleFlight {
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
    // The point distance away from start in the direction angle.
    static Vector3 pointAt(const Vector3& start, float angle, float distance);
    // The share of its life the particle has lived, rate x its state time.
    // Past 1 the particle marks itself removed and the answer is false.
    static bool liveShare(QelBase& particle, double rate, float& share);
};

template <class MakeParticle>
void ParticleFlight::spread(QelBase& parent, int count, float distMin, float distMax, float direction,
                            float spread, MakeParticle makeParticle)
{
    for (int i = 0; i < count; ++i) {
        float w = 2 * random() - 1;
        float angle = direction + w * spread / 2;
        float distance = distMin + random() * (distMax - distMin);
        parent.addChild(makeParticle(distanceAt(distance, w, spread), angle));
    }
}
