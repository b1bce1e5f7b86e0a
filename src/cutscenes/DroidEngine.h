#pragma once
#include "engine/Renderable.h"

class Texture;

// The story's droid: it bobs once a second about its base position, sinking
// by up to six units times its scale, with its engine flame cycling twice a
// second beneath it whatever its size.
class DroidEngine : public Renderable {
public:
    DroidEngine();

    void tick(double time, double dt) override;
    // The droid, then its engine over it.
    void render() override;
    // Scales the droid and its engine alike.
    void setScale(float s) override;

    Vector3 basePosition;
    Renderable engine;
    Texture* pEngineFrames = nullptr;
    float enginePhase = 0.0f;
    float bobPhase = 0.0f;
    float droidScale = 1.0f;
};
