#pragma once
#include "engine/Renderable.h"
#include <memory>
#include <string>

class FontQuad;
class FrameSkin;
class TextBox;

// The framed text bubble that a ship or a story character speaks through. It
// shows its text for a while and then removes itself. The frame's tail points
// to one side or the other; the highlighted look has its own frames and
// orange text.
class SpeechBubble : public Renderable {
public:
    static constexpr UColor TEXT_COLOUR = 0xFFBF80FF;
    static constexpr UColor HIGHLIGHT_TEXT_COLOUR = 0xFFFF8000;

    SpeechBubble(int tailSide, bool bHighlighted);
    ~SpeechBubble() override;

    void tick(double time, double dt) override;
    // Nothing once the time is up; else the shadow, the frame and the text,
    // each line centred.
    void render() override;

    // An empty text hides the bubble. A time of 0 or less gives 0.1 s a
    // character, at least 2.5 s; a width of 0 or less a third of the screen.
    void setText(const std::string& text, double duration, float width);
    // The characters of a text as shown, without its colour fields.
    static int countCharacters(const std::string& text);

    bool bRemoveWhenDone = true;
    int tailSide = 0;
    FontQuad* font = nullptr;
    std::unique_ptr<TextBox> textBox;
    UColor textColor = TEXT_COLOUR;
    double remaining = 0.0;
    FrameSkin* pFrame = nullptr;

private:
    void renderText();
};
