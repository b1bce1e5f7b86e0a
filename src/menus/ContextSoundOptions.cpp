#include "menus/ContextSoundOptions.h"
#include "app/Global.h"
#include "menus/MenuItemSlider.h"
#include "menus/MenuItemTextChooser.h"
#include "menus/MenuItemToggle.h"
#include "menus/SettingsScreenLayout.h"

namespace {
using Layout = SettingsScreenLayout;
enum {
    TEXT_SOUND = 506,
    TEXT_SOUNDQUALITY = 507,
    TEXT_ENUMSOUNDQUALITY0 = 509,
    TEXT_SOUNDVOLUME = 512,
    TEXT_MUSICVOLUME = 513,
    TEXT_INGAMEMUSIC = 514,
};
constexpr int VOLUME_STEPS = 24;
}

ContextSoundOptions::ContextSoundOptions()
{
    Layout::prepareScreen(*this);
    Settings& s = global->settings;
    Layout::addTitle(*this, TEXT_SOUND);
    addChild(new MenuItemTextChooser(64.0f, 100.0f, 0.0f, Layout::text(TEXT_SOUNDQUALITY),
                                     Layout::text(TEXT_SOUNDQUALITY + 1), &s.audioQuality, 0, 2,
                                     TEXT_ENUMSOUNDQUALITY0));
    addChild(new MenuItemSlider(64.0f, 50.0f, 0.0f, Layout::text(TEXT_SOUNDVOLUME), "", &s.soundVolume, 0,
                                VOLUME_STEPS));
    addChild(new MenuItemSlider(64.0f, 0.0f, 0.0f, Layout::text(TEXT_MUSICVOLUME), "", &s.musicVolume, 0,
                                VOLUME_STEPS));
    addChild(new MenuItemToggle(-39.0f, -50.0f, 0.0f, Layout::text(TEXT_INGAMEMUSIC),
                                Layout::text(TEXT_INGAMEMUSIC + 1), Layout::flag(s.bInGameMusic)));
    Layout::addCloseButton(*this, Layout::TEXT_BACK);
}

ContextSoundOptions::~ContextSoundOptions() = default;

void ContextSoundOptions::onExit(bool bFinished)
{
    if (bFinished)
        global->applySettings();
}
