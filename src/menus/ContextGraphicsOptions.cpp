/*
 * Builds the graphics page. The detail chooser sits a quarter of the width left of centre with its
 * caption above. A titled panel a quarter right holds the video-mode and frame-rate choosers and
 * four toggles taken from a table. Every control points into the global settings; onExit applies
 * them in one call only when the screen finishes.
 */
#include "menus/ContextGraphicsOptions.h"
#include "text/TextIds.h"
#include "app/Global.h"
#include "engine/Qel.h"
#include "menus/MenuItemTextChooser.h"
#include "menus/MenuItemToggle.h"
#include "menus/SettingsScreenLayout.h"
#include "menus/TitledPanel.h"
#include "render/QelGraphics.h"

namespace {
using Layout = SettingsScreenLayout;
constexpr float PANEL_SIZE = 384.0f;

// The display toggles in screen order; each hint follows its caption.
struct ToggleRow {
    int captionId;
    uint8_t SettingsRecord::*field;
    float y;
};
// Rows 50 units apart, from y = 10 down to -140, below the two choosers at 110 and 60.
constexpr ToggleRow TOGGLES[] = {
    {496, &SettingsRecord::bFullScreen,     10.0f},  // FULLSCREEN
    {498, &SettingsRecord::bUseVSync,       -40.0f}, // VSYNC
    {502, &SettingsRecord::bBilinearFilter, -90.0f}, // BILINEARFILTER
    {504, &SettingsRecord::bShowFps,        -140.0f}, // SHOWFPS
};
}

ContextGraphicsOptions::ContextGraphicsOptions()
{
    Layout::prepareScreen(*this);
    Settings& s = global->settings;
    // For example, a logical width of 800 puts the columns at x = -200 and 200.
    float quarter = static_cast<float>(qel->pQelGraphics->logicalWidth / 4);
    float left = -quarter;
    float right = quarter;
    Layout::addTitle(*this, textid::GRAPHICS);
    auto* detail = new MenuItemTextChooser(left, 0.0f, 0.0f, Layout::text(textid::DETAIL), Layout::text(textid::DETAIL + 1),
                                           &s.detailLevel, 0, 1, textid::ENUMDETAIL0);
    detail->captionLocation = MenuItem::CAPTION_ABOVE;
    addChild(detail);
    addChild(new TitledPanel(right, 0.0f, 0.0f, Layout::text(textid::ADVANCEDOPTIONS), PANEL_SIZE, PANEL_SIZE, false));
    // 320x240 only while debugging.
    int lowestMode = qel->bDebugLocked ? 1 : 0;
    auto* mode = new MenuItemTextChooser(right + 80.0f, 110.0f, 0.0f, Layout::text(textid::VIDEOMODE),
                                         Layout::text(textid::VIDEOMODE + 1), &s.videoMode, lowestMode, 4,
                                         textid::ENUMVIDEOMODES0);
    mode->setWidth(160);
    addChild(mode);
    auto* fps = new MenuItemChooser(right + 80.0f, 60.0f, 0.0f, Layout::text(textid::MAXIMUMFPS),
                                    Layout::text(textid::MAXIMUMFPS + 1), &s.maxFps, 25, 125, 5);
    fps->setWidth(160);
    addChild(fps);
    // Toggles stand 25 units right of the panel's centre line, the choosers 80.
    for (const ToggleRow& row : TOGGLES)
        addChild(new MenuItemToggle(right + 25.0f, row.y, 0.0f, Layout::text(row.captionId),
                                    Layout::text(row.captionId + 1), Layout::flag(s.*row.field)));
    Layout::addCloseButton(*this, Layout::TEXT_BACK);
}

ContextGraphicsOptions::~ContextGraphicsOptions() = default;

void ContextGraphicsOptions::onExit(bool bFinished)
{
    if (bFinished)
        global->applySettings();
}
