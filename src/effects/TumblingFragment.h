#pragma once
#include "engine/Renderable.h"

// A piece of wreckage thrown out under gravity, spinning, until it leaves the
// visible area.
class TumblingFragment : public Renderable {
public:
    TumblingFragment(float x, float y, float z, float vx, float vy, float vz, Skin* sprite);
    ~TumblingFragment() override;
    void tick(double time, double dt) override;

    Vector3 velocity;
    float spinRate = 0.0f;
};
