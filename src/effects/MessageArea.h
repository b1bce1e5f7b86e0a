#pragma once
#include "engine/QelBase.h"
#include "engine/UColor.h"
#include <string>

class FontQuad;

// One message at a time at a fixed place on the screen: the text is wrapped,
// laid out by the alignment flags and shown either letter by letter (the
// letters fly in within the first second and out again at the end) or as
// fading text labels, one per run of colour. A new message replaces the old
// one at once.
class MessageArea : public QelBase {
public:
    // Alignment flags: lines centred on x, lines ending at x, the block centred
    // vertically on y, the block's bottom at y. Without them lines start at x
    // and the first line's top is at y.
    enum { ALIGN_CENTRE_X = 0x04, ALIGN_RIGHT = 0x08, ALIGN_CENTRE_Y = 0x10, ALIGN_BOTTOM = 0x20 };

    MessageArea(FontQuad* font, float x, float y, float z, bool bPerLetter, int alignment);

    // Also removes the area once it shows nothing, when it is asked to.
    void tick(double time, double dt) override;
    // An empty text only clears the area.
    void addMessage(const std::string& text, double duration);

    float width = 0.0f;
    bool bRemoveWhenEmpty = true;
    FontQuad* font = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    bool bPerLetter = true;
    int alignment = 0;

private:
    float addLetters(const std::string& run, UColor colour, float lineX, float lineY, double duration, int& k,
                     double step);
    float addLabel(const std::string& run, UColor colour, float lineX, float lineY, double duration, int runWidth);
};
