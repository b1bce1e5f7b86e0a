/*
 * Builds the sound options screen. Its quality chooser, two volume sliders and music toggle write
 * straight into the global settings. The settings are applied as a whole only when the screen
 * finishes.
 */
#include "menus/ContextSoundOptions.h"
#include "text/TextIds.h"
#include "app/Global.h"
#include "menus/MenuItemSlider.h"
#include "menus/MenuItemTextChooser.h"
#include "menus/MenuItemToggle.h"
#include "menus/SettingsScreenLayout.h"

namespace {
using Layout = SettingsScreenLayout;
// Both volume sliders run from 0 to 24.
constexpr int VOLUME_STEPS = 24;
}

ContextSoundOptions::ContextSoundOptions()
{
    Layout::prepareScreen(*this);
    Settings& s = global->settings;
    Layout::addTitle(*this, textid::SOUND);
    addChild(new MenuItemTextChooser(64.0f, 100.0f, 0.0f, Layout::text(textid::SOUNDQUALITY),
                                     Layout::text(textid::SOUNDQUALITY + 1), &s.audioQuality, 0, 2,
                                     textid::ENUMSOUNDQUALITY0));
    addChild(new MenuItemSlider(64.0f, 50.0f, 0.0f, Layout::text(textid::SOUNDVOLUME), "", &s.soundVolume, 0,
                                VOLUME_STEPS));
    addChild(new MenuItemSlider(64.0f, 0.0f, 0.0f, Layout::text(textid::MUSICVOLUME), "", &s.musicVolume, 0,
                                VOLUME_STEPS));
    addChild(new MenuItemToggle(-39.0f, -50.0f, 0.0f, Layout::text(textid::INGAMEMUSIC),
                                Layout::text(textid::INGAMEMUSIC + 1), Layout::flag(s.bInGameMusic)));
    Layout::addCloseButton(*this, Layout::TEXT_BACK);
}

ContextSoundOptions::~ContextSoundOptions() = default;

void ContextSoundOptions::onExit(bool bFinished)
{
    // Closing the screen for good applies everything at once, including the quality change.
    if (bFinished)
        global->applySettings();
}
