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
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

// Waves of the middle planets in a first mission's session on the OpenGL
// device of the offscreen driver, every setting as a first start writes it,
// some seconds after they are built. Set KRT_KEEP_SCREENSHOTS to a folder to
// keep the pictures.
class MidPlanetWavesGlTest : public GlEngineFixture {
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
    // Pixels brighter than the dark starfield in the play field.
    int litPixels(const std::vector<uint32_t>& pixels) const
    {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint32_t c = pixelAt(pixels, x, y);
                n += ((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255) > 240;
            }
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

    RoleSession<ServerRole>* server = nullptr;
    MyRootObject* root = nullptr;
};

TEST_F(MidPlanetWavesGlTest, TheRouletteWheelShowsInThePlayField)
{
    startFirstMission();
    if (HasFatalFailure())
        return;
    GameController* gc = root->gameController;
    struct Shot {
        int wave;
        double seconds;
        const char* file;
    };
    // From the title: 3 s, then the formation glides into place.
    const Shot shots[] = {{51, 7.5, "roulette.bmp"}};
    std::vector<uint32_t> empty = picture();
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.file);
        onServer([&] {
            if (gc->currentWave)
                gc->currentWave->rpc_local_finish();
            gc->rpc_local_setWave(shot.wave);
            gc->gotoState(GameController::STATE_WAVE_START, 0.0);
        });
        for (int i = 0; i < static_cast<int>(shot.seconds * 64); ++i)
            frame();
        std::vector<uint32_t> pixels = picture();
        keepScreenshot(shot.file);
        EXPECT_GT(litPixels(pixels), litPixels(empty) + width * height / 100) << "the formation shows";
    }
}
