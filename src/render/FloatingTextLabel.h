#pragma once
#include "render/TextLabel.h"

// A label that drifts while it shows and fades out in its last quarter second:
// score and bonus texts.
class FloatingTextLabel : public TextLabel {
public:
    FloatingTextLabel(float x, float y, float z, const std::string& text, FontQuad* font, UColor colour, float vx,
                      float vy, float vz, double duration);

    void tick(double time, double dt) override;

    // Units per second.
    Vector3 velocity;
};
