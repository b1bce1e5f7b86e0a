#include "game/GameMainMenu.h"

GameMainMenu::GameMainMenu() = default;

GameMainMenu::~GameMainMenu() = default;

// The mission menu opens here once the game has one.
void GameMainMenu::onStartGame() {}
