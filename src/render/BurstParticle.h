#pragma once
#include "engine/Renderable.h"

class Texture;

// One particle of a burst: it decelerates from its start to its end point over
// 1 / rate seconds while its sprite's sub-images play once, then removes
// itself.
class BurstParticle : public Renderable {
public:
    // With bAlign the sprite turns to the flight direction, else to a random angle.
    BurstParticle(float x, float y, float z, float distance, float angle, float scale, bool bAlign, UColor colour,
                  Texture* sprite, double rate);

    void tick(double time, double dt) override;

    Texture* sprite = nullptr;
    Vector3 startPos;
    Vector3 endPos;
    double rate = 1.0;
};
