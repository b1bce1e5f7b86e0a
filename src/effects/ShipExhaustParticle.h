#pragma once
#include "engine/Renderable.h"

// One puff of a ship's exhaust spray: it flies from start to end over its life
// and fades with it. Owned and driven by its ExhaustSpaceship, outside the tree.
class ShipExhaustParticle : public Renderable {
public:
    ShipExhaustParticle();

    float life = 0.0f;
    uint8_t baseAlpha = 255;
    Vector3 start;
    Vector3 end;
    float lifeRate = 1.3f;
};
