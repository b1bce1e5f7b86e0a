/*
 * Career unlockables screen on top of the card strip. The constructor adds the title and buttons,
 * one UnlockablePanel per UNLOCKABLES entry spaced CARD_SPACING apart, and a key icon beside the
 * wallet. Each tick copies the profile's enabled flags, runs the strip's motion, children, arrows
 * and edge scrolling, then hands both sets of flags to keepOneEngineColor so that switching one
 * engine colour on switches the others off. renderContents draws the children and then prints the
 * wallet and the bought counter straight from the profile every frame, so both follow a purchase
 * at once.
 */
#include "effects/ContextCareerUnlockables.h"
#include "app/Global.h"
#include "effects/UnlockablePanel.h"
#include "engine/Qel.h"
#include "engine/Utilities.h"
#include "render/FontQuad.h"
#include "render/FontText.h"
#include "render/ParticleSprites.h"
#include "render/QelGraphics.h"
#include "text/Language.h"
#include "text/TextIds.h"
#include <algorithm>
#include <cstring>

namespace {
constexpr float ARROW_X = 100.0f;
// The range of cards handed to the strip as the first and last selectable one.
constexpr int FIRST_SELECTABLE = 1;
constexpr int LAST_SELECTABLE = 18;
constexpr float EDGE_BOTTOM = -150.0f;
constexpr float EDGE_TOP = 190.0f;
constexpr float PANEL_Y = 20.0f;
constexpr float KEY_ICON_X = -20.0f;
constexpr float WALLET_ABOVE_BOTTOM = 100.0f;
constexpr float COUNTER_ABOVE_BOTTOM = 50.0f;
constexpr UColor WHITE = 0xFFFFFFFFu;
constexpr UColor COUNTER_COLOR = 0xFFBF80FFu;
constexpr int CENTRED = 5;

// Half the logical screen height, used to place items a fixed distance above the bottom edge.
float halfHeight() { return static_cast<float>(qel->pQelGraphics->logicalHeight) / 2.0f; }
}

// clang-format off
const ContextCareerUnlockables::Unlockable ContextCareerUnlockables::UNLOCKABLES[ProfileData::UNLOCKABLES] = {
    // index  cost  name text
    {18,   10,  762},  // UNLOCKABLESPACESHIPCOLORORANGE
    {19,   10,  764},  // UNLOCKABLESPACESHIPCOLORBLUE
    {17,   10,  760},  // UNLOCKABLESPACESHIPCOLORGREEN
    {15,   20,  756},  // UNLOCKABLELEOTARDVORLENS
    { 0,   40,  726},  // UNLOCKABLEDIFFICULTY2
    { 3,   50,  732},  // UNLOCKABLEPROGRESSINDICATOR
    { 2,   50,  730},  // UNLOCKABLEPOINTSINDICATOR
    { 1,   50,  728},  // UNLOCKABLEDAMAGEINDICATOR
    {16,   50,  758},  // UNLOCKABLEDESTRUCTIONMETER
    { 7,   75,  740},  // UNLOCKABLEGATLINGWEAPON
    { 6,   75,  738},  // UNLOCKABLEPLASMAWEAPON
    { 5,  100,  736},  // UNLOCKABLEALTERNATIVESUPER
    {13,  150,  752},  // UNLOCKABLEWAVE0WEAPONS
    {14,  150,  754},  // UNLOCKABLEWAVE0SATELLITES
    { 4,  200,  734},  // UNLOCKABLEFORKWEAPON
    {10,  250,  746},  // UNLOCKABLEDOCKREARLEFT
    {11,  250,  748},  // UNLOCKABLEDOCKREARRIGHT
    { 8,  250,  742},  // UNLOCKABLEDOCKLEFT
    { 9,  250,  744},  // UNLOCKABLEDOCKRIGHT
    {12, 1000,  750},  // UNLOCKABLEROVUZIDSPACESHIP
};
// clang-format on

