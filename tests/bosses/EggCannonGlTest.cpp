#include "app/Catalogue.h"
#include "app/Global.h"
#include "app/Loader.h"
#include "bosses/BossEggCannonB.h"
#include "bosses/BossMotherZuv4A.h"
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
#include "waves/WaveBossMotherZuv.h"
#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

// The egg cannon and the mother hen in their own campaign waves, on the
// OpenGL device of the offscreen driver. Set KRT_KEEP_SCREENSHOTS to a folder
// to keep the pictures.
class EggCannonGlTest : public GlEngineFixture {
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
    // Pixels in the rectangle (screen pixels, rows from the top) that pass the test.
    int pixelsWhere(const std::vector<uint32_t>& pixels, const std::function<bool(int, int, int)>& test, int left,
                    int right, int top, int bottom) const
    {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                uint32_t c = pixelAt(pixels, x, y);
                n += test((c >> 16) & 255, (c >> 8) & 255, c & 255);
            }
        return n;
    }
    // Through the menus into the first mission and past its story pages,
    // then straight to the campaign wave of that index.
    void startWave(int index)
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
        qel->pQelInput->setKeyState(DIK_ESCAPE, false);
        gc = root->gameController;
        onServer([&] {
            gc->rpc_local_setWave(index);
            gc->gotoState(GameController::STATE_WAVE_START, 0.0);
        });
        ASSERT_TRUE(runUntil([&] { return gc->state == GameController::STATE_WAVE; }, 64 * 10));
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
    GameController* gc = nullptr;
};

// The grey body of the final egg cannon rests at the right-hand edge, its
// red eyes on it; the left half stays dark.
TEST_F(EggCannonGlTest, TheFinalEggCannonRestsAtTheRightEdge)
{
    startWave(119);
    if (HasFatalFailure())
        return;
    frame();
    ASSERT_TRUE(runUntil([&] { return gc->currentWave && gc->currentWave->state == 0 && gc->zoom == 3.0f; }, 64));
    for (int i = 0; i < 64 * 3; ++i)
        frame();
    std::vector<uint32_t> shot = picture();
    keepScreenshot("eggcannon.bmp");
    auto grey = [](int r, int g, int b) {
        return std::max({r, g, b}) > 90 && std::max({r, g, b}) - std::min({r, g, b}) < 40;
    };
    auto red = [](int r, int g, int b) { return r > 150 && g < 90 && b < 90; };
    int right = pixelsWhere(shot, grey, width * 3 / 4, width, 0, height);
    int left = pixelsWhere(shot, grey, 0, width / 4, height / 4, height * 3 / 4);
    EXPECT_GT(right, width * height / 40) << "the cannon's hull fills much of the right-hand quarter";
    EXPECT_LT(left, right / 4) << "and nothing like it on the left";
    EXPECT_GT(pixelsWhere(shot, red, width / 2, width, 0, height), 20) << "its red eyes";
}

// The mother hen of wave 30 arrives once the cannon has escaped: a cream
// shell of chips round a yellow yolk on the right of the field.
TEST_F(EggCannonGlTest, TheMotherHenShowsItsShellOfChips)
{
    startWave(29);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(runUntil(
        [&] {
            auto* wave = dynamic_cast<WaveBossMotherZuv*>(gc->currentWave);
            return wave && wave->state == WaveBossMotherZuv::STATE_FIGHT;
        },
        64 * 20));
    for (int i = 0; i < 64 * 2; ++i)
        frame();
    std::vector<uint32_t> shot = picture();
    keepScreenshot("motherhen.bmp");
    auto cream = [](int r, int g, int b) { return r > 170 && g > 140 && b > 90 && b < g && r - b > 30; };
    auto yolk = [](int r, int g, int b) { return r > 150 && g > 90 && g < r - 30 && b < g - 40; };
    EXPECT_GT(pixelsWhere(shot, cream, width / 2, width, 0, height), width * height / 80) << "the shell";
    EXPECT_GT(pixelsWhere(shot, yolk, 0, width, 0, height), 100) << "the yolk inside it";
}
