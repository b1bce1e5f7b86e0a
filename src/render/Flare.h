#pragma once
#include "engine/Renderable.h"

// A flickering flash that shrinks away over 1 / rate seconds. Up to size 2 it
// shows a sub-image of "flareSmall", above that "flareBig:0" at half the size.
class Flare : public Renderable {
public:
    Flare(float x, float y, float z, UColor colour, float size, double rate, int frame);

    void tick(double time, double dt) override;

    float life = 0.0f;
    float size = 1.0f;
    double rate = 1.0;
};
