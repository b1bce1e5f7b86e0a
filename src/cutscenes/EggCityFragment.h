#pragma once
#include "engine/Renderable.h"

// A drifting piece of the egg city: a random fragment picture that moves at
// its velocity and turns slowly about the view axis.
class EggCityFragment : public Renderable {
public:
    EggCityFragment();

    void tick(double time, double dt) override;

    // Units per second, set by the scene.
    Vector3 velocity;
    // Radians per second about the view axis.
    float spin = 0.0f;
};
