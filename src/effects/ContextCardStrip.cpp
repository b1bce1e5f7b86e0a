/*
 * Implements the strip base. The constructor creates the strip context as the first child over the
 * menu background. addTitleAndButtons must run before takeArrowClicks, scrollAtEdges or
 * updateArrows, because those dereference the arrow buttons, which stay null until then. moveStrip
 * relies on the strip context's camera.
 */
#include "effects/ContextCardStrip.h"
#include "app/Global.h"
#include "engine/Qel.h"
#include "menus/MenuItemButton.h"
#include "menus/MenuItemCloseButton.h"
#include "render/Camera.h"
#include "render/QelGraphics.h"
#include "render/TextLabel.h"
#include "text/Language.h"
#include <algorithm>
#include "text/TextIds.h"

namespace {
constexpr UColor WHITE = 0xFFFFFFFFu;
constexpr float TITLE_BELOW_TOP = 50.0f;
constexpr float BUTTON_ROW_ABOVE_BOTTOM = 50.0f;
constexpr float BACK_INSET = 100.0f;
constexpr int BACK_WIDTH = 160;
constexpr int ARROW_WIDTH = 50;
// Font symbols 3 and 4: the left and right arrow heads.
constexpr const char* LEFT_ARROW = "\x03";
constexpr const char* RIGHT_ARROW = "\x04";

// Logical screen sizes are halved because positions are measured from the screen's centre.
float halfWidth() { return static_cast<float>(qel->pQelGraphics->logicalWidth) / 2.0f; }
float halfHeight() { return static_cast<float>(qel->pQelGraphics->logicalHeight) / 2.0f; }
}

ContextCardStrip::ContextCardStrip(float arrowX, int firstSelectable, int lastSelectable, float edgeBottom,
                                   float edgeTop)
    : firstSelectable(firstSelectable), lastSelectable(lastSelectable), arrowX(arrowX), edgeBottom(edgeBottom),
      edgeTop(edgeTop)
{
    bDeleteWhenDone = true;
    pUnderLayer = global->menuBackground;
    pStrip = new Context;
    addChild(pStrip);
}

ContextCardStrip::~ContextCardStrip() = default;

void ContextCardStrip::addTitleAndButtons(const std::string& title)
{
    addChild(new TextLabel(0.0f, halfHeight() - TITLE_BELOW_TOP, 0.0f, title, global->fontLarge, WHITE));
    // Measured up from the bottom edge; a logical height of 600 gives y = -250.
    float buttonY = BUTTON_ROW_ABOVE_BOTTOM - halfHeight();
    auto* back = new MenuItemCloseButton(BACK_INSET - halfWidth(), buttonY, 0.0f, qel->pLanguage->text(textid::BACK), "");
    back->setWidth(BACK_WIDTH);
    addChild(back);
    pLeftButton = new MenuItemButton(-arrowX, buttonY, 0.0f, LEFT_ARROW, "");
    pRightButton = new MenuItemButton(arrowX, buttonY, 0.0f, RIGHT_ARROW, "");
    for (MenuItemButton* arrow : {pLeftButton, pRightButton}) {
        arrow->setWidth(ARROW_WIDTH);
        addChild(arrow);
    }
}

void ContextCardStrip::select(int index)
{
    // Clamping makes a step past either end re-target the same card; with selectable cards 1 to 5,
    // index 7 becomes 5 and targets x = 1250.
    selectedIndex = std::clamp(index, firstSelectable, lastSelectable);
    scroll.setTarget(CARD_SPACING * static_cast<float>(selectedIndex), 0.0f);
}

void ContextCardStrip::moveStrip(double dt)
{
    scroll.tick(totalTime, dt);
    Camera* camera = pStrip->pCamera;
    // Both position and look target follow the scroll, so the camera looks straight at the strip;
    // y is pinned to 0.
    camera->position.x = camera->lookTarget.x = scroll.value;
    camera->position.y = camera->lookTarget.y = 0.0f;
}

void ContextCardStrip::scrollAtEdges(double dt)
{
    edgeScrollTimer += dt;
    // Allows one step per period, e.g. every 0.25 seconds; the timer resets even when the pointer
    // is not at an edge.
    if (edgeScrollTimer < edgeScrollPeriod)
        return;
    edgeScrollTimer = 0.0;
    // Outside the strict y band, or while the window lacks focus, the pointer does not scroll.
    if (mousePosition.y <= edgeBottom || mousePosition.y >= edgeTop || !qel->bFocus)
        return;
    // With a logical width of 800, the right zone is x > 380; a disabled arrow also blocks edge
    // scrolling toward its side.
    if (mousePosition.x > halfWidth() - EDGE_ZONE && !pRightButton->bDisabled)
        select(selectedIndex + 1);
    else if (mousePosition.x < EDGE_ZONE - halfWidth() && !pLeftButton->bDisabled)
        select(selectedIndex - 1);
}

void ContextCardStrip::takeArrowClicks()
{
    // Both arrows may be taken in one call, and their steps then cancel out.
    if (pLeftButton->takeClicked())
        select(selectedIndex - 1);
    if (pRightButton->takeClicked())
        select(selectedIndex + 1);
}

void ContextCardStrip::updateArrows()
{
    // Reads selectedIndex, so call this after the selection has changed in the tick.
    pLeftButton->bDisabled = selectedIndex <= firstSelectable;
    pRightButton->bDisabled = selectedIndex >= lastSelectable;
}
