/*
 * A TextLabel with no shadow, centred on its baseline, that moves by its velocity on every tick.
 */
#include "render/FloatingTextLabel.h"
#include "render/FontText.h"

FloatingTextLabel::FloatingTextLabel(float x, float y, float z, const std::string& text, FontQuad* font,
                                     UColor colour, float vx, float vy, float vz, double labelDuration)
    : TextLabel(x, y, z, text, font, colour), velocity{vx, vy, vz}
{
    duration = labelDuration;
    fadeOutTime = 0.25;
    bShadow = false;
    alignment = FONT_CENTRE_X | FONT_BASELINE;
}

void FloatingTextLabel::tick(double time, double dt)
{
    TextLabel::tick(time, dt);
    // With vy 40, half a second moves the label's y by 20 units; updateVisual then applies the new
    // position.
    position = position + velocity * static_cast<float>(dt);
    updateVisual();
}
