#pragma once
#include "engine/Renderable.h"
#include <cstdint>

// One spark of a ship's exhaust spray: travels from start to end over its life
// and fades from its base alpha. Its exhaust ticks and draws it directly.
class ShipExhaustParticle : public Renderable {
public:
    static constexpr float LIFE_RATE = 1.3f;

    ShipExhaustParticle();
    ~ShipExhaustParticle() override;

    float life = 0.0f;
    uint8_t baseAlpha = 255;
    Vector3 start;
    Vector3 end;
    float lifeRate = LIFE_RATE;
};
