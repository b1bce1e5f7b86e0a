/*
 * A career card for one unlockable item. Each tick it derives the item's state from the current
 * profile: bought, affordable or unaffordable. It also buys the item when the Unlock button
 * reports a click. onStateChange rebuilds the card's children for the state: name and hint always,
 * a key price unless bought, and an Unlock button or an Off/On chooser.
 */
#include "effects/UnlockablePanel.h"
#include "app/Global.h"
#include "app/ProfileData.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "engine/Utilities.h"
#include "menus/MenuItemButton.h"
#include "menus/MenuItemTextChooser.h"
#include "render/FontText.h"
#include "render/Sound.h"
#include "render/TextLabel.h"
#include "text/Language.h"
#include "text/TextIds.h"

namespace {
constexpr int FRAME_INDEX = 1;
constexpr UColor WHITE = 0xFFFFFFFFu;
constexpr float NAME_ABOVE = 150.0f;
constexpr float PRICE_BELOW = 100.0f;
constexpr float WIDGET_BELOW = 130.0f;
constexpr int WIDGET_WIDTH = 200;
// Centred both ways.
constexpr int NAME_ALIGNMENT = 0x15;
// Font symbol 15 (a key), a space and the price.
constexpr const char* PRICE_FORMAT = "\x0F %d";

// Each call fetches the profile that is current now, so a profile switch is seen on the next use.
ProfileData& profile() { return global->profileManager.current(); }
}

UnlockablePanel::UnlockablePanel(float x, float y, float z, const std::string& name, const std::string& hint,
                                 int unlockableIndex, int cost)
    : CareerCard(FRAME_INDEX, WIDTH, HEIGHT, x, y, z), itemName(name), itemHint(hint),
      unlockableIndex(unlockableIndex), cost(cost)
{
}

UnlockablePanel::~UnlockablePanel() = default;

int UnlockablePanel::stateFor(const ProfileData& p) const
{
    // A bought item stays bought whatever the wallet holds.
    if (p.unlocked[unlockableIndex])
        return STATE_BOUGHT;
    // Holding exactly the cost counts as affordable; with a cost of 10, a wallet of 10 shows the
    // button.
    return p.keysHeld.get() >= cost ? STATE_AFFORDABLE : STATE_UNAFFORDABLE;
}

void UnlockablePanel::tick(double time, double dt)
{
    // The state is recomputed every tick before the children tick, so the card tracks changes made
    // elsewhere.
    setState(stateFor(profile()));
    QelBase::tick(time, dt);
    // The button exists only in the affordable state. A click is consumed once, so one click buys
    // once.
    if (!unlockButton || !unlockButton->takeClicked())
        return;
    ProfileData& p = profile();
    // This pays, marks the item unlocked and switches it on. The next tick's stateFor then yields
    // STATE_BOUGHT, which swaps the button for the chooser.
    p.keysHeld.add(-cost);
    p.unlocked[unlockableIndex] = 1;
    p.unlockEnabled[unlockableIndex] = 1;
    static_cast<Sound*>(qel->pResourceManager->find("keyCollect", true))->play();
}

void UnlockablePanel::onStateChange()
{
    // Rebuilding drops every child, including the old button. The pointer is cleared right after
    // so tick never reaches a deleted button.
    local_deleteChildren();
    unlockButton = nullptr;
    const float x = position.x;
    const float y = position.y;
    const float z = position.z;

    auto* name = new TextLabel(x, y + NAME_ABOVE, z, itemName, global->fontMedium, TEXT_COLOR);
    name->alignment = NAME_ALIGNMENT;
    addChild(name);
    addText(x, y, z, itemHint, global->fontSmall, FONT_CENTRE_X | FONT_CENTRE_Y);
    // The price shows in the unaffordable and affordable states.
    if (state != STATE_BOUGHT) {
        auto* price = new TextLabel(x, y - PRICE_BELOW, z, formatString(PRICE_FORMAT, cost), global->fontMedium, WHITE);
        price->alignment = FONT_CENTRE_X | FONT_BOTTOM;
        addChild(price);
    }
    if (state == STATE_AFFORDABLE) {
        unlockButton = new MenuItemButton(x, y - WIDGET_BELOW, z, qel->pLanguage->text(textid::UNLOCK), "");
        unlockButton->setWidth(WIDGET_WIDTH);
        addChild(unlockButton);
    } else if (state == STATE_BOUGHT) {
        // The chooser edits the profile's enabled flag through its address, with values 0 to 1 and
        // labels starting at the Off text.
        auto* chooser = new MenuItemTextChooser(x, y - WIDGET_BELOW, z, "", "",
                                                &profile().unlockEnabled[unlockableIndex], 0, 1, textid::OFF);
        chooser->setWidth(WIDGET_WIDTH);
        addChild(chooser);
    }
}
