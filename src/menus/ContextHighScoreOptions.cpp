/*
 * Offers one reset button, guarded by a confirmation text, and OK centred at the bottom. When a
 * reset click is taken, a beep plays and the settings reset the high-score table. The profile
 * manager's new-entry slot is cleared, so the Hall of Fame beneath no longer highlights a row.
 */
#include "menus/ContextHighScoreOptions.h"
#include "text/TextIds.h"
#include "app/Global.h"
#include "menus/MenuItemButton.h"
#include "menus/MenuItemCloseButton.h"
#include "menus/ScreenLayout.h"
#include "render/TextLabel.h"
#include "render/Sound.h"

namespace {
}

ContextHighScoreOptions::ContextHighScoreOptions()
{
    bDeleteWhenDone = true;
    pUnderLayer = global->menuBackground;
    addChild(ScreenLayout::makeTitle(ScreenLayout::text(textid::HIGHSCOREOPTIONS)));
    addChild(ScreenLayout::makeCloseButton({0.0f, ScreenLayout::bottomLeft().y, 0.0f}, ScreenLayout::text(textid::OK)));
    pResetButton = new MenuItemButton(0.0f, 0.0f, 0.0f, ScreenLayout::text(textid::RESETSCORES),
                                      ScreenLayout::text(textid::RESETSCORESHINT));
    pResetButton->confirmText = ScreenLayout::text(textid::CONFIRM);
    addChild(pResetButton);
}

ContextHighScoreOptions::~ContextHighScoreOptions() = default;

void ContextHighScoreOptions::tickContents(double time, double dt)
{
    ContextPlain::tickContents(time, dt);
    if (!pResetButton->takeClicked())
        return;
    ScreenLayout::sound("messageBeep")->play();
    global->settings.resetHighScores();
    global->profileManager.newHighScoreSlot = -1;
}
