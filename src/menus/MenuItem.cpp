/*
 * The shared behaviour of clickable menu widgets. Construction builds two frames from one style
 * texture: the normal frame as the item's own skin, and the hover frame in the hoverFrame child.
 * tick updates hover from the ticking context's mouse and advances hoverFade, which drives both
 * the text colour and the hover frame's alpha. render draws its layers in a fixed order: shadow,
 * frame, hover frame, value, hint and caption. Subclasses supply renderValue and trigger onClick,
 * and screens read clicks through takeClicked.
 */
#include "menus/MenuItem.h"
#include "app/Global.h"
#include "engine/Context.h"
#include "engine/ErrorManager.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "engine/Utilities.h"
#include "menus/Interpolation.h"
#include "render/FontQuad.h"
#include "render/FrameSkin.h"
#include "render/QelGraphics.h"
#include "render/Quad.h"
#include "render/Sound.h"
#include "render/Texture.h"
#include <algorithm>

namespace {
constexpr int DEFAULT_WIDTH = 256;
constexpr float CAPTION_GAP = 5.0f;
constexpr float HINT_LIFT = 4.0f;
constexpr UColor HINT_COLOR = 0xFFFFFFFFu;
constexpr UColor HINT_SHADOW = 0xFF000000u;

// Where a caption stands: its local point is (side x (half the frame width +
// the gap), up x (half the frame height + the gap)).
struct CaptionPlace {
    int location;
    float side;
    float up;
    int flags;
};
// The caption is placed by looking up captionLocation here. Any value not listed is fatal in
// renderCaption.
constexpr CaptionPlace CAPTION_PLACES[] = {
    {MenuItem::CAPTION_LEFT,  -1.0f, 0.0f, FONT_RIGHT | FONT_CENTRE_Y},
    {MenuItem::CAPTION_ON,     0.0f, 0.0f, FONT_CENTRE_X | FONT_CENTRE_Y},
    {MenuItem::CAPTION_RIGHT,  1.0f, 0.0f, MenuItem::FONT_LEFT | FONT_CENTRE_Y},
    {MenuItem::CAPTION_ABOVE,  0.0f, 1.0f, FONT_CENTRE_X | FONT_BOTTOM},
};

// A style with a single sub-image uses it for both frames; one that is not a
// plain image (or has none) gives no frame.
FrameSkin* frameOn(Texture* style, size_t index, int left, int top, int bottom, int right)
{
    if (style->skins.empty())
        return nullptr;
    // The index is clamped to the last sub-image. A style with one image gives that image for
    // index 1 as well.
    auto* image = dynamic_cast<Quad*>(style->skins[std::min(index, style->skins.size() - 1)].get());
    if (!image)
        return nullptr;
    auto* frame = new FrameSkin(image);
    frame->setBorders(left, top, bottom, right);
    return frame;
}

void dropSkin(Renderable& r)
{
    // Only an owned skin is destroyed. The pointer is cleared either way, so the item never keeps
    // a stale frame.
    if (r.pSkin && r.bOwnsSkin)
        r.pSkin->destroy();
    r.pSkin = nullptr;
}
}

MenuItem::MenuItem(float x, float y, float z, const std::string& captionText, const std::string& hintText)
    : MenuItem(x, y, z, captionText, hintText, true)
{
}

MenuItem::MenuItem(float x, float y, float z, const std::string& captionText, const std::string& hintText,
                   bool bStyleMustExist)
    : caption(captionText), hint(hintText), pFont(global ? global->fontMedium : nullptr)
{
    bHasInvXform = true;
    setPosition(x, y, z);
    hoverFrame.setPosition(x, y, z);
    // The default style is the edit box, with 25-unit left and right borders.
    setFrameStyle(findStyle("gui-game-editbox", bStyleMustExist), 25, 0, 0, 25);
    // This runs after the frames exist. On an item without a frame it changes nothing.
    setWidth(DEFAULT_WIDTH);
}

MenuItem::~MenuItem() = default;

Texture* MenuItem::findStyle(const char* name, bool bMustExist)
{
    return dynamic_cast<Texture*>(qel->pResourceManager->find(name, bMustExist));
}

void MenuItem::setFrameStyle(Texture* style, int left, int top, int bottom, int right)
{
    // Both frames are dropped before the null check, so a null style leaves the item frameless and
    // not half styled.
    dropSkin(*this);
    dropSkin(hoverFrame);
    if (!style)
        return;
    pSkin = frameOn(style, 0, left, top, bottom, right);
    hoverFrame.pSkin = frameOn(style, 1, left, top, bottom, right);
    bOwnsSkin = hoverFrame.bOwnsSkin = true;
    updateVisual();
    hoverFrame.updateVisual();
}

void MenuItem::setWidth(int width)
{
    for (Renderable* r : {static_cast<Renderable*>(this), &hoverFrame})
        if (auto* frame = static_cast<FrameSkin*>(r->pSkin)) {
            // The height is taken from the frame itself, so only the width changes.
            frame->setSize(static_cast<float>(width), frame->height);
            r->updateVisual();
        }
}

float MenuItem::frameWidth() const { return pSkin ? pSkin->width : 0.0f; }

float MenuItem::frameHeight() const { return pSkin ? pSkin->height : 0.0f; }

bool MenuItem::takeClicked()
{
    // Reading clears the flag, so each click is reported once.
    bool bWas = bClicked;
    bClicked = false;
    return bWas;
}

Context* MenuItem::tickingContext() { return qel->currentContext ? qel->currentContext : findContext(); }

