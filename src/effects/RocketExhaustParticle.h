#pragma once
#include "engine/Renderable.h"

// One puff of a rocket's exhaust: flies straight on and fades over its life.
// Its exhaust ticks and draws it directly; it is never in the object tree.
class RocketExhaustParticle : public Renderable {
public:
    RocketExhaustParticle();
    ~RocketExhaustParticle() override;

    float life = 0.0f;
    Vector3 velocity;
    float lifeRate = 0.0f;
};
