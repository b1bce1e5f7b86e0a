#pragma once
#include "engine/QelBase.h"

class Renderable;

// The galaxy backdrop of the story: the galaxy picture at the origin and stars
// twinkling every 0.1 to 0.5 s anywhere in a field three screens wide and high
// round it.
class Galaxy : public QelBase {
public:
    Galaxy();

    void tick(double time, double dt) override;

    // Stretches the picture to a square of the given side.
    void setPictureSize(float side);

    Renderable* pPicture = nullptr;
    // 0 until the first tick, which only schedules the first glint.
    double nextGlintTime = 0.0;
};
