#include "game/GameGlobal.h"
#include "engine/ContextManager.h"
#include "game/GameMainMenu.h"
#include "menus/MenuFrontEndScreens.h"
#include "net/ContextNetManager.h"
#include <memory>

GameGlobal::GameGlobal() { pFrontEndScreens = std::make_unique<MenuFrontEndScreens>(); }

GameGlobal::~GameGlobal() { delete netManager; }

void GameGlobal::onPostLoad() { contextManager->addContext(new GameMainMenu); }
