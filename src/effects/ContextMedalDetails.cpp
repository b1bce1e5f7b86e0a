/*
 * Builds the career medals card strip from the current profile, one card per medal placed
 * CARD_SPACING apart along x. Each tick then hands strip movement, edge scrolling, arrow clicks
 * and arrow state to the ContextCardStrip base, in that order, before the children tick.
 */
#include "effects/ContextMedalDetails.h"
#include "app/Global.h"
#include "effects/MedalCard.h"
#include "engine/Qel.h"
#include "game/CareerMedals.h"
#include "text/Language.h"
#include "text/TextIds.h"

namespace {
constexpr float ARROW_X = 30.0f;
constexpr int FIRST_SELECTABLE = 1;
// Selection runs from card 1 to card COUNT - 2, one card inside each end of the strip.
constexpr int LAST_SELECTABLE = CareerMedals::COUNT - 2;
constexpr float EDGE_BOTTOM = -210.0f;
constexpr float EDGE_TOP = 210.0f;
}

ContextMedalDetails::ContextMedalDetails()
    : ContextCardStrip(ARROW_X, FIRST_SELECTABLE, LAST_SELECTABLE, EDGE_BOTTOM, EDGE_TOP)
{
    addTitleAndButtons(qel->pLanguage->text(textid::CAREERMEDALS));
    const ProfileData& profile = global->profileManager.current();
    for (int i = 0; i < CareerMedals::COUNT; ++i) {
        // Card i stands at CARD_SPACING * i and gets that medal's earned count from the current
        // profile.
        addCard(new MedalCard(CARD_SPACING * static_cast<float>(i), 0.0f, 0.0f,
                              qel->pLanguage->text(CareerMedals::nameTextId(i)),
                              qel->pLanguage->text(CareerMedals::hintTextId(i)), i, profile.medalCounts[i].get()));
    }
    // The starting scroll of one card spacing goes with selecting card 1 below, which stands at
    // that distance along the strip.
    scroll.setValue(-CARD_SPACING);
    select(FIRST_SELECTABLE);
}

ContextMedalDetails::~ContextMedalDetails() = default;

void ContextMedalDetails::tickContents(double time, double dt)
{
    moveStrip(dt);
    scrollAtEdges(dt);
    takeArrowClicks();
    updateArrows();
    Context::tickContents(time, dt);
}
