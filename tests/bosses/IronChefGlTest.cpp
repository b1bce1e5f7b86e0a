#include "app/Catalogue.h"
#include "app/Global.h"
#include "app/Loader.h"
#include "bosses/BossIronChefWithArms.h"
#include "effects/ContextMissionMenu.h"
#include "engine/ContextManager.h"
#include "engine/KeyCode.h"
#include "engine/NetRole.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ServerScope.h"
#include "game/GameController.h"
#include "game/GameGlobal.h"
#include "game/GameMainMenu.h"
#include "game/MyRootObject.h"
#include "game/RoleSession.h"
#include "game/ServerRole.h"
#include "menus/MenuItemButton.h"
#include "net/ContextNetManager.h"
#include "net/QelNetwork.h"
#include "render/QelGraphics.h"
#include "support/GeneratedArchive.h"
#include "support/MissionGlFixture.h"
#include "support/NullEngine.h"
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

// The iron chef and a formation of the last planets in a new user's mission
// on the OpenGL device of the offscreen driver. Set KRT_KEEP_SCREENSHOTS to a
// folder to keep the pictures.
using IronChefGlTest = MissionGlFixture;

// The chef swoops into the upper half with its arms full of food.
TEST_F(IronChefGlTest, TheChefShowsInTheUpperHalfWithItsArms)
{
    startFirstMission();
    if (HasFatalFailure())
        return;
    GameController* gc = root->gameController;
    onServer([&] { gc->gotoState(GameController::STATE_CHAPTER, 1.0e9); });
    std::vector<uint32_t> before = picture();
    BossIronChefWithArms* chef = nullptr;
    onServer([&] {
        chef = new BossIronChefWithArms;
        server->get().registerObject(chef, 0);
        chef->rpc_local_construct();
        chef->rpc_netPostReplicate();
        chef->rpc_local_onLoaded();
        gc->enemyLayer->rpc_local_addChild(chef);
    });
    ASSERT_TRUE(runUntil([&] { return chef->state == BossIronChefWithArms::STATE_RIGHT_BACK; }, 64 * 10));
    for (int i = 0; i < 20; ++i)
        frame();
    std::vector<uint32_t> after = picture();
    keepScreenshot("ironchef.bmp");
    EXPECT_GT(changedPixels(before, after, 0, width, 0, height * 2 / 3), width * height / 20) << "the chef and its arms";
}

// The rolling ball's rings gather in the upper half.
TEST_F(IronChefGlTest, TheRollingBallShowsItsRings)
{
    startFirstMission();
    if (HasFatalFailure())
        return;
    GameController* gc = root->gameController;
    std::vector<uint32_t> before = picture();
    onServer([&] {
        gc->rpc_local_setWave(86);
        gc->gotoState(GameController::STATE_WAVE_START, 0.0);
    });
    ASSERT_TRUE(runUntil([&] { return gc->state == GameController::STATE_WAVE; }, 64 * 10));
    for (int i = 0; i < 64 * 12; ++i)
        frame();
    std::vector<uint32_t> after = picture();
    keepScreenshot("rollingball.bmp");
    EXPECT_GT(changedPixels(before, after, 0, width, 0, height / 2), width * height / 40) << "the ball's rings";
}
