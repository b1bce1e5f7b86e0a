/*
 * Shows the players dialog over the screen beneath it. The constructor plays a sound, adds the
 * panel and puts Add, Delete and Done in one row. Each tick sets which buttons are enabled from
 * the profile count, handles Add (by opening the name entry) or Delete of the current profile, and
 * makes the clicked row current. Rendering draws the screen beneath, then the children, then one
 * row per profile with a check mark on the current one.
 */
#include "menus/ContextPlayers.h"
#include "text/TextIds.h"
#include "app/Global.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "menus/ContextEnterName.h"
#include "menus/MenuItem.h"
#include "menus/MenuItemButton.h"
#include "menus/MenuItemCloseButton.h"
#include "menus/ScreenLayout.h"
#include "menus/TitledPanel.h"
#include "render/FontQuad.h"
#include "render/Sound.h"
#include <cstring>

namespace {
constexpr float PANEL_WIDTH = 640.0f;
constexpr float PANEL_HEIGHT = 384.0f;
// The buttons sit at x = -160, 0 and 160 on this row, below the lowest profile row at -90.
constexpr float BUTTON_ROW = -128.0f;
constexpr float BUTTON_STEP = 160.0f;
constexpr int BUTTON_WIDTH = 160;
constexpr float NAME_X = -150.0f;
constexpr float MARK_X = -160.0f;
constexpr int ALIGN_NAME = 0x112;
constexpr int ALIGN_MARK = 0x14;
constexpr UColor WHITE = 0xFFFFFFFFu;
}

ContextPlayers::ContextPlayers()
{
    bDeleteWhenDone = true;
    ScreenLayout::sound("pop")->play();
    addChild(new TitledPanel(0.0f, 0.0f, 0.0f, ScreenLayout::text(textid::PLAYERS), PANEL_WIDTH, PANEL_HEIGHT, true));
    pAddButton = addButton(-BUTTON_STEP, ScreenLayout::text(textid::ADDPLAYER));
    pDeleteButton = addButton(0.0f, ScreenLayout::text(textid::DELETEPLAYER));
    // Only Delete gets a confirmation text; Add and Done act at once.
    pDeleteButton->confirmText = ScreenLayout::text(textid::CONFIRM);
    addChild(ScreenLayout::makeCloseButton({BUTTON_STEP, BUTTON_ROW, 0.0f}, ScreenLayout::text(textid::DONE)));
}

ContextPlayers::~ContextPlayers() = default;

MenuItemButton* ContextPlayers::addButton(float x, const std::string& caption)
{
    auto* button = new MenuItemButton(x, BUTTON_ROW, 0.0f, caption, "");
    button->setWidth(BUTTON_WIDTH);
    addChild(button);
    return button;
}

// Row 0 spans (120, 150] and row 7 spans (-90, -60].
float ContextPlayers::rowY(int i) { return ROW_TOP - ROW_STEP * static_cast<float>(i); }

std::string ContextPlayers::profileName(int i)
{
    const ProfileData& profile = global->profileManager.profiles[i];
    // The name is read up to its terminator or to the end of the array, whichever comes first.
    return {profile.profileName, strnlen(profile.profileName, sizeof profile.profileName)};
}

void ContextPlayers::tickContents(double time, double dt)
{
    ProfileManager& profiles = global->profileManager;
    int count = profiles.countProfiles();
    // Setting the states before the children tick means the buttons act on the current count. A
    // count of 8 blocks Add, and a count of 1 blocks Delete, so one profile always remains.
    pAddButton->bDisabled = count >= MAX_LISTED;
    pDeleteButton->bDisabled = count <= 1;
    ContextPlain::tickContents(time, dt);
    // Because of the else, at most one of Add and Delete acts in a tick.
    if (pAddButton->takeClicked())
        global->contextManager->addContext(new ContextEnterName(true));
    else if (pDeleteButton->takeClicked())
        profiles.deleteProfile(profiles.currentProfile);
    // Any press, even one on a button, is checked against the rows. A press outside them changes
    // nothing.
    if (qel->pQelInput->isMouseButtonPressed())
        selectClickedRow();
}

void ContextPlayers::selectClickedRow()
{
    ProfileManager& profiles = global->profileManager;
    const Vector3& mouse = mousePosition;
    if (mouse.x < -ROW_HALF_WIDTH || mouse.x >= ROW_HALF_WIDTH)
        return;
    // The first row whose y range holds the pointer becomes current. Rows exist only for the
    // counted profiles.
    for (int i = 0; i < profiles.countProfiles(); ++i) {
        if (mouse.y > rowY(i) && mouse.y <= rowY(i) + ROW_STEP) {
            profiles.currentProfile = i;
            profiles.onCurrentProfileChanged();
            return;
        }
    }
}

void ContextPlayers::renderContents()
{
    ScreenLayout::renderScreenBeneath(*this);
    ContextPlain::renderContents();
    ProfileManager& profiles = global->profileManager;
    FontQuad& font = *global->fontMedium;
    for (int i = 0; i < profiles.countProfiles(); ++i) {
        // The text is centred vertically in its row, so row 0 is drawn at y = 135.
        float y = rowY(i) + ROW_STEP / 2;
        bool bCurrent = i == profiles.currentProfile;
        // The current profile's name is white, and the others use the normal menu colour.
        font.print(NAME_X, y, 0.0f, bCurrent ? WHITE : MenuItem::COLOR_NORMAL, profileName(i), ALIGN_NAME);
        if (bCurrent)
            font.print(MARK_X, y, 0.0f, WHITE, std::string(1, MenuItem::SYMBOL_CHECK), ALIGN_MARK);
    }
}
