#pragma once
#include "app/Global.h"
#include "game/GameSessionRoles.h"

// The game's application-wide object.
class GameGlobal : public Global {
public:
    // Start-up gets the menus' own front-end screens.
    GameGlobal();
    // A session manager still running goes first, with its roles.
    ~GameGlobal() override;
    // Puts the game's main menu on the context stack, beneath the first screens.
    void onPostLoad() override;

    // What the session managers that the menus start make their roles with.
    GameSessionRoles sessionRoles;
};
