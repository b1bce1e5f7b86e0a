#pragma once
#include "engine/Renderable.h"

class Texture;

// A feather that flies out, then sinks and sways while it spins to a stop and
// shrinks away at the end of its life. Kinds: 0 large and slow, 1 normal, 2
// small and tinted.
class FallingFeather : public Renderable {
public:
    FallingFeather(int kind, float x, float y, float z, float angle, float distance);
    ~FallingFeather() override;
    void tick(double time, double dt) override;

    Vector3 start;
    Vector3 end;
    double lifetime = 1.0;
    double swayFrequency = 2.0;
    double swayPhase = 0.0;
    float featherScale = 1.0f;
    Texture* frames = nullptr;
    float spinRate = 0.0f;
    float spinPhase = 0.0f;
};
