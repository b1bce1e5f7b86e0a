#pragma once
#include "engine/Renderable.h"
#include <string>

class RingQuad;
class TextLabel;

// A striped warning ring round an area with its caption in the middle: it
// fades in over half a second, turns slowly, and fades out in the last half
// second of its three.
class ZoneSign : public Renderable {
public:
    ZoneSign(float x, float y, float z, float radius, UColor colour, const std::string& text);
    ~ZoneSign() override;
    void tick(double time, double dt) override;
    // The ring, then the caption on top.
    void render() override;
    // The number of times the strip goes round a ring of that radius: one
    // repeat per 256 units of circumference, in quarters.
    static float stripSpan(float radius);

    double duration = 3.0;
    double shownTime = 0.0;
    RingQuad* ring = nullptr;
    TextLabel* label = nullptr;
};
