#pragma once
#include "engine/Renderable.h"
#include <string>

class FontQuad;

// A text at a position that shows after a delay for a duration, fades in and
// out, and removes itself when its time is over (unless bAutoDelete is
// cleared). Callers set the timing, alignment and shadow after construction.
class TextLabel : public Renderable {
public:
    TextLabel(float x, float y, float z, const std::string& text, FontQuad* font, UColor colour);
    ~TextLabel() override;

    void tick(double time, double dt) override;
    void render() override;

    bool bAutoDelete = true;
    // A dark copy 4 units below, drawn first.
    bool bShadow = true;
    double delay = 0.0;
    double duration = 999999.0;
    double fadeInTime = 0.0;
    double fadeOutTime = 0.0;
    // The font's alignment flags.
    int alignment = 5;
    FontQuad* font = nullptr;
    std::string text;
    double shownTime = 0.0;
};