ContextCareerUnlockables::ContextCareerUnlockables()
    : ContextCardStrip(ARROW_X, FIRST_SELECTABLE, LAST_SELECTABLE, EDGE_BOTTOM, EDGE_TOP)
{
    addTitleAndButtons(qel->pLanguage->text(textid::CAREERUNLOCKABLES));
    for (int slot = 0; slot < ProfileData::UNLOCKABLES; ++slot) {
        const Unlockable& u = UNLOCKABLES[slot];
        // Slot k sits at k * CARD_SPACING along the strip; the panel's second text is the one
        // whose id follows the name's.
        addCard(new UnlockablePanel(CARD_SPACING * static_cast<float>(slot), PANEL_Y, 0.0f,
                                    qel->pLanguage->text(u.nameText), qel->pLanguage->text(u.nameText + 1), u.index,
                                    u.cost));
    }
    auto* keyIcon = new Renderable;
    keyIcon->setSkin(ParticleSprites::subImage("keyIcon", 0));
    // The key icon sits just left of the centred key count drawn in renderContents, on the same
    // height.
    keyIcon->setPosition(KEY_ICON_X, WALLET_ABOVE_BOTTOM - halfHeight(), 0.0f);
    addChild(keyIcon);
    scroll.setValue(-CARD_SPACING);
    select(FIRST_SELECTABLE);
}

ContextCareerUnlockables::~ContextCareerUnlockables() = default;

void ContextCareerUnlockables::tickContents(double time, double dt)
{
    // The copy must be taken before moveStrip and the base tick, since buying or switching happens
    // inside them and keepOneEngineColor needs the flags as they were.
    int enabledBefore[ProfileData::UNLOCKABLES];
    std::memcpy(enabledBefore, global->profileManager.current().unlockEnabled, sizeof enabledBefore);
    moveStrip(dt);
    Context::tickContents(time, dt);
    updateArrows();
    scrollAtEdges(dt);
    takeArrowClicks();
    // Buying or switching may have changed the profile in the ticks above.
    keepOneEngineColor(global->profileManager.current().unlockEnabled, enabledBefore);
}

void ContextCareerUnlockables::keepOneEngineColor(int* enabled, const int* enabledBefore)
{
    // Walks ENGINE_COLORS in order; the first colour that is on now but was off in the copy wins.
    // Example: 17 was on and 18 gets switched on; 17 is skipped as it was on before, 18 qualifies,
    // all three are cleared and 18 alone set.
    for (int index : ENGINE_COLORS) {
        if (!enabled[index] || enabledBefore[index])
            continue;
        for (int other : ENGINE_COLORS)
            enabled[other] = 0;
        enabled[index] = 1;
        // Returning after the first match means a lower slot wins when several came on in the same
        // tick; with no new colour the flags are left as they are.
        return;
    }
}

int ContextCareerUnlockables::countBought(const ProfileData& profile)
{
    // Counts the profile's unlocked slots that are non-zero, whether or not they are currently
    // enabled.
    return static_cast<int>(std::count_if(std::begin(profile.unlocked), std::end(profile.unlocked),
                                          [](uint8_t bought) { return bought != 0; }));
}

void ContextCareerUnlockables::renderContents()
{
    Context::renderContents();
    const ProfileData& profile = global->profileManager.current();
    global->fontLarge->print(0.0f, WALLET_ABOVE_BOTTOM - halfHeight(), 0.0f, WHITE,
                             formatThousands(profile.keysHeld.get()), FONT_CENTRE_Y);
    // The UNLOCKED text serves as the format, taking the bought count and then
    // ProfileData::UNLOCKABLES.
    std::string counter = formatString(qel->pLanguage->text(textid::UNLOCKED), countBought(profile),
                                       ProfileData::UNLOCKABLES);
    global->fontMedium->print(0.0f, COUNTER_ABOVE_BOTTOM - halfHeight(), 0.0f, COUNTER_COLOR, counter, CENTRED);
}
