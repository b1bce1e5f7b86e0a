/*
 * Builds the disc skin from a named picture resource. Each tick it ripples the rim by time and
 * turns the sprite by its spin rate.
 */
#include "menus/AnimatedSprite.h"
#include "engine/ErrorManager.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "menus/AnimatedQuad.h"

AnimatedSprite::AnimatedSprite(const std::string& sourceImage, float spinRateIn, double wobbleRateIn)
    : pQuad(new AnimatedQuad), wobbleRate(wobbleRateIn), spinRate(spinRateIn)
{
    auto* source = dynamic_cast<Quad*>(qel->pResourceManager->find(sourceImage, true));
    if (!source)
        fatalError("AnimatedSprite::AnimatedSprite", "Resource '" + sourceImage + "' is not a single picture.");
    pQuad->setImage(*source);
    bOwnsSkin = true;
    setSkin(pQuad);
}

AnimatedSprite::~AnimatedSprite() = default;

void AnimatedSprite::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    // The phase comes from absolute time, not from summed dt: wobbleRate 2 at time 3 gives phase
    // 6.
    pQuad->wobble(static_cast<float>(wobbleRate * time));
    if (spinRate == 0.0f)
        return;
    // spinRate 0.5 with dt 0.02 turns the sprite 0.01 radians; updateVisual is skipped when there
    // is no spin.
    rotation.z += spinRate * static_cast<float>(dt);
    updateVisual();
}
