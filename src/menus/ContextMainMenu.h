#pragma once
#include "menus/ContextPlain.h"

class MenuItemButton;

// The hub of the front end and the bottom screen of the stack: the title logo,
// the greeting of the current player and the buttons to the game, the Hall of
// Fame, the options, the credits and out of the program. Closing it, by Quit
// or by Escape answered with "Yes", ends the program.
class ContextMainMenu : public ContextPlain {
public:
    ContextMainMenu();
    ~ContextMainMenu() override;
    void tickContents(double time, double dt) override;
    // The start button's action; nothing here, the game's own main menu opens
    // its mission menu.
    virtual void onStartGame() {}

    static constexpr float LOGO_SCALE = 0.75f;
    static constexpr float LOGO_DROP = 130.0f;

    // Owned as children.
    MenuItemButton* pStartButton = nullptr;
    MenuItemButton* pHighScoresButton = nullptr;
    MenuItemButton* pOptionsButton = nullptr;
    MenuItemButton* pCreditsButton = nullptr;

private:
    MenuItemButton* addButton(int textId, float y);
};
