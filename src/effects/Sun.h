#pragma once
#include "engine/Renderable.h"
#include "menus/AnimatedSprite.h"
#include <string>

// A sun with a glowing corona behind it.
class Sun : public Renderable {
public:
    Sun(float x, float y, float z, float scale, UColor colour, const std::string& coronaSprites, float coronaScale,
        UColor coronaColour);
    ~Sun() override;
    // Only the corona animates.
    void tick(double time, double dt) override;
    // The corona, then the sun over it.
    void render() override;

    AnimatedSprite corona;
};
