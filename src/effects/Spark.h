#pragma once
#include "engine/Renderable.h"

// One streak of a SparkBurst: it flies for 1 / rate seconds, bending downwards
// when launched sideways, its streak growing and shrinking over its life. It
// is kept and drawn even off screen.
class Spark : public Renderable {
public:
    Spark(Skin* sprite, float x, float y, float z, float angle, float speed, float thickness, double rate);
    ~Spark() override;
    void tick(double time, double dt) override;

    double rate;
    // The y scale.
    float thickness;
    float speed;
    // Radians per unit of scaled time: -cos of the start angle.
    float turnRate;
    float streakLength;
};
