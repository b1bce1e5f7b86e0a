#include "render/BurstParticle.h"
#include "engine/Easing.h"
#include "render/ParticleSpread.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include <cmath>

BurstParticle::BurstParticle(float x, float y, float z, float distance, float angle, float particleScale, bool bAlign,
                             UColor colour, Texture* particleSprite, double particleRate)
    : sprite(particleSprite), startPos{x, y, z}, rate(particleRate)
{
    bSkipVisibility = true;
    endPos = startPos + Vector3{std::cos(angle), std::sin(angle), 0.0f} * distance;
    color = colour;
    rotation.z = bAlign ? angle : ParticleSpread::TWO_PI * ParticleSpread::random();
    scale.x = scale.y = particleScale;
    position = startPos;
    updateVisual();
}

void BurstParticle::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    auto t = static_cast<float>(rate * timeInState);
    if (t > 1.0f) {
        bRemoved = true;
        return;
    }
    int frames = static_cast<int>(sprite->skins.size());
    if (frames > 0)
        pSkin = sprite->skins[size_t(static_cast<int>(static_cast<float>(frames - 1) * t))].get();
    position.interpolate(startPos, endPos, t, EASE_OUT);
    updateVisual();
}
