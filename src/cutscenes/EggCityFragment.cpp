/*
 * Gives each fragment a random picture, spin and starting angle, then each tick moves it by
 * velocity times dt and turns it by spin times dt.
 */
#include "cutscenes/EggCityFragment.h"
#include "engine/QelRandom.h"
#include "render/ParticleFlight.h"
#include "render/ParticleSprites.h"
#include "render/Texture.h"

namespace {
constexpr float PI = 3.1415927f;
}

EggCityFragment::EggCityFragment()
{
    Texture* frames = ParticleSprites::texture("eggCityFrags");
    setSkin(frames->skins[static_cast<size_t>(qelRand()) % frames->skins.size()].get());
    // For a draw r from 0 to 1 the spin is -pi/8 + r*pi/4, between -pi/8 and +pi/8 radians per
    // second.
    spin = -PI / 8.0f + ParticleFlight::random() * PI / 4.0f;
    rotation.z = ParticleFlight::random() * 2.0f * PI;
    updateVisual();
}

void EggCityFragment::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    position = position + velocity * static_cast<float>(dt);
    rotation.z += spin * static_cast<float>(dt);
    updateVisual();
}
