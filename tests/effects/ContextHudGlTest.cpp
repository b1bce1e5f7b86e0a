/*
 * Draws the HUD of a one-player game on the offscreen OpenGL device and checks which screen
 * regions contain drawn pixels. SetUp builds a client NetRole with a root object, a game
 * controller, a player list and one PlayerInfo whose peerId equals the role's hostUID. The HUD is
 * created only after these exist. The test fills the score, a bonus label and two messages, ticks
 * the HUD and draws it alone. litPixels then counts pixels that differ from the black background
 * in each region.
 */
#include "app/Global.h"
#include "effects/BonusLabel.h"
#include "effects/ContextHud.h"
#include "effects/MessageArea.h"
#include "engine/NetRole.h"
#include "engine/Qel.h"
#include "engine/RuntimeClassManager.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "net/QelNetwork.h"
#include "support/GeneratedArchive.h"
#include "support/GlEngineFixture.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

// The HUD of a one-player game drawn with the generated art on the OpenGL
// device of the offscreen driver, in the configuration a first start writes.
// Set KRT_KEEP_SCREENSHOTS to a folder to keep the picture.
class ContextHudGlTest : public GlEngineFixture {
protected:
    static constexpr uint32_t BACKGROUND = 0xFF000000u;

    void SetUp() override
    {
        startEngine();
        if (!std::filesystem::exists(GeneratedArchive::path()))
            GTEST_SKIP() << "no generated data archive";
        GeneratedArchive::startGlobal();
        RuntimeClassManager::getInstance().buildClassArray();
        client = std::make_unique<NetRole>("KRT", 4.0, "", 0, false, 0.05);
        client->hostUID = 7;
        auto* root = new MyRootObject;
        // The root is registered with the client role under id 1.
        client->registerObject(root, 1);
        root->gameController = new GameController;
        root->playerInfoList = new QelBase;
        root->addChild(root->gameController);
        root->addChild(root->playerInfoList);
        player = new PlayerInfo;
        player->peerId = client->hostUID;
        player->name = "Pilot";
        player->score.set(0);
        player->lives.set(5);
        player->missiles.set(3);
        player->food.set(27);
        root->playerInfoList->addChild(player);
        hud = std::make_unique<ContextHud>();
    }
    void TearDown() override
    {
        hud.reset();
        client.reset();
        // The network's role pointer is cleared after the role itself has been destroyed.
        if (qel && qel->pQelNetwork)
            qel->pQelNetwork->THEROLE = nullptr;
        delete global;
        global = nullptr;
        GlEngineFixture::TearDown();
    }
    int litPixels(const std::vector<uint32_t>& pixels, int left, int bottom, int right, int top) const
    {
        // Pixels are compared on RGB only, with alpha masked off. The bounds are half-open, so the
        // top panel region covers 150 by 29 points.
        int n = 0;
        for (int y = bottom; y < top; ++y)
            for (int x = left; x < right; ++x)
                n += (pixelAtUnits(pixels, x, y) & 0xFFFFFF) != (BACKGROUND & 0xFFFFFF) ? 1 : 0;
        return n;
    }

    std::unique_ptr<NetRole> client;
    PlayerInfo* player = nullptr;
    std::unique_ptr<ContextHud> hud;
};

// Score, heat bar half spent, counters, a bonus label, a message and a hint.
TEST_F(ContextHudGlTest, DrawsThePanelsCountersAndMessages)
{
    player->score.set(123456);
    hud->bonusLabels.addChild(new BonusLabel("Multikill", "1,000", 0xFFFF8000u, hud->side));
    hud->messenger2->addMessage("Wave 1", 10.0);
    hud->messenger9->addMessage("Hold the fire button to shoot.", 10.0);
    double t = 0.0;
    // 100 ticks of 0.02 s make two seconds. That is longer than the 0.8 s score roll and the 0.5 s
    // bonus label slide-in, so the score shows 123456 and the label is at rest.
    for (int i = 0; i < 100; ++i) {
        t += 0.02;
        hud->tickContents(t, 0.02);
    }
    hud->setHeat(0.5f, false);
    std::vector<uint32_t> pixels = drawAlone(*hud, BACKGROUND, "hud.bmp");

    struct Region {
        const char* name;
        int left, bottom, right, top;
    };
    // Coordinates are screen units with the origin at the centre of the 800 by 600 screen; a
    // one-player game uses the left HUD.
    const Region lit[] = {
        {"top panel with the score", -400, 270, -250, 299},
        {"heat bar", -250, 270, -200, 300},
        {"bottom panel with the counters", -390, -299, -230, -270},
        {"bonus label", -400, 235, -250, 265},
        {"message line 2", -60, 30, 60, 70},
        {"hint line", -150, -299, 150, -270},
    };
    for (const Region& r : lit)
        EXPECT_GT(litPixels(pixels, r.left, r.bottom, r.right, r.top), 20) << r.name;
    // This region must be entirely background.
    EXPECT_EQ(litPixels(pixels, 150, 200, 399, 299), 0) << "no right HUD in a one-player game";
    // No unlockable is set on the controller, so the band where the wave bar would sit stays dark.
    EXPECT_EQ(litPixels(pixels, -60, 150, 60, 250), 0) << "no wave progress bar without its unlockable";
}
