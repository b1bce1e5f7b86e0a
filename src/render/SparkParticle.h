#pragma once
#include "engine/Renderable.h"

class Skin;

// A streak that shoots out and shrinks: its head and tail both ease out, the
// tail starting a quarter of its life late and aiming a quarter further, and
// it removes itself when the tail has caught up with the head.
class SparkParticle : public Renderable {
public:
    SparkParticle(float x, float y, float z, float distance, float angle, UColor colour, double rate, Skin* sprite);

    void tick(double time, double dt) override;

    Vector3 origin;
    float angle = 0.0f;
    float distance = 0.0f;
    double rate = 1.0;
    Vector3 direction;
};
