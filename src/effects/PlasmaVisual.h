#pragma once
#include "effects/BeamVisual.h"

class ElectricityArcSkin;
class Texture;

// A stream of plasma waving along its length: smooth while it flies free,
// noisy while it hits something.
class PlasmaVisual : public BeamVisual {
public:
    PlasmaVisual();
    ~PlasmaVisual() override;
    void tick(double time, double dt) override;
    // Uses the length and the hit flag.
    void setBeam(float length, float bend, bool bHitting) override;

    ElectricityArcSkin* arc = nullptr;
    Texture* smoothTexture = nullptr;
    Texture* noiseTexture = nullptr;
};
