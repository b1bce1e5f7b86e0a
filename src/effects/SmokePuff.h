#pragma once
#include "engine/Renderable.h"

class Texture;

// One puff of a SmokeBurst: it decelerates along its flight for 1 / rate
// seconds, stretched six times along it at first and round at the end, yellow
// to red in the first quarter of its life, then red to dark grey. It is kept
// and drawn even off screen.
class SmokePuff : public Renderable {
public:
    SmokePuff(float x, float y, float z, float distance, float angle, double rate, float scale, Texture* frames);
    ~SmokePuff() override;
    void tick(double time, double dt) override;

    // The colour at the share u (0..1) of the life.
    static UColor colourAt(float u);

    Texture* frames;
    Vector3 start;
    Vector3 end;
    double rate;
    float puffScale;

private:
    void show(float u);
};
