/*
 * Serves as the game's main menu, whose start action pushes the mission menu onto the global
 * context stack.
 */
#include "game/GameMainMenu.h"
#include "app/Global.h"
#include "effects/ContextMissionMenu.h"
#include "engine/ContextManager.h"

GameMainMenu::GameMainMenu() = default;

GameMainMenu::~GameMainMenu() = default;

void GameMainMenu::onStartGame() { global->contextManager->addContext(new ContextMissionMenu); }
