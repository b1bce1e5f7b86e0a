#pragma once
#include "engine/Vector3.h"
#include "menus/ContextPlain.h"
#include <string>

class FontQuad;
class TextLabel;

// The credits crawl: lines rising over a plane seen from below the screen's
// centre, so that they shrink as they climb; they fade in above the bottom of
// the view, fade out below its top and are deleted above it. It never ends by
// itself: it is always the child of a screen or scene that ends it. Users
// append every line right after construction, before the first tick.
class ContextCredits : public ContextPlain {
public:
    ContextCredits();
    ~ContextCredits() override;
    void tickContents(double time, double dt) override;

    // One line of two columns either side of the centre line; a line with only
    // a left column is centred, one without either is blank.
    void addLine(const std::string& left, const std::string& right);
    void addHeading(const std::string& text);
    // The game's credits list in the current language.
    void fillCredits();

    static constexpr float LINE_SPACING = 1.15f;
    // Units below the top over which lines fade out, and above the bottom
    // where they start (and finish) fading in.
    static constexpr float FADE_BAND = 128.0f;
    static constexpr float FADE_IN_START = 32.0f;
    static constexpr float FULLY_SHOWN = 160.0f;
    static constexpr float DELETE_MARGIN = 64.0f;

    // The crawl's only child; every label is a child of it, in the order added.
    QelBase* pLines = nullptr;
    Vector3 velocity{0.0f, 20.0f, 0.0f};
    // Where the next line or heading hangs from.
    float cursorY = 0.0f;

    // The alpha of a label at height y when the view spans bottom to top.
    static int alphaAt(float y, float top, float bottom);

private:
    void addLineLabel(const std::string& left, const std::string& right, float depth, UColor colour);
    TextLabel* addLabel(float x, float depth, const std::string& text, FontQuad* font, UColor colour,
                        int alignment, bool bShadow);
};
