/*
 * Builds the main menu: a scaled logo near the top, the player panel, four buttons 50 units apart
 * below centre, and Quit in the bottom left. Each tick takes each button's click. Start calls the
 * overridable onStartGame, and the other three push the options, the Hall of Fame or the credits
 * over this screen.
 */
#include "menus/ContextMainMenu.h"
#include "text/TextIds.h"
#include "app/Global.h"
#include "engine/ContextManager.h"
#include "menus/ContextCreditsScreen.h"
#include "menus/ContextHighScores.h"
#include "menus/ContextOptions.h"
#include "menus/PlayerPanel.h"
#include "menus/MenuItemCloseButton.h"
#include "menus/ScreenLayout.h"
#include "menus/TitleLogo.h"

namespace {
}

ContextMainMenu::ContextMainMenu()
{
    bDeleteWhenDone = true;
    bConfirmClose = true;
    pUnderLayer = global->menuBackground;
    auto* logo = new TitleLogo;
    logo->setScale(LOGO_SCALE);
    // The logo's centre hangs LOGO_DROP below the top: with a height of 600, y = 300 - 130 = 170.
    logo->setPosition(0.0f, ScreenLayout::screenHeight() / 2 - LOGO_DROP, 0.0f);
    addChild(logo);
    addChild(new PlayerPanel);
    pStartButton = addButton(textid::STARTGAME, -50.0f);
    pHighScoresButton = addButton(textid::HIGHSCORES, -100.0f);
    pOptionsButton = addButton(textid::OPTIONSDOTS, -150.0f);
    pCreditsButton = addButton(textid::CREDITS, -200.0f);
    addChild(ScreenLayout::makeCloseButton(ScreenLayout::bottomLeft(), ScreenLayout::text(textid::QUIT)));
}

ContextMainMenu::~ContextMainMenu() = default;

MenuItemButton* ContextMainMenu::addButton(int textId, float y)
{
    // No hint text.
    auto* button = new MenuItemButton(0.0f, y, 0.0f, ScreenLayout::text(textId), "");
    addChild(button);
    return button;
}

void ContextMainMenu::tickContents(double time, double dt)
{
    ContextPlain::tickContents(time, dt);
    if (pStartButton->takeClicked())
        onStartGame();
    if (pOptionsButton->takeClicked())
        global->contextManager->addContext(new ContextOptions);
    if (pHighScoresButton->takeClicked())
        global->contextManager->addContext(new ContextHighScores);
    if (pCreditsButton->takeClicked())
        global->contextManager->addContext(new ContextCreditsScreen);
}
