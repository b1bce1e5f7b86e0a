#include "app/Catalogue.h"
#include "app/Global.h"
#include "app/Loader.h"
#include "effects/ContextMissionMenu.h"
#include "engine/ContextManager.h"
#include "engine/NetRole.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/ClientRole.h"
#include "game/GameController.h"
#include "game/GameGlobal.h"
#include "game/GameMainMenu.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "game/RoleSession.h"
#include "game/ServerRole.h"
#include "menus/MenuItemButton.h"
#include "net/ContextNetManager.h"
#include "player/PlayerObject.h"
#include "render/QelGraphics.h"
#include "support/GeneratedArchive.h"
#include "support/GlEngineFixture.h"
#include "support/NullEngine.h"
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

// A new user's first game on the OpenGL device of the offscreen driver, every
// setting as a first start writes it: the main menu's Save the World, the
// mission menu's Next, then the ship flies in and fires over the HUD. Set
// KRT_KEEP_SCREENSHOTS to a folder to keep the picture.
class ShipFiringGlTest : public GlEngineFixture {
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
    // Pixels of the column band (screen pixels from the left, rows from the
    // top) whose colour changed between the pictures.
    int changedPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int left, int right, int top,
                      int bottom) const
    {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += colorNear(pixelAt(a, x, y), pixelAt(b, x, y), 48) ? 0 : 1;
        return n;
    }
};

TEST_F(ShipFiringGlTest, TheShipFiresOverTheHud)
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
        40))
        << "the main menu after loading and the first screens, not "
        << (top() ? top()->getClass()->name : "an empty stack");
    static_cast<GameMainMenu*>(top())->pStartButton->bClicked = true;
    ASSERT_TRUE(runUntil([&] { return dynamic_cast<ContextMissionMenu*>(top()) != nullptr; }, 10));
    static_cast<ContextMissionMenu*>(top())->pNextButton->bClicked = true;
    ASSERT_TRUE(runUntil(
        [&] {
            ContextNetManager* manager = ContextNetManager::running();
            return manager && manager->state == ContextNetManager::STATE_PLAY;
        },
        200));
    ContextNetManager* manager = ContextNetManager::running();
    auto* server = dynamic_cast<RoleSession<ServerRole>*>(manager->server.get());
    auto* client = dynamic_cast<RoleSession<ClientRole>*>(manager->client.get());
    ASSERT_TRUE(server && client);
    auto* root = dynamic_cast<MyRootObject*>(server->get().root);
    ASSERT_TRUE(root && root->countPlayers() == 1);
    PlayerInfo* player = root->findPlayerInfo(client->get().hostUID);
    ASSERT_NE(player, nullptr);
    auto* ship = static_cast<PlayerObject*>(player->ship.get());
    ASSERT_NE(ship, nullptr);
    ASSERT_TRUE(runUntil([&] { return ship->isPlaying(false) && ship->recoilOffset.value > -1.0f; }, 300))
        << "the ship flies in";

    std::vector<uint32_t> idle = picture();
    int fire = global->settings.keyBindings[PlayerInfo::BINDING_FIRE * 2];
    qel->pQelInput->setKeyState(fire, true);
    for (int i = 0; i < 15; ++i)
        frame();
    std::vector<uint32_t> firing = picture();
    keepScreenshot("ship-firing-over-hud.bmp");
    qel->pQelInput->setKeyState(fire, false);

    ASSERT_NE(root->gameController->playerBulletLayer->firstChild, nullptr) << "bullets in flight";
    // The ship starts at the centre of the bottom: its shots climb the middle
    // of the screen, while the rest of the sky only twinkles.
    int middle = changedPixels(idle, firing, width / 2 - 8, width / 2 + 8, height / 10, height / 2);
    int side = changedPixels(idle, firing, width / 8 - 8, width / 8 + 8, height / 10, height / 2);
    EXPECT_GT(middle, 40) << "the bullets above the ship";
    EXPECT_LT(side, middle / 4);
}
