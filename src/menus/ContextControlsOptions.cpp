/*
 * Builds the controls options screen: a sensitivity chooser bound to the settings, two disabled
 * rows that show the fixed escape key and the emergency combination, and a button that opens the
 * first key set's bindings. tickContents polls the key-set buttons every tick, and onExit applies
 * the settings.
 */
#include "menus/ContextControlsOptions.h"
#include "text/TextIds.h"
#include "app/Global.h"
#include "engine/KeyCode.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "menus/ContextControlsConfig.h"
#include "menus/MenuItemButton.h"
#include "menus/MenuItemTextChooser.h"
#include "menus/SettingsScreenLayout.h"
#include "render/FontText.h"
#include "render/TextLabel.h"

namespace {
using Layout = SettingsScreenLayout;
constexpr int ITEM_WIDTH = 192;

// A row that cannot be changed: a disabled item with the fixed key's name on it.
void addFixedRow(Context& screen, int captionId, const std::string& keyText, float y)
{
    auto* item = new MenuItem(0.0f, y, 0.0f, Layout::text(captionId), "");
    item->bDisabled = true;
    // The hint uses the text id right after the caption, the same pairing the sensitivity item
    // makes with SENSITIVITY + 1.
    item->disabledHint = Layout::text(captionId + 1);
    item->setWidth(ITEM_WIDTH);
    screen.addChild(item);
    // The label sits at the item's position, centred and in the disabled colour, so it reads as
    // the item's fixed value.
    auto* label = new TextLabel(0.0f, y, 0.0f, keyText, global->fontMedium, MenuItem::COLOR_DISABLED);
    label->alignment = FONT_CENTRE_X | FONT_CENTRE_Y;
    label->bShadow = false;
    screen.addChild(label);
}
}

ContextControlsOptions::ContextControlsOptions()
{
    Layout::prepareScreen(*this);
    Layout::addTitle(*this, textid::CONTROLS);
    auto* sensitivity = new MenuItemTextChooser(0.0f, 150.0f, 0.0f, Layout::text(textid::SENSITIVITY),
                                                Layout::text(textid::SENSITIVITY + 1), &global->settings.sensitivity, 0, 4,
                                                textid::ENUMSENSITIVITY0);
    sensitivity->setWidth(ITEM_WIDTH);
    addChild(sensitivity);
    // The in-game menu key shows the input system's own name for escape.
    addFixedRow(*this, textid::CONTROLSINGAMEMENU, qel->pQelInput->keyNames[DIK_ESCAPE], 25.0f);
    addFixedRow(*this, textid::CONTROLSEMERGENCY, Layout::text(textid::CONTROLSEMERGENCYCOMBO), -25.0f);
    pKeySet0Button = new MenuItemButton(0.0f, -100.0f, 0.0f, Layout::text(textid::CONTROLS0DOTS), "");
    addChild(pKeySet0Button);
    Layout::addCloseButton(*this, Layout::TEXT_BACK);
}

ContextControlsOptions::~ContextControlsOptions() = default;

void ContextControlsOptions::tickContents(double time, double dt)
{
    ContextPlain::tickContents(time, dt);
    if (pKeySet0Button->takeClicked())
        Layout::openScreen(new ContextControlsConfig(0));
    // The second button may be null, so it is checked before polling.
    if (pKeySet1Button && pKeySet1Button->takeClicked())
        Layout::openScreen(new ContextControlsConfig(1));
}

void ContextControlsOptions::onExit(bool bFinished)
{
    if (bFinished)
        global->applySettings();
}
