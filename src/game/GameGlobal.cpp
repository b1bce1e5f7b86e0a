#include "game/GameGlobal.h"
#include "menus/MenuFrontEndScreens.h"
#include "net/ContextNetManager.h"
#include <memory>

GameGlobal::GameGlobal() { pFrontEndScreens = std::make_unique<MenuFrontEndScreens>(); }

GameGlobal::~GameGlobal() { delete netManager; }
