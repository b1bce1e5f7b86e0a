#pragma once
#include "engine/Renderable.h"

class Quad;

// The 0.2 s flash of a laser shot: a strip of the laser sheet from a random
// offset, scrolling, with a flare at each end, fading out.
class LaserVisual : public Renderable {
public:
    static constexpr double FLASH_TIME = 0.2;

    LaserVisual(float x, float y, float z, float length, float angle, int frameIndex);
    ~LaserVisual() override;
    void tick(double time, double dt) override;
    // The strip, then the flares on top.
    void render() override;

    float scrollRate = 0.5f;
    Renderable* startFlare = nullptr;
    Renderable* endFlare = nullptr;
    Quad* strip = nullptr;
};
