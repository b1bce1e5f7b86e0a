#pragma once
#include "engine/Renderable.h"

class Texture;

// The bobbing Vorlen puppet of the story scenes: once a second it flaps
// through its frames and back while rising and sinking by two units about its
// base position, each puppet at a phase of its own.
class VorlenPuppet : public Renderable {
public:
    VorlenPuppet(float x, float y, float z);

    void tick(double time, double dt) override;

    Vector3 homePosition;
    Vector3 basePosition;
    // Free for the scene's own use; the puppet never reads them.
    double speed = 1.0;
    float progress = 0.0f;
    Texture* pFrames = nullptr;
    float phase = 0.0f;
};
