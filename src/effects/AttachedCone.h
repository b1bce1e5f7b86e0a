#pragma once
#include "effects/AttachedVisual.h"

class Quad;
class TaperQuad;

// A warning cone that opens from a point at the visual's position to a width
// of length x sin(halfAngle) at its far end.
class AttachedCone : public AttachedVisual {
public:
    AttachedCone(Quad* refQuad, float length, float halfAngle);
    ~AttachedCone() override;
    void tick(double time, double dt) override;

    TaperQuad* cone = nullptr;
};