bool MenuItem::mouseButtonWentDown() { return qel->pQelInput->isMouseButtonPressed(); }

void MenuItem::tick(double time, double dt)
{
    // Children tick before the hover test.
    QelBase::tick(time, dt);
    const Vector3& mouse = tickingContext()->mousePosition;
    // bForceHover makes the item act hovered wherever the pointer is.
    bHovered = bForceHover || isPointInside(mouse.x, mouse.y, mouse.z);
    // With dt 0.05 the fade moves 0.2 per tick, so five ticks take it from 0 to 1.
    hoverFade = std::clamp(hoverFade + (bHovered ? FADE_RATE : -FADE_RATE) * dt, 0.0, 1.0);
    // A disabled item ignores the fade for its colour but still tracks hover, so its disabled hint
    // can show.
    colorCurrent = bDisabled ? colorDisabled : lerpColor(colorNormal, colorHover, static_cast<float>(hoverFade));
}

void MenuItem::onClick()
{
    bClicked = true;
    // The click sound must be registered, because a missing one is fatal.
    static_cast<Sound*>(qel->pResourceManager->find("mouseClick", true))->play();
}

UColor MenuItem::hoverAlpha() const
{
    // A fade of 0.5 gives 127, since the cast truncates 127.5.
    return static_cast<UColor>(lerpClamped(0.0f, 255.0f, static_cast<float>(hoverFade)));
}

void MenuItem::render()
{
    // A hidden item draws nothing, but tick still runs for it.
    if (bHidden)
        return;
    // The shadow goes first so the frame covers it. The caption goes last so it sits on top.
    renderFrameShadow();
    Renderable::render();
    renderHoverFrame();
    renderValue(position.x, position.y, position.z);
    renderHint();
    renderCaption();
}

void MenuItem::renderFrameShadow()
{
    if (!bShadow || !qel->pQelGraphics->bAllowShadows || !pSkin)
        return;
    Renderable shadow;
    // The shadow is the same skin offset by SHADOW_DROP, which puts it 4 units lower.
    Vector3 at{position.x, position.y + SHADOW_DROP, position.z};
    shadow.setTransform(pSkin, &at, &rotation, &scale);
    shadow.color = SHADOW_COLOR;
    shadow.render();
}

// The hover frame follows the item, so an item moved after its construction
// keeps its highlight on it.
void MenuItem::renderHoverFrame()
{
    // A disabled item never shows the highlight, even while its fade is above zero.
    if (bDisabled || hoverFade <= 0.0 || !hoverFrame.pSkin)
        return;
    hoverFrame.setTransform(nullptr, &position, &rotation, &scale);
    // Only the alpha byte is replaced. The hover frame's colour channels stay as set.
    hoverFrame.color = (hoverFrame.color & 0x00FFFFFFu) | (hoverAlpha() << 24);
    hoverFrame.render();
}

void MenuItem::renderHint()
{
    if (!bHovered)
        return;
    // The hint sits HINT_LIFT above the bottom edge of the logical screen, measured from its
    // centre. For a logical height of 600, y is -296.
    float y = HINT_LIFT - static_cast<float>(qel->pQelGraphics->logicalHeight / 2);
    constexpr int flags = FONT_CENTRE_X | FONT_BOTTOM;
    // The disabled hint is drawn without a shadow.
    if (bDisabled)
        global->fontSmall->print(0.0f, y, 0.0f, HINT_COLOR, disabledHint, flags);
    else
        global->fontSmall->printWithShadow(0.0f, y, 0.0f, HINT_COLOR, hint, flags, 0.0f, -1.0f, 0.0f, HINT_SHADOW);
}

void MenuItem::renderCaption()
{
    const CaptionPlace* place = std::find_if(std::begin(CAPTION_PLACES), std::end(CAPTION_PLACES),
                                             [this](const CaptionPlace& p) { return p.location == captionLocation; });
    if (place == std::end(CAPTION_PLACES))
        fatalError("MenuItem::render", "Invalid caption location.");
    // For CAPTION_LEFT on a 256-wide frame the local point is (-133, 0), just left of the frame.
    // CAPTION_ON gives the centre.
    Vector3 local{place->side * (frameWidth() / 2 + CAPTION_GAP), place->up * (frameHeight() / 2 + CAPTION_GAP), 0.0f};
    Vector3 at;
    // The local point goes through the item's transform, so the caption follows its rotation and
    // scale.
    local2world(at, local);
    // Disabled items lose the caption shadow.
    printOnItem(global->fontMedium, at, caption, place->flags, colorCurrent, bShadow && !bDisabled);
}

void MenuItem::printOnItem(FontQuad* font, const Vector3& at, const std::string& text, int flags, UColor textColor,
                           bool bShadowed)
{
    Renderable r;
    r.color = textColor;
    // No skin is given, so this renderable only carries the transform and colour the font uses.
    r.setTransform(nullptr, &at, &rotation, &scale);
    if (bShadowed)
        font->printShadowed(&r, text, flags, 0.0f, SHADOW_DROP, 0.0f, SHADOW_COLOR);
    else
        font->drawText(&r, flags, text);
}

void MenuItem::renderCheckMark(FontQuad* font)
{
    Vector3 centre;
    // The local origin is the item's centre.
    local2world(centre, Vector3{});
    printOnItem(font, centre, std::string(1, SYMBOL_CHECK), FONT_CENTRE_X | FONT_CENTRE_Y, colorCurrent, false);
}
