#pragma once
#include "app/Global.h"
#include "menus/MenuFrontEndScreens.h"
#include <memory>

// The game's application-wide object.
class GameGlobal : public Global {
public:
    GameGlobal() { pFrontEndScreens = std::make_unique<MenuFrontEndScreens>(); }
    ~GameGlobal() override = default;
    void onPostLoad() override {}
};
