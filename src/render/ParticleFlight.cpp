/*
 * Supplies the random values, fan distances, flight points and shares of life that particle
 * effects use.
 */
#include "render/ParticleFlight.h"
#include "engine/QelRandom.h"
#include <cmath>

namespace {
constexpr float HALF_PI = 1.5707964f;
}

float ParticleFlight::random() { return static_cast<float>(qelRand()) / 32768.0f; }

float ParticleFlight::distanceAt(float distance, float w, float spread)
{
    // A full circle keeps every distance. Otherwise a particle at w = 0.5 travels cos(pi/4), about
    // 0.71, of its distance, and the sides at w = ±1 travel almost none.
    return spread < TWO_PI ? distance * std::cos(w * HALF_PI) : distance;
}

Vector3 ParticleFlight::pointAt(const Vector3& start, float angle, float distance)
{
    return start + Vector3{std::cos(angle), std::sin(angle), 0.0f} * distance;
}

bool ParticleFlight::liveShare(QelBase& particle, double rate, float& share)
{
    share = static_cast<float>(rate * particle.timeInState);
    if (share <= 1.0f)
        return true;
    particle.bRemoved = true;
    return false;
}
