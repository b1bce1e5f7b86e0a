#pragma once
#include "menus/ContextMainMenu.h"

// The game's main menu: the front end's own, whose start button leads into
// the game.
class GameMainMenu : public ContextMainMenu {
public:
    GameMainMenu();
    ~GameMainMenu() override;
    void onStartGame() override;
};
