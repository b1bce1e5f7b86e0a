#pragma once
#include "effects/BeamVisual.h"

class ElectricityArcSkin;

// A jittering bolt of lightning whose image jumps every frame.
class LightningVisual : public BeamVisual {
public:
    LightningVisual();
    ~LightningVisual() override;
    void tick(double time, double dt) override;
    // Uses the length and the bend.
    void setBeam(float length, float bend, bool bHitting) override;
    // Wider for longer beams: 1 at 256 units, a quarter more per 256.
    static float widthFor(float length);

    ElectricityArcSkin* arc = nullptr;
};
