#pragma once
#include "engine/Renderable.h"

// A star of the galaxy that swells, turns and shrinks away in 1 to 2 s.
class GalaxyGlint : public Renderable {
public:
    GalaxyGlint(float x, float y, float z);
    ~GalaxyGlint() override;
    void tick(double time, double dt) override;

    float progress = 0.0f;
    float rate = 0.5f;
};
