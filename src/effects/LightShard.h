#pragma once
#include "engine/Renderable.h"

// A shaft of light thrown out by the exploding planet: it grows in length all
// the time while its width swells and closes again, fading in and out.
class LightShard : public Renderable {
public:
    LightShard(float x, float y, float z, float scale, double rate);
    ~LightShard() override;
    void tick(double time, double dt) override;

    float shardScale = 1.0f;
    double rate = 1.0;
    float progress = 0.0f;
};
