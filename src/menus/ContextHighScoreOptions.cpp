#include "menus/ContextHighScoreOptions.h"
#include "app/Global.h"
#include "menus/MenuItemButton.h"
#include "menus/MenuItemCloseButton.h"
#include "menus/ScreenLayout.h"
#include "render/TextLabel.h"
#include "render/Sound.h"

namespace {
enum { TEXT_CONFIRM = 440, TEXT_OK = 443, TEXT_HIGHSCOREOPTIONS = 606, TEXT_RESETSCORES = 619,
       TEXT_RESETSCORESHINT = 620 };
}

ContextHighScoreOptions::ContextHighScoreOptions()
{
    bDeleteWhenDone = true;
    pUnderLayer = global->menuBackground;
    addChild(ScreenLayout::makeTitle(ScreenLayout::text(TEXT_HIGHSCOREOPTIONS)));
    addChild(ScreenLayout::makeCloseButton({0.0f, ScreenLayout::bottomLeft().y, 0.0f}, ScreenLayout::text(TEXT_OK)));
    pResetButton = new MenuItemButton(0.0f, 0.0f, 0.0f, ScreenLayout::text(TEXT_RESETSCORES),
                                      ScreenLayout::text(TEXT_RESETSCORESHINT));
    pResetButton->confirmText = ScreenLayout::text(TEXT_CONFIRM);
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
