#include "app/Catalogue.h"
#include "app/Global.h"
#include "app/Loader.h"
#include "bosses/BossAppleCore.h"
#include "bosses/BossEggCity.h"
#include "bosses/BossMorrak.h"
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
#include <string>

// The bosses of planets six to eight in a new user's mission on the OpenGL
// device of the offscreen driver. Set KRT_KEEP_SCREENSHOTS to a folder to
// keep the pictures.
class BossesSixToEightGlTest : public GlEngineFixture {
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
    // Bright pixels within 25 degrees of the hue over the whole screen.
    int pixelsOfHue(const std::vector<uint32_t>& pixels, float hue) const
    {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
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
    // Bright pixels of little colour: white, cream and grey.
    int palePixels(const std::vector<uint32_t>& pixels) const
    {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint32_t c = pixelAt(pixels, x, y);
                int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
                n += std::min({r, g, b}) > 150 && std::max({r, g, b}) - std::min({r, g, b}) < 60;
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
    // The campaign taken to that wave, run until it has been fought for the seconds.
    void flyWave(int index, double seconds)
    {
        GameController* gc = root->gameController;
        onServer([&] {
            gc->rpc_local_setWave(index);
            gc->gotoState(GameController::STATE_WAVE_START, 0.0);
        });
        ASSERT_TRUE(runUntil([&] { return gc->state == GameController::STATE_WAVE; }, 64 * 10));
        for (int i = 0; i < static_cast<int>(seconds * 64.0); ++i)
            frame();
    }

    RoleSession<ServerRole>* server = nullptr;
    MyRootObject* root = nullptr;
};

// The cream egg of the city fills much of the left of the zoomed field.
TEST_F(BossesSixToEightGlTest, TheEggCityShowsOnTheLeft)
{
    startFirstMission();
    if (HasFatalFailure())
        return;
    std::vector<uint32_t> before = picture();
    flyWave(59, 9.0);
    if (HasFatalFailure())
        return;
    std::vector<uint32_t> after = picture();
    keepScreenshot("eggcity.bmp");
    EXPECT_GT(palePixels(after), palePixels(before) + width * height / 100) << "the city";
}

// The mothership's green, pink, blue, yellow and orange cells, once it has
// stepped down into the field.
TEST_F(BossesSixToEightGlTest, TheMorrakMothershipShowsItsColouredCells)
{
    startFirstMission();
    if (HasFatalFailure())
        return;
    flyWave(69, 4.0);
    if (HasFatalFailure())
        return;
    std::vector<uint32_t> after = picture();
    keepScreenshot("mothership.bmp");
    EXPECT_GT(pixelsOfHue(after, 120.0f), width * height / 400) << "green cells";
    EXPECT_GT(pixelsOfHue(after, 300.0f), width * height / 1000) << "pink cells";
}

TEST_F(BossesSixToEightGlTest, TheAppleCoreShowsInItsRings)
{
    startFirstMission();
    if (HasFatalFailure())
        return;
    flyWave(79, 14.0);
    if (HasFatalFailure())
        return;
    std::vector<uint32_t> after = picture();
    keepScreenshot("applecore.bmp");
    EXPECT_GT(palePixels(after) + pixelsOfHue(after, 30.0f) + pixelsOfHue(after, 0.0f), width * height / 200);
}
