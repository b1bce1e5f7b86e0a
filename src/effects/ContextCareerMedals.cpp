/*
 * Builds the career medal screen once from the current profile: a large title near the top edge,
 * one MedalDisplay per PLACES entry at that entry's offset with the profile's count for that
 * medal, and two buttons along the bottom. Positions are measured from the screen centre, so
 * halfWidth and halfHeight put items at the edges. The Back button closes the screen by itself,
 * while the Details button is only polled in tickContents, which opens the details context on top.
 */
#include "effects/ContextCareerMedals.h"
#include "app/Global.h"
#include "effects/ContextMedalDetails.h"
#include "effects/MedalDisplay.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "menus/MenuItemButton.h"
#include "menus/MenuItemCloseButton.h"
#include "render/QelGraphics.h"
#include "render/TextLabel.h"
#include "text/Language.h"
#include "text/TextIds.h"

namespace {
constexpr UColor WHITE = 0xFFFFFFFFu;
constexpr float TITLE_BELOW_TOP = 50.0f;
constexpr float BUTTON_INSET = 100.0f;
constexpr float BUTTON_ABOVE_BOTTOM = 50.0f;
constexpr int BUTTON_WIDTH = 160;
}

// clang-format off
const ContextCareerMedals::Place ContextCareerMedals::PLACES[CareerMedals::COUNT] = {
    {12,  120,   75},
    {13, -120,   75},
    {14,    0,  120},
    { 0, -320, -100},
    { 1, -250, -100},
    { 2,  180,  220},
    { 3,  280, -130},
    { 4, -260,   50},
    { 5,  275,   30},
    { 7, -310,  190},
    { 8, -180,  240},
    { 6,  310,  200},
    {10, -130, -120},
    { 9,  130, -110},
    {11,    0,  -90},
};
// clang-format on

ContextCareerMedals::ContextCareerMedals()
{
    bDeleteWhenDone = true;
    pUnderLayer = global->menuBackground;
    float halfWidth = static_cast<float>(qel->pQelGraphics->logicalWidth) / 2.0f;
    float halfHeight = static_cast<float>(qel->pQelGraphics->logicalHeight) / 2.0f;
    addChild(new TextLabel(0.0f, halfHeight - TITLE_BELOW_TOP, 0.0f, qel->pLanguage->text(textid::CAREERMEDALS),
                           global->fontLarge, WHITE));
    const ProfileData& profile = global->profileManager.current();
    for (const Place& place : PLACES)
        addChild(new MedalDisplay(place.medal, place.x, place.y, 0.0f, profile.medalCounts[place.medal].get()));
    // Both buttons share this height, BUTTON_ABOVE_BOTTOM over the bottom edge; at a logical
    // height of 600 that is 50 - 300 = -250.
    float buttonY = BUTTON_ABOVE_BOTTOM - halfHeight;
    // Back sits BUTTON_INSET in from the left edge and Details the same distance in from the
    // right, so the pair stays symmetric on any screen width.
    auto* back = new MenuItemCloseButton(BUTTON_INSET - halfWidth, buttonY, 0.0f, qel->pLanguage->text(textid::BACK), "");
    back->setWidth(BUTTON_WIDTH);
    addChild(back);
    pDetailsButton =
        new MenuItemButton(halfWidth - BUTTON_INSET, buttonY, 0.0f, qel->pLanguage->text(textid::DETAILSDOTS), "");
    pDetailsButton->setWidth(BUTTON_WIDTH);
    addChild(pDetailsButton);
}

ContextCareerMedals::~ContextCareerMedals() = default;

void ContextCareerMedals::tickContents(double time, double dt)
{
    Context::tickContents(time, dt);
    // Polled after the base tick has ticked the children; each click taken adds a fresh
    // ContextMedalDetails through the context manager.
    if (pDetailsButton->takeClicked())
        global->contextManager->addContext(new ContextMedalDetails);
}
