#include "game/GameGlobal.h"
#include "engine/ContextManager.h"
#include "game/GameMainMenu.h"
#include "menus/MenuFrontEndScreens.h"
#include "net/ContextNetManager.h"
#include "platform/LaunchOptions.h"
#include <memory>

GameGlobal::GameGlobal() { pFrontEndScreens = std::make_unique<MenuFrontEndScreens>(); }

GameGlobal::~GameGlobal() { delete netManager; }

// Started with "--playback", the program replays the recorded session over
// the main menu, which returns once the player leaves the playback's screen.
void GameGlobal::onPostLoad()
{
    contextManager->addContext(new GameMainMenu);
    if (LaunchOptions::current().hasSwitch("--playback"))
        contextManager->addContext(new ContextNetManager(NetHost::GAME_PLAYBACK, false, false, sessionRoles));
}
