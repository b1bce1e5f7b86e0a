/*
 * Shrinks a flare linearly from its scale to zero as progress runs from 0 to 1 at rate per second.
 * It applies a random flicker each frame and removes itself once progress passes 1.
 */
#include "effects/FadingFlare.h"
#include "effects/EffectTools.h"
#include <algorithm>

FadingFlare::FadingFlare(Skin* sprite, float x, float y, float z, UColor colour, float scaleIn, double rateIn)
    : flareScale(scaleIn), rate(rateIn)
{
    pSkin = sprite;
    position = {x, y, z};
    color = colour;
    updateVisual();
}

FadingFlare::~FadingFlare() = default;

// A new flicker factor of 0.75 to 1.25 every frame.
void FadingFlare::tick(double, double dt)
{
    progress += static_cast<float>(rate * dt);
    // At progress 0.5 the scale is half of flareScale times the flicker.
    setScale(flareScale * (1.0f - std::clamp(progress, 0.0f, 1.0f)) * (0.75f + 0.5f * EffectTools::r()));
    if (progress > 1.0f)
        bRemoved = true;
}
