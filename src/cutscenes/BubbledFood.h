#pragma once
#include "engine/Renderable.h"

// A random piece of food floating in a soap bubble, bobbing gently once a
// second below its base position.
class BubbledFood : public Renderable {
public:
    BubbledFood();

    void tick(double time, double dt) override;
    // The food, then the bubble over it.
    void render() override;

    Vector3 basePosition;
    Renderable bubble;
    float phase = 0.0f;
};
