/*
 * A single-use collapsible panel: a caption bar that widens into a full frame when clicked. While
 * collapsed, tick tracks whether the pointer is over the bar, fades the expand mark towards bright
 * or dim, and watches for a fresh mouse press. That press turns bExpanded on for good, and the
 * panel never folds back. From then on, tick and render defer to QelBase, so the children are
 * ticked and drawn. Both states draw the caption, always on the bar's row at the top of the frame.
 */
#include "menus/ExpandingPanel.h"
#include "app/Global.h"
#include "engine/Context.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/Utilities.h"
#include "menus/TitledPanel.h"
#include "render/FontQuad.h"
#include "render/FrameSkin.h"
#include <algorithm>

namespace {
constexpr double FADE_RATE = 4.0;
constexpr int EXPAND_MARK = 11;
constexpr UColor MARK_DIM = 0xFF604080u;
constexpr UColor MARK_BRIGHT = 0xFFBF80FFu;

// True only on the tick a button changes from up to down. A held button therefore counts once, and
// every one of buttons 0 to 3 can open the panel.
bool anyMouseButtonWentDown(const QelInput& input)
{
    for (int button = 0; button < 4; ++button)
        if (input.isMouseButtonDown(button) && !input.wasMouseButtonDown(button))
            return true;
    return false;
}
}

ExpandingPanel::ExpandingPanel(float x, float y, float z, const std::string& captionText, float width,
                               float fullHeightIn, bool bHighlighted)
    : caption(captionText), fullHeight(fullHeightIn)
{
    // The frame starts at bar height and becomes fullHeight only on expansion.
    pSkin = makePanelFrame(bHighlighted, width, BAR_HEIGHT);
    bOwnsSkin = true;
    bHasInvXform = true;
    // The given y is the centre of the expanded panel. For fullHeight 300 the bar's centre starts
    // at y + 125, which puts its top edge at y + 150.
    setPosition(x, y + fullHeight / 2 - BAR_HEIGHT / 2, z);
}

ExpandingPanel::~ExpandingPanel() = default;

void ExpandingPanel::tick(double time, double dt)
{
    // Once expanded, hover and fade stop updating and only the children tick.
    if (bExpanded) {
        QelBase::tick(time, dt);
        return;
    }
    const Vector3& mouse = qel->currentContext->mousePosition;
    bHovered = isPointInside(mouse.x, mouse.y, mouse.z);
    // The fade moves at FADE_RATE per second in either direction and is clamped. With dt 0.1 it
    // rises by 0.4 per tick.
    expandFade = std::clamp(expandFade + (bHovered ? FADE_RATE : -FADE_RATE) * dt, 0.0, 1.0);
    if (!bHovered || !anyMouseButtonWentDown(*qel->pQelInput))
        return;
    bExpanded = true;
    static_cast<FrameSkin*>(pSkin)->setSize(pSkin->width, fullHeight);
    // This moves the centre down by the size growth. For fullHeight 300 it falls from y + 125 to
    // y, so the top edge stays at y + 150.
    setPosition(position.x, position.y - (fullHeight / 2 - BAR_HEIGHT / 2), position.z);
}

void ExpandingPanel::render()
{
    Renderable::render();
    // This is the vertical middle of the bar row, which is the frame's top edge less half a bar.
    float top = position.y + pSkin->height / 2 - BAR_HEIGHT / 2;
    printPanelCaption(caption, position.x, top, position.z);
    if (bExpanded) {
        QelBase::render();
        return;
    }
    UColor mark = lerpColor(MARK_DIM, MARK_BRIGHT, static_cast<float>(expandFade));
    global->fontMedium->print(position.x + pSkin->width / 2 - BAR_HEIGHT / 2, top, position.z, mark,
                              std::string(1, static_cast<char>(EXPAND_MARK)), FONT_RIGHT | FONT_CENTRE_Y);
}
