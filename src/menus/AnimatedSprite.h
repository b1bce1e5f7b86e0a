#pragma once
#include "engine/Renderable.h"
#include <string>

class AnimatedQuad;

// A glowing picture whose rim undulates with the context's time and which may
// spin: coronas, suns, keys and glowing props. It owns its disc-shaped skin.
class AnimatedSprite : public Renderable {
public:
    // The source is the name of a registered sub-image ("godcorona2:0"); a
    // missing one is fatal.
    AnimatedSprite(const std::string& sourceImage, float spinRate, double wobbleRate);
    ~AnimatedSprite() override;
    void tick(double time, double dt) override;

    AnimatedQuad* pQuad = nullptr;
    double wobbleRate = 0.0;
    // Radians per second about the screen's normal.
    float spinRate = 0.0f;
};
