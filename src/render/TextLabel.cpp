/*
 * A label waits out its delay, then counts shownTime up to duration while the fade timeline
 * rewrites its alpha. tick and render both check shownTime against duration. Past its duration it
 * stops drawing, and it is removed only with bAutoDelete.
 */
#include "render/TextLabel.h"
#include "render/FadeTimeline.h"
#include "render/FontQuad.h"
#include <algorithm>

namespace {
constexpr float SHADOW_OFFSET = -4.0f;
}

TextLabel::TextLabel(float x, float y, float z, const std::string& text, FontQuad* font, UColor colour)
    : font(font), text(text)
{
    position = {x, y, z};
    color = colour;
    updateVisual();
}

TextLabel::~TextLabel() = default;

void TextLabel::tick(double time, double dt)
{
    // The tick that takes delay to 0 or below goes on to add its whole dt to shownTime.
    if (delay > 0.0) {
        delay -= dt;
        if (delay > 0.0)
            return;
    }
    if (shownTime >= duration) {
        if (bAutoDelete)
            bRemoved = true;
        return;
    }
    // shownTime is clamped to duration so the fade ends on its final alpha.
    shownTime = std::min(shownTime + dt, duration);
    // Without fades the alpha given at construction is kept unchanged.
    if (fadeInTime != 0.0 || fadeOutTime != 0.0)
        color = FadeTimeline::withAlpha(color, FadeTimeline::alphaAt(shownTime, duration, fadeInTime, fadeOutTime));
}

void TextLabel::render()
{
    if (bDontDraw || delay > 0.0 || shownTime >= duration)
        return;
    if (!bShadow) {
        font->drawText(this, alignment, text);
        return;
    }
    // Shadow alpha is a quarter of the label's top byte: 255 gives 64 and 128 gives 32.
    int shadowAlpha = static_cast<int>(64 * (color >> 24) / 255);
    font->printShadowed(this, text, alignment, 0.0f, SHADOW_OFFSET, 0.0f, FadeTimeline::withAlpha(0, shadowAlpha));
}
