#pragma once
#include "engine/Renderable.h"

class Quad;
class RingQuad;

// An expanding shock ring: a disc that grows to maxRadius and hollows out once
// its progress passes innerStart, fading as it goes. Reversed, it shrinks in
// from maxRadius and fades in; eased, both radii slow down towards the end.
class RingWave : public Renderable {
public:
    RingWave(Quad* refQuad, float x, float y, float z, UColor colour, float maxRadius, double innerStart,
             double rate);
    ~RingWave() override;
    void tick(double time, double dt) override;

    bool bReverse = false;
    bool bEased = false;
    float maxRadius = 0.0f;
    double innerStart = 0.0;
    double rate = 1.0;
    RingQuad* ring = nullptr;
};
