/*
 * Supplies uniform random values and the shortened travel distance of a particle at a given side
 * of a fan.
 */
#include "render/ParticleSpread.h"
#include "engine/QelRandom.h"
#include <cmath>

namespace {
constexpr float HALF_PI = 1.5707964f;
}

float ParticleSpread::random() { return static_cast<float>(qelRand()) / 32768.0f; }

float ParticleSpread::distanceAt(float distance, float w, float spread)
{
    return spread < TWO_PI ? distance * std::cos(w * HALF_PI) : distance;
}
