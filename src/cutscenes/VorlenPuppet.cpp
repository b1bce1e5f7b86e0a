/*
 * Moves a puppet each tick along a one-second triangle wave that drives both its frame and its
 * height above basePosition.
 */
#include "cutscenes/VorlenPuppet.h"
#include "render/ParticleFlight.h"
#include "render/ParticleSprites.h"
#include "render/Texture.h"
#include <cmath>

VorlenPuppet::VorlenPuppet(float x, float y, float z)
    : homePosition{x, y, z}, basePosition{x, y, z}, pFrames(ParticleSprites::texture("vorlenPuppet")),
      phase(ParticleFlight::random())
{
    position = basePosition;
    setSkin(pFrames->skins.front().get());
}

void VorlenPuppet::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    phase = static_cast<float>(std::fmod(phase + dt, 1.0));
    // tri rises from 0 to 0.5 and falls back; with 5 frames and phase 0.3 the index is 2*0.3*4 =
    // 2.4, which gives frame 2, and the height is 1.2 above base, peaking at 2.
    float tri = phase < 0.5f ? phase : 1.0f - phase;
    auto last = static_cast<float>(pFrames->skins.size() - 1);
    pSkin = pFrames->skins[static_cast<size_t>(2.0f * tri * last)].get();
    position = basePosition + Vector3{0.0f, 4.0f * tri, 0.0f};
    updateVisual();
}
