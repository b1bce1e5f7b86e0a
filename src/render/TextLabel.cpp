#include "render/TextLabel.h"
#include "render/FontQuad.h"
#include <algorithm>

namespace {
constexpr float SHADOW_OFFSET = -4.0f;

UColor withAlpha(UColor colour, int alpha) { return (colour & 0x00FFFFFFu) | (static_cast<UColor>(alpha) << 24); }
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
    shownTime = std::min(shownTime + dt, duration);
    if (fadeInTime == 0.0 && fadeOutTime == 0.0)
        return;
    if (shownTime < fadeInTime)
        color = withAlpha(color, static_cast<int>(255.0 * shownTime / fadeInTime));
    else if (shownTime > duration - fadeOutTime)
        color = withAlpha(color, static_cast<int>(255.0 * (duration - shownTime) / fadeOutTime));
    else
        color = withAlpha(color, 255);
}

void TextLabel::render()
{
    if (bDontDraw || delay > 0.0 || shownTime >= duration)
        return;
    if (!bShadow) {
        font->drawText(this, alignment, text);
        return;
    }
    int shadowAlpha = static_cast<int>(64 * (color >> 24) / 255);
    font->printShadowed(this, text, alignment, 0.0f, SHADOW_OFFSET, 0.0f, withAlpha(0, shadowAlpha));
}
