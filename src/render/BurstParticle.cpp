/*
 * Moves one particle from its start to a point distance away along angle with an ease-out, and
 * steps its sprite's sub-images by the elapsed share t of its life. ParticleFlight::liveShare
 * supplies t; when it returns false, the tick changes nothing.
 */
#include "render/BurstParticle.h"
#include "engine/Easing.h"
#include "render/ParticleFlight.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include <cmath>

BurstParticle::BurstParticle(float x, float y, float z, float distance, float angle, float particleScale, bool bAlign,
                             UColor colour, Texture* particleSprite, double particleRate)
    : sprite(particleSprite), startPos{x, y, z}, rate(particleRate)
{
    bSkipVisibility = true;
    endPos = ParticleFlight::pointAt(startPos, angle, distance);
    color = colour;
    rotation.z = bAlign ? angle : ParticleFlight::TWO_PI * ParticleFlight::random();
    scale.x = scale.y = particleScale;
    position = startPos;
    updateVisual();
}

void BurstParticle::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    float t = 0.0f;
    if (!ParticleFlight::liveShare(*this, rate, t))
        return;
    int frames = static_cast<int>(sprite->skins.size());
    if (frames > 0)
        pSkin = sprite->skins[size_t(static_cast<int>(static_cast<float>(frames - 1) * t))].get();
    position.interpolate(startPos, endPos, t, EASE_OUT);
    updateVisual();
}
