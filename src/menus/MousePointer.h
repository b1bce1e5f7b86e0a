#pragma once
#include "engine/Renderable.h"

class Texture;

// The drawn mouse cursor: follows the mouse in the pointer layer and runs
// through the pointer texture's sub-images (its press frames) while the first
// or second button is held, back again when released.
class MousePointer : public Renderable {
public:
    MousePointer();
    ~MousePointer() override;
    void tick(double time, double dt) override;

    Texture* pTexture;
    // 0 released .. 1 fully pressed.
    float press = 0.0f;
};
