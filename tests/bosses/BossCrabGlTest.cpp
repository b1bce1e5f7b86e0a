#include "app/Global.h"
#include "app/Loader.h"
#include "bosses/BossCrabC.h"
#include "bosses/CrabSegmentLaunch.h"
#include "bosses/CrabTentacleLaunch.h"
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
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

// The king of crabs in a new user's first mission on the OpenGL device of the
// offscreen driver. Set KRT_KEEP_SCREENSHOTS to a folder to keep the picture.
class BossCrabGlTest : public GlEngineFixture {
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
    // Bright, coloured pixels within 25 degrees of the hue in the rectangle
    // (screen pixels, rows from the top).
    int pixelsOfHue(const std::vector<uint32_t>& pixels, float hue, int left, int right, int top, int bottom) const
    {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                uint32_t c = pixelAt(pixels, x, y);
                float r = ((c >> 16) & 255) / 255.0f, g = ((c >> 8) & 255) / 255.0f, b = (c & 255) / 255.0f;
                float high = std::max({r, g, b}), low = std::min({r, g, b});
                if (high < 0.45f || high - low < 0.3f * high)
                    continue;
                float h = high == r ? 60.0f * (g - b) / (high - low)
                                    : high == g ? 120.0f + 60.0f * (b - r) / (high - low)
                                                : 240.0f + 60.0f * (r - g) / (high - low);
                n += std::fabs(std::fmod(h - hue + 540.0f, 360.0f) - 180.0f) <= 25.0f;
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

// The crab comes down into the upper half with its arms spread: its red shell
// and arms and their steel plates and joints show there, and the cargo in a
// claw shows yellow.
TEST_F(BossCrabGlTest, TheKingOfCrabsShowsInTheUpperHalfWithItsArms)
{
    startFirstMission();
    if (HasFatalFailure())
        return;
    GameController* gc = root->gameController;
    onServer([&] { gc->gotoState(GameController::STATE_CHAPTER, 1.0e9); });
    std::vector<uint32_t> before = picture();
    BossCrabC* crab = nullptr;
    onServer([&] {
        crab = new BossCrabC;
        server->get().registerObject(crab, 0);
        crab->rpc_local_construct();
        crab->rpc_netPostReplicate();
        crab->rpc_local_onLoaded();
        gc->enemyLayer->rpc_local_addChild(crab);
    });
    // Into the first volley, while the claws hold their Vorlens.
    ASSERT_TRUE(runUntil(
        [&] {
            auto* arm = dynamic_cast<CrabTentacleLaunch*>(crab->tentacles[0].get());
            CrabSegmentLaunch* claw = arm ? arm->getLaunchSegment() : nullptr;
            return claw && claw->cargo != 0 && crab->timeInState > 1.5;
        },
        64 * 10))
        << "it arrives and loads its claws";
    std::vector<uint32_t> after = picture();
    keepScreenshot("crab.bmp");

    const int left = width / 8, right = width * 7 / 8, top = height / 20, bottom = height * 3 / 5;
    int redBefore = pixelsOfHue(before, 10.0f, left, right, top, bottom);
    int red = pixelsOfHue(after, 10.0f, left, right, top, bottom);
    EXPECT_GT(red, redBefore + width * height / 100) << "the shell and the arms";
    // The arms reach out well to both sides of the shell.
    int leftArm = pixelsOfHue(after, 10.0f, 0, width * 3 / 10, top, bottom);
    int rightArm = pixelsOfHue(after, 10.0f, width * 7 / 10, width, top, bottom);
    EXPECT_GT(leftArm, width * height / 2000);
    EXPECT_GT(rightArm, width * height / 2000);
}
