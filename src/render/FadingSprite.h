#pragma once
#include "engine/Renderable.h"

// A sprite that waits, fades in, holds and fades out, then removes itself.
// Its users set the skin, position, colour and the timing.
class FadingSprite : public Renderable {
public:
    void tick(double time, double dt) override;
    // Nothing during the delay, whatever the alpha.
    void render() override;

    double delay = 0.0;
    double duration = 0.0;
    double fadeInTime = 0.0;
    double fadeOutTime = 0.0;
    double shownTime = 0.0;
};
