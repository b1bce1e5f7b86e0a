#include "app/Catalogue.h"
#include "app/Global.h"
#include "app/Loader.h"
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
#include "game/PlayerInfo.h"
#include "game/RoleSession.h"
#include "game/ServerRole.h"
#include "menus/MenuItemButton.h"
#include "net/ContextNetManager.h"
#include "net/QelNetwork.h"
#include "render/QelGraphics.h"
#include "support/GeneratedArchive.h"
#include "support/GlEngineFixture.h"
#include "support/NullEngine.h"
#include "waves/Wave.h"
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>

// Waves of the second and third planets in a new user's first mission on the
// OpenGL device of the offscreen driver. Set KRT_KEEP_SCREENSHOTS to a folder
// to keep the pictures.
class PlanetTwoWavesGlTest : public GlEngineFixture {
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
    // Pixels of the rectangle (screen pixels, rows from the top) that differ
    // clearly from the same pixels of the other picture.
    int changedPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int left, int right, int top,
                      int bottom) const
    {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += !colorNear(pixelAt(a, x, y), pixelAt(b, x, y), 60);
        return n;
    }
    // Through the menus into the first mission and past its story pages.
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
    // The wave of that campaign index, played for that many seconds after
    // its enemies are built, and the picture then.
    std::vector<uint32_t> playWave(int index, double seconds, const std::string& file)
    {
        GameController* gc = root->gameController;
        onServer([&] {
            if (gc->currentWave)
                gc->currentWave->rpc_local_finish();
            for (BasicLink* node = root->playerInfoList->firstChild; node; node = node->nextSibling)
                static_cast<PlayerInfo*>(node)->rpc_local_setLives(99);
            gc->rpc_local_setWave(index);
            gc->gotoState(GameController::STATE_WAVE_START, 0.0);
        });
        EXPECT_TRUE(runUntil([&] { return gc->state == GameController::STATE_WAVE && gc->wave == index; }, 64 * 10));
        for (int f = 0; f < static_cast<int>(seconds * 64); ++f)
            frame();
        std::vector<uint32_t> pixels = picture();
        keepScreenshot(file);
        return pixels;
    }

    RoleSession<ServerRole>* server = nullptr;
    MyRootObject* root = nullptr;
};

// Schools swim across the middle band; the rings of wave 14 circle the whole
// field; the bundle of wave 24 hangs in the upper half. Each shows where its
// Part puts it, against the empty field before.
TEST_F(PlanetTwoWavesGlTest, SwimmersRingsAndTheBundleShowWhereTheyPlay)
{
    startFirstMission();
    if (HasFatalFailure())
        return;
    onServer([&] { root->gameController->gotoState(GameController::STATE_CHAPTER, 1.0e9); });
    frame();
    std::vector<uint32_t> empty = picture();
    const int w = width, h = height;

    std::vector<uint32_t> swimming = playWave(12, 6.0, "wave13_swimming.bmp");
    EXPECT_GT(changedPixels(empty, swimming, 0, w, h / 20, h * 3 / 4), w * h / 400) << "fish in the field";

    std::vector<uint32_t> rings = playWave(13, 7.0, "wave14_shape_shifters.bmp");
    int quarter[4] = {changedPixels(empty, rings, 0, w / 4, h / 4, h * 3 / 4),
                      changedPixels(empty, rings, w * 3 / 4, w, h / 4, h * 3 / 4),
                      changedPixels(empty, rings, w / 4, w * 3 / 4, 0, h / 4),
                      changedPixels(empty, rings, w / 4, w * 3 / 4, h * 3 / 4, h)};
    for (int side = 0; side < 4; ++side)
        EXPECT_GT(quarter[side], w * h / 1000) << "the rings reach side " << side;

    std::vector<uint32_t> bundle = playWave(23, 4.0, "wave24_bundle.bmp");
    int upper = changedPixels(empty, bundle, w / 4, w * 3 / 4, 0, h / 2);
    int lower = changedPixels(empty, bundle, w / 4, w * 3 / 4, h * 5 / 8, h * 7 / 8);
    EXPECT_GT(upper, w * h / 100) << "the bundle in the upper half";
    EXPECT_GT(upper, 3 * lower);
}
