#pragma once
#include "engine/Renderable.h"

// A muzzle or impact flash that flickers and shrinks to nothing in 1 / rate
// seconds.
class FadingFlare : public Renderable {
public:
    FadingFlare(Skin* sprite, float x, float y, float z, UColor colour, float scale, double rate);
    ~FadingFlare() override;
    void tick(double time, double dt) override;

    float progress = 0.0f;
    float flareScale = 1.0f;
    double rate = 1.0;
};
