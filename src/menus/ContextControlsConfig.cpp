/*
 * Builds the key-binding screen for one key set. Each control row gets a MenuItemKeyBinding that
 * edits that control's slot in the settings. For the first set only, each weapon row also gets a
 * mouse-button chooser beside it. The back button comes last.
 */
#include "menus/ContextControlsConfig.h"
#include "text/TextIds.h"
#include "app/Global.h"
#include "menus/MenuItemKeyBinding.h"
#include "menus/MenuItemTextChooser.h"
#include "menus/SettingsScreenLayout.h"

namespace {
using Layout = SettingsScreenLayout;
constexpr int ITEM_WIDTH = 192;
// The settings record keeps the controls in this order, two key sets each.
enum { CONTROL_LEFT, CONTROL_RIGHT, CONTROL_UP, CONTROL_DOWN, CONTROL_FIRE, CONTROL_ALTFIRE, CONTROL_MISSILE };
constexpr int KEY_SETS = 2;

struct BindingRow {
    int captionId;
    int control;
    float y;
    // The row's mouse-button assignment in the first key set, or -1.
    int mouseButton;
};
// Rows run from y 150 down to -150 in steps of 50; this order is screen order, not the settings
// order of the controls.
constexpr BindingRow ROWS[] = {
    {518, CONTROL_UP,      150.0f,  -1}, // CONTROLSUP
    {519, CONTROL_DOWN,    100.0f,  -1}, // CONTROLSDOWN
    {520, CONTROL_LEFT,    50.0f,   -1}, // CONTROLSLEFT
    {521, CONTROL_RIGHT,   0.0f,    -1}, // CONTROLSRIGHT
    {522, CONTROL_FIRE,    -50.0f,  0},  // CONTROLSFIRE
    {523, CONTROL_ALTFIRE, -100.0f, 1},  // CONTROLSALTFIRE
    {524, CONTROL_MISSILE, -150.0f, 2},  // CONTROLSMISSILE
};
}

ContextControlsConfig::ContextControlsConfig(int keySet)
{
    Layout::prepareScreen(*this);
    Settings& s = global->settings;
    Layout::addTitle(*this, keySet == 0 ? textid::CONTROLS0 : textid::CONTROLS2);
    std::string hint = Layout::text(textid::CONTROLSHINT);
    for (const BindingRow& row : ROWS) {
        auto* item = new MenuItemKeyBinding(0.0f, row.y, 0.0f, Layout::text(row.captionId), hint,
                                            &s.keyBindings[row.control * KEY_SETS + keySet]);
        item->setWidth(ITEM_WIDTH);
        addChild(item);
    }
    if (keySet == 0)
        for (const BindingRow& row : ROWS)
            if (row.mouseButton >= 0) {
                // The chooser sits at x 192 beside its row, has an empty caption, and writes the
                // row's entry of mouseButtons.
                auto* chooser = new MenuItemTextChooser(192.0f, row.y, 0.0f, "",
                                                        Layout::text(textid::CONTROLSMOUSEBUTTONSHINT),
                                                        &s.mouseButtons[row.mouseButton], 0, 2,
                                                        textid::ENUMCONTROLSMOUSEBUTTON0);
                chooser->setWidth(ITEM_WIDTH);
                addChild(chooser);
            }
    Layout::addCloseButton(*this, Layout::TEXT_BACK);
}

ContextControlsConfig::~ContextControlsConfig() = default;
