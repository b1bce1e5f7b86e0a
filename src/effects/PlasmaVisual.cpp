/*
 * Draws a plasma stream as a wave-mode electricity arc that this visual owns as its skin. setBeam
 * sizes the arc to the beam length and switches its texture between smooth and noisy according to
 * the hit flag. Each tick scrolls the texture and animates the arc.
 */
#include "effects/PlasmaVisual.h"
#include "effects/EffectTools.h"
#include "effects/ElectricityArcSkin.h"
#include "effects/LightningVisual.h"
#include <cmath>

namespace {
constexpr float REST_LENGTH = 256.0f;
constexpr int LEFT_MIDDLE = 4;
}

PlasmaVisual::PlasmaVisual()
    : arc(new ElectricityArcSkin(ElectricityArcSkin::MODE_WAVE, 16)), smoothTexture(EffectTools::sheet("plasmaSmooth")),
      noiseTexture(EffectTools::sheet("plasmaNoise"))
{
    arc->setRefQuad(EffectTools::frame("plasmaSmooth", 0));
    arc->setLength(REST_LENGTH, 1.0f, 0.0f);
    arc->profileMix = 0.5f;
    // Because this visual owns the skin, the arc is released together with it.
    bOwnsSkin = true;
    bSkipVisibility = true;
    pSkin = arc;
}

PlasmaVisual::~PlasmaVisual() = default;

// The bend argument is unused; the arc stays straight.
void PlasmaVisual::setBeam(float length, float, bool bHitting)
{
    arc->widthFactor = LightningVisual::widthFor(length);
    arc->setLength(length, 1.0f, 0.0f);
    arc->pTexture = bHitting ? noiseTexture : smoothTexture;
    arc->setAlignment(LEFT_MIDDLE);
    updateVisual();
}

void PlasmaVisual::tick(double time, double dt)
{
    if (bHidden)
        return;
    // The shift moves from 0 towards -1 twice a second. For example, at time 0.3, fmod(0.6, 1) is
    // 0.6, so the shift is -0.6.
    arc->textureShift = -static_cast<float>(std::fmod(2.0 * time, 1.0));
    arc->tick(time, dt);
}
