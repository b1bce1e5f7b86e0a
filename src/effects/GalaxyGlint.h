#pragma once
#include "engine/Renderable.h"

// A star of the galaxy backdrop that swells, turns and shrinks away again
// over one to two seconds.
class GalaxyGlint : public Renderable {
public:
    GalaxyGlint(float x, float y, float z);

    void tick(double time, double dt) override;

    float progress = 0.0f;
    float rate = 0.0f;
};
