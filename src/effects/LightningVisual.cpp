/*
 * Gives the bolt an owned ElectricityArcSkin in jitter mode. setBeam widens and bends the arc for
 * a length, and each tick while shown gives the arc a random texture shift and ticks it.
 */
#include "effects/LightningVisual.h"
#include "effects/EffectTools.h"
#include "effects/ElectricityArcSkin.h"

namespace {
constexpr float REST_LENGTH = 256.0f;
constexpr int LEFT_MIDDLE = 4;
}

LightningVisual::LightningVisual() : arc(new ElectricityArcSkin(ElectricityArcSkin::MODE_JITTER, 7))
{
    arc->setRefQuad(EffectTools::sprite("lightning:0"));
    arc->setLength(REST_LENGTH, 1.0f, 0.0f);
    arc->profileMix = 0.5f;
    bOwnsSkin = true;
    bSkipVisibility = true;
    pSkin = arc;
}

LightningVisual::~LightningVisual() = default;

// Length 512 gives (2 − 1) · 0.25 + 1 = 1.25 and length 128 gives 0.875, so the width keeps
// shrinking below 1 for shorter beams.
float LightningVisual::widthFor(float length) { return (length / REST_LENGTH - 1.0f) * 0.25f + 1.0f; }

void LightningVisual::setBeam(float length, float bend, bool)
{
    // The width factor is set before setLength so the rebuilt arc uses it; the alignment keeps the
    // bolt starting at the position.
    arc->widthFactor = widthFor(length);
    arc->setLength(length, 1.0f, bend);
    arc->setAlignment(LEFT_MIDDLE);
    updateVisual();
}

void LightningVisual::tick(double time, double dt)
{
    // A hidden bolt skips both the random shift and the arc's tick, so its image stays as it was.
    if (bHidden)
        return;
    arc->textureShift = EffectTools::r();
    arc->tick(time, dt);
}
