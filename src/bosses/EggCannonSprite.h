#pragma once
#include "engine/Renderable.h"

// The egg cannon's barrel: a picture three times its size, in the layer
// behind every other, that its body moves along with itself.
class EggCannonSprite : public Renderable {
public:
    static constexpr float BARREL_SCALE = 3.0f;

    EggCannonSprite();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
