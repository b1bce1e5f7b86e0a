#pragma once
#include "engine/Renderable.h"

// The look of a steady weapon beam. Its owner places and turns it every frame
// and tells it the current length; the beam extends from the position along
// the rotation. It owns its skin.
class BeamVisual : public Renderable {
public:
    BeamVisual();
    ~BeamVisual() override;
    virtual void setBeam(float length, float bend, bool bHitting) = 0;
};
