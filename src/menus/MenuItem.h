#pragma once
#include "engine/Renderable.h"
#include <string>

class Context;
class FontQuad;
class Texture;

// The base of every widget a player points at and clicks: a framed bar with a
// caption beside or on it, a hint at the bottom of the screen while the pointer
// is over it, and a hover highlight that fades in and out. Items poll the mouse
// and keys in their own tick; screens take their clicks with takeClicked.
class MenuItem : public Renderable {
public:
    // Where the caption stands relative to the frame.
    enum { CAPTION_LEFT = 4, CAPTION_ON = 5, CAPTION_RIGHT = 6, CAPTION_ABOVE = 8 };
    // Left-aligned text: the font's default, named where alignments are listed.
    static constexpr int FONT_LEFT = 0x02;
    static constexpr UColor COLOR_NORMAL = 0xFFBF80FFu;
    static constexpr UColor COLOR_HOVER = 0xFFFFFFFFu;
    static constexpr UColor COLOR_DISABLED = 0xFF604080u;
    static constexpr UColor SHADOW_COLOR = 0x40000000u;
    static constexpr float SHADOW_DROP = -4.0f;
    // Hover fade per second: a full fade takes a quarter of a second.
    static constexpr double FADE_RATE = 4.0;
    // Font symbols drawn as marks.
    static constexpr char SYMBOL_CHECK = 1;
    static constexpr char SYMBOL_LEFT_ARROW = 7;
    static constexpr char SYMBOL_RIGHT_ARROW = 8;

    MenuItem(float x, float y, float z, const std::string& caption, const std::string& hint);
    ~MenuItem() override;

    void tick(double time, double dt) override;
    void render() override;
    // Draws the item's value at a world point; the plain item has none.
    virtual void renderValue(float x, float y, float z) {}
    // Sets the clicked flag and plays the click sound.
    virtual void onClick();

    // Both frames anew from sub-images 0 (normal) and 1 (hover) of a style
    // texture, with the borders in FrameSkin::setBorders order. Without a style
    // the item has no frame.
    void setFrameStyle(Texture* style, int left, int top, int bottom, int right);
    // Both frames to this width, keeping their height.
    void setWidth(int width);
    // The clicked flag, read and cleared.
    bool takeClicked();

    float frameWidth() const;
    float frameHeight() const;

    int captionLocation = CAPTION_LEFT;
    bool bShadow = true;
    bool bHovered = false;
    bool bForceHover = false;
    std::string caption;
    std::string disabledHint;
    bool bClicked = false;
    double hoverFade = 0.0;
    UColor colorNormal = COLOR_NORMAL;
    UColor colorHover = COLOR_HOVER;
    UColor colorCurrent = COLOR_HOVER;
    UColor colorDisabled = COLOR_DISABLED;
    std::string hint;
    FontQuad* pFont = nullptr;
    Renderable hoverFrame;

protected:
    // As the public constructor; without bStyleMustExist a missing style
    // leaves the item without a frame instead of ending the program.
    MenuItem(float x, float y, float z, const std::string& caption, const std::string& hint, bool bStyleMustExist);
    // A style texture by name: fatal when missing unless bMustExist is false,
    // which then gives null.
    static Texture* findStyle(const char* name, bool bMustExist = true);
    // The context whose tick is running (the item's own when none is set).
    Context* tickingContext();
    static bool mouseButtonWentDown();
    // Text at a world point with the item's rotation and scale, with a drop
    // shadow when bShadowed (shown only when the graphics allow shadows).
    void printOnItem(FontQuad* font, const Vector3& at, const std::string& text, int flags, UColor textColor,
                     bool bShadowed);
    // The check mark of toggles and radios, centred on the item.
    void renderCheckMark(FontQuad* font);
    // The alpha of the hover highlight, 0 .. 255.
    UColor hoverAlpha() const;

private:
    void renderFrameShadow();
    void renderHoverFrame();
    void renderHint();
    void renderCaption();
};
