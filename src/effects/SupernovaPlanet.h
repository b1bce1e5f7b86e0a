#pragma once
#include "engine/Renderable.h"

class WobbleSkin;

// The planet that goes supernova: its surface ripples over a burning corona,
// and the scene throws shafts of light out of it.
class SupernovaPlanet : public Renderable {
public:
    SupernovaPlanet(float x, float y, float z);
    ~SupernovaPlanet() override;
    void tick(double time, double dt) override;
    // The corona and the shafts, then the planet over them.
    void render() override;
    void spawnLightShard(float scale);

    WobbleSkin* wobbleSkin = nullptr;
};
