/*
 * Checks that start-up with the game's global object stacks the game's main menu first, followed
 * by the intro, splash and auto-configure screens, with the menu background beneath the main menu.
 */
#include "app/Global.h"
#include "engine/ContextManager.h"
#include "game/GameGlobal.h"
#include "game/GameMainMenu.h"
#include "menus/ContextIntro.h"
#include "menus/ContextSplash.h"
#include "render/ContextAutoConfigure.h"
#include "support/FrontEndFixture.h"
#include <gtest/gtest.h>

// Start-up with the game's own global object.
class GameMainMenuTest : public FrontEndFixture {
protected:
    Global* makeGlobal() override { return new GameGlobal; }
};

TEST_F(GameMainMenuTest, StartUpPutsTheGamesMainMenuBeneathTheFirstScreens)
{
    for (const char* name : {"gui-game-button", "gui-game-editbox"})
        addFrameTexture(name);
    global->initPostLoader();
    // The stack is walked along nextSibling; the ASSERT on the first link stops the test before a
    // null chain is followed.
    BasicLink* c = stack().firstChild;
    ASSERT_NE(dynamic_cast<GameMainMenu*>(c), nullptr);
    EXPECT_NE(dynamic_cast<ContextIntro*>(c = c->nextSibling), nullptr);
    EXPECT_NE(dynamic_cast<ContextSplash*>(c = c->nextSibling), nullptr);
    EXPECT_NE(dynamic_cast<ContextAutoConfigure*>(c->nextSibling), nullptr);
    EXPECT_EQ(static_cast<GameMainMenu*>(stack().firstChild)->pUnderLayer, global->menuBackground);
}
