#pragma once
#include "effects/AttachedVisual.h"

class Quad;
class ScrollingBeamQuad;

// A warning beam that starts at the visual's position, its image running
// along it.
class AttachedBeam : public AttachedVisual {
public:
    AttachedBeam(Quad* refQuad, float scrollSpeed);
    ~AttachedBeam() override;
    void tick(double time, double dt) override;
    void setLength(float length);

    ScrollingBeamQuad* beam = nullptr;
};
