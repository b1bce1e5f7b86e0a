#pragma once
#include "engine/Renderable.h"

// A sparkle that flies out, spinning, and shrinks away over 1 / rate seconds.
class GlintParticle : public Renderable {
public:
    GlintParticle(float x, float y, float z, float distance, float angle, UColor colour, double rate);

    void tick(double time, double dt) override;

    Vector3 startPos;
    Vector3 endPos;
    double rate = 1.0;
    float spin = 0.0f;
};
