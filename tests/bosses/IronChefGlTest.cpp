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
#include "support/GlEngineFixture.h"
#include "support/NullEngine.h"
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

// The iron chef and a formation of the last planets in a new user's mission
// on the OpenGL device of the offscreen driver. Set KRT_KEEP_SCREENSHOTS to a
// folder to keep the pictures.
class IronChefGlTest : public GlEngineFixture {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(GeneratedArchive::path()))
            GTEST_SKIP() << "no generated data archive";
        std::filesystem::create_symlink(GeneratedArchive::path(), temp.file("KRT.dat"));
        startFreshEngine(STANDARD_STATIC_CONFIG);
        Loader::loadStep = 0;
        global = new GameGlobal;
        global->profileManager.createProfile("Pilot");
        global->initPreLoader();
    }
    void TearDown() override
    {
        delete global;
        global = nullptr;
        GlEngineFixture::TearDown();
    }

    Context* top() const { return global->contextManager->getTop(); }
    void frame() { qel->frame(global->contextManager); }
    bool runUntil(const std::function<bool()>& condition, int frames)
    {
        for (int i = 0; i < frames && !condition(); ++i)
            frame();
        return condition();
    }
    std::vector<uint32_t> picture()
    {
        QelGraphics& g = *qel->pQelGraphics;
        g.beginScene();
        global->contextManager->renderAsLayer();
        g.endScene();
        return readBack();
    }
    // Pixels that differ from the other picture in the rectangle (screen
    // pixels, rows from the top).
    int changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int left, int right, int top,
                int bottom) const
    {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += pixelAt(a, x, y) != pixelAt(b, x, y);
        return n;
    }
    void startFirstMission()
    {
        ASSERT_TRUE(runUntil([] { return Loader::loadStep == CATALOGUE_STEPS; }, 1000));
        ASSERT_TRUE(runUntil(
            [&] {
                if (dynamic_cast<GameMainMenu*>(top()))
                    return true;
                if (Context* screen = top(); screen && !dynamic_cast<ContextMissionMenu*>(screen))
                    screen->bDone = true;
                return false;
            },
            40));
        static_cast<GameMainMenu*>(top())->pStartButton->bClicked = true;
        ASSERT_TRUE(runUntil([&] { return dynamic_cast<ContextMissionMenu*>(top()) != nullptr; }, 10));
        static_cast<ContextMissionMenu*>(top())->pNextButton->bClicked = true;
        ASSERT_TRUE(runUntil(
            [&] {
                ContextNetManager* manager = ContextNetManager::running();
                return manager && manager->state == ContextNetManager::STATE_PLAY;
            },
            200));
        server = dynamic_cast<RoleSession<ServerRole>*>(ContextNetManager::running()->server.get());
        ASSERT_NE(server, nullptr);
        root = dynamic_cast<MyRootObject*>(server->get().root);
        ASSERT_NE(root, nullptr);
        int tapFrame = 0;
        ASSERT_TRUE(runUntil(
            [&] {
                qel->pQelInput->setKeyState(DIK_ESCAPE, root->contextOverlay && ++tapFrame % 8 < 2);
                return root->contextOverlay == nullptr;
            },
            600));
    }
    template <class Body> void onServer(Body body)
    {
        NetRole* previous = qel->pQelNetwork->THEROLE;
        qel->pQelNetwork->THEROLE = &server->get();
        {
            ServerScope scope;
            body();
        }
        qel->pQelNetwork->THEROLE = previous;
    }

    RoleSession<ServerRole>* server = nullptr;
    MyRootObject* root = nullptr;
};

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
    EXPECT_GT(changed(before, after, 0, width, 0, height * 2 / 3), width * height / 20) << "the chef and its arms";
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
    EXPECT_GT(changed(before, after, 0, width, 0, height / 2), width * height / 40) << "the ball's rings";
}
