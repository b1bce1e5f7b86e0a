/*
 * Lays out the options menu as a column of buttons at fixed heights, plus a language button only
 * in multi-language mode. Each tick checks the buttons and opens the matching settings screen
 * through the layout helper. The language button clears the default language and shows a
 * one-button notice.
 */
#include "menus/ContextOptions.h"
#include "text/TextIds.h"
#include "app/Global.h"
#include "engine/Qel.h"
#include "menus/ContextControlsOptions.h"
#include "menus/ContextGameplayOptions.h"
#include "menus/ContextGraphicsOptions.h"
#include "menus/ContextMessageBox.h"
#include "menus/ContextSoundOptions.h"
#include "menus/MenuItemButton.h"
#include "menus/SettingsScreenLayout.h"

namespace {
using Layout = SettingsScreenLayout;

void open(Context* screen) { Layout::openScreen(screen); }
}

ContextOptions::ContextOptions()
{
    Layout::prepareScreen(*this);
    Layout::addTitle(*this, textid::OPTIONS);
    pGameplayButton = addButton(textid::GAMEPLAY, 100.0f);
    pControlsButton = addButton(textid::CONTROLS, 50.0f);
    pGraphicsButton = addButton(textid::GRAPHICS, 0.0f);
    pSoundButton = addButton(textid::SOUND, -50.0f);
    // Otherwise pLanguageButton stays null, and tickContents checks for that.
    if (qel->bMultilanguage)
        pLanguageButton = addButton(textid::CHANGELANGUAGE, -150.0f);
    Layout::addCloseButton(*this, Layout::TEXT_BACK);
}

ContextOptions::~ContextOptions() = default;

MenuItemButton* ContextOptions::addButton(int textId, float y)
{
    auto* button = new MenuItemButton(0.0f, y, 0.0f, Layout::text(textId), "");
    addChild(button);
    return button;
}

void ContextOptions::tickContents(double time, double dt)
{
    ContextPlain::tickContents(time, dt);
    if (pGameplayButton->takeClicked())
        open(new ContextGameplayOptions);
    if (pControlsButton->takeClicked())
        open(new ContextControlsOptions);
    if (pGraphicsButton->takeClicked())
        open(new ContextGraphicsOptions);
    if (pSoundButton->takeClicked())
        open(new ContextSoundOptions);
    if (pLanguageButton && pLanguageButton->takeClicked())
        resetLanguageChoice();
}

// The language in use stays; the setting reaches the configuration file when
// the program ends, and the next start asks again.
void ContextOptions::resetLanguageChoice()
{
    qel->defaultLanguage = -1;
    // The notice has only an OK button and a null pAnswer, so it informs and reports nothing back.
    open(ContextMessageBox::create(Layout::text(textid::CHANGELANGUAGE), Layout::text(textid::CHANGELANGUAGETEXT),
                                   Layout::text(Layout::TEXT_OK), "", nullptr));
}
