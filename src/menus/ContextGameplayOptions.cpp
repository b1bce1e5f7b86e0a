/*
 * Builds the gameplay options page from a table. Each row gives one toggle, captioned by the row's
 * text id, hinted by the next id and bound through a member pointer to a byte of the global
 * settings.
 */
#include "menus/ContextGameplayOptions.h"
#include "text/TextIds.h"
#include "app/Global.h"
#include "menus/MenuItemToggle.h"
#include "menus/SettingsScreenLayout.h"

namespace {
using Layout = SettingsScreenLayout;

struct ToggleRow {
    int captionId;
    uint8_t SettingsRecord::*field;
    float y;
};
// The hint of each caption id is that id plus one; the rows step down 50 units from y = 75.
constexpr ToggleRow TOGGLES[] = {
    {477, &SettingsRecord::bShowHints,         75.0f},  // TUTORIAL
    {479, &SettingsRecord::bAllowWingman,      25.0f},  // ALLOWWINGMAN
    {481, &SettingsRecord::bSatelliteAutoFire, -25.0f}, // SATELLITEAUTOFIRE
};
}

ContextGameplayOptions::ContextGameplayOptions()
{
    Layout::prepareScreen(*this);
    Layout::addTitle(*this, textid::GAMEPLAY);
    for (const ToggleRow& row : TOGGLES)
        addChild(new MenuItemToggle(0.0f, row.y, 0.0f, Layout::text(row.captionId), Layout::text(row.captionId + 1),
                                    Layout::flag(global->settings.*row.field)));
    Layout::addCloseButton(*this, Layout::TEXT_BACK);
}

ContextGameplayOptions::~ContextGameplayOptions() = default;
