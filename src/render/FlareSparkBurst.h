#pragma once
#include "engine/Renderable.h"

// A flash with sparks flying out of it. The flash vanishes within a quarter
// second; the burst lives on until its last spark has gone. Without a colour
// (0) the flash is orange and the sparks white.
class FlareSparkBurst : public Renderable {
public:
    FlareSparkBurst(int count, float x, float y, float z, float distMin, float distMax, float direction,
                    float spread, UColor colour, double rate, float flashSize);

    void tick(double time, double dt) override;
    // The sparks, then the flash on top.
    void render() override;

    float size = 1.0f;
};
