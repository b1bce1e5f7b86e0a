/*
 * Implements the bonus plate. The constructor picks the HUD plate skin and tint, and tick
 * recomputes the slid-in position from the time in state and mirrors the plate for its side.
 * render prints the caption and value over the plate. The HUD sets baseX, baseY and baseZ, and
 * tick places the plate relative to them on every frame.
 */
#include "effects/BonusLabel.h"
#include "app/Global.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "render/FontQuad.h"
#include "render/InterpolatedValue.h"
#include "render/Skin.h"

namespace {
// Font alignment: the text's left or right end at the point, centred vertically.
constexpr int LEFT_END = 0x12;
constexpr int RIGHT_END = 0x18;
constexpr int EASE_OUT = 2;
}

BonusLabel::BonusLabel(const std::string& captionIn, const std::string& valueTextIn, uint32_t colour, int sideIn)
    : side(sideIn), caption(captionIn), valueText(valueTextIn)
{
    setSkin(static_cast<Skin*>(qel->pResourceManager->find("hud:3", true)));
    color = colour;
}

// Slides in from one plate width beyond the screen edge over half a second.
void BonusLabel::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    // With no skin the width is 0, so there is no slide.
    float w = pSkin ? pSkin->width : 0.0f;
    float t = static_cast<float>(timeInState / SLIDE_TIME);
    // Eases from -w to 0, then multiplies by -side; with w 200, a left plate starts 200 left of
    // its base and a right plate starts 200 right, and t past 1 stays at the base.
    float offset = InterpolatedValue::interpolateClamped(EASE_OUT, -w, 0.0f, t) * static_cast<float>(-side);
    setPosition(baseX + offset, baseY, baseZ);
    // An x scale of -side leaves the left plate unmirrored and flips the right one.
    setScaleXYZ(static_cast<float>(-side), 1.0f, 1.0f);
}

void BonusLabel::render()
{
    Renderable::render();
    // Without the global state or its small font, only the plate is drawn.
    FontQuad* font = global ? global->fontSmall : nullptr;
    if (!font)
        return;
    float w = pSkin ? pSkin->width : 0.0f;
    float x = position.x, y = position.y, z = position.z;
    // On the left the plate extends right from x, so the caption sits near x and the value near x
    // + w; the right side mirrors both.
    if (side < 0) {
        font->print(x + CAPTION_INSET, y, z, TEXT_COLOR, caption, LEFT_END);
        font->print(x + w - VALUE_INSET, y, z, TEXT_COLOR, valueText, RIGHT_END);
    } else {
        font->print(x - CAPTION_INSET, y, z, TEXT_COLOR, caption, RIGHT_END);
        font->print(x - (w - VALUE_INSET), y, z, TEXT_COLOR, valueText, LEFT_END);
    }
}
