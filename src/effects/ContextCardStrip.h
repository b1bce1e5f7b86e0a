#pragma once
#include "menus/ContextPlain.h"
#include "render/InterpolatedValue.h"

class MenuItemButton;

// The base of the career screens that show a row of cards three at a time: a
// strip context with its own camera under the screen's title and buttons, an
// eased scroll that keeps the selected card in the middle, two arrow buttons,
// and scrolling while the pointer rests at the left or right screen edge.
class ContextCardStrip : public ContextPlain {
public:
    // Cards stand this far apart along x.
    static constexpr float CARD_SPACING = 250.0f;
    static constexpr double EDGE_SCROLL_PERIOD = 0.25;
    // The pointer scrolls within this distance of the screen's side edges.
    static constexpr float EDGE_ZONE = 20.0f;

    // Arrows at x = -arrowX and arrowX on the bottom row; the middle card is
    // kept within firstSelectable .. lastSelectable; the edges scroll while the
    // pointer's y lies strictly between edgeBottom and edgeTop.
    ContextCardStrip(float arrowX, int firstSelectable, int lastSelectable, float edgeBottom, float edgeTop);
    ~ContextCardStrip() override;

    // The card in the middle, clamped to the selectable ones; the strip eases there.
    void select(int index);

    // Owned as the first child.
    Context* pStrip = nullptr;
    int selectedIndex = 1;
    InterpolatedValue scroll{2, 4.0f, true, false};
    MenuItemButton* pLeftButton = nullptr;
    MenuItemButton* pRightButton = nullptr;
    double edgeScrollTimer = 0.0;
    double edgeScrollPeriod = EDGE_SCROLL_PERIOD;

protected:
    // The title at the top and Back at the bottom left, then the arrows.
    void addTitleAndButtons(const std::string& title);
    // A card on the strip, in the strip's own units.
    void addCard(QelBase* card) { pStrip->addChild(card); }
    // Moves the scroll on and points the strip's camera at it.
    void moveStrip(double dt);
    // One step towards the edge the pointer rests at, every period.
    void scrollAtEdges(double dt);
    // One step for each arrow clicked.
    void takeArrowClicks();
    // An arrow is disabled while the selection stands at its end.
    void updateArrows();

    int firstSelectable;
    int lastSelectable;
    float arrowX;
    float edgeBottom;
    float edgeTop;
};
