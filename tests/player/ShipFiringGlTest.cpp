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
#include "net/QelNetwork.h"
#include "player/PlayerObject.h"
#include "player/Weapon.h"
#include "render/QelGraphics.h"
#include "support/GeneratedArchive.h"
#include "support/MissionGlFixture.h"
#include "support/NullEngine.h"
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <functional>
#include <gtest/gtest.h>

// A new user's first game on the OpenGL device of the offscreen driver, every
// setting as a first start writes it: the main menu's Save the World, the
// mission menu's Next, then the ship flies in and fires over the HUD. Set
// KRT_KEEP_SCREENSHOTS to a folder to keep the picture.
class ShipFiringGlTest : public MissionGlFixture {
protected:
    // Pixels of the column band (screen pixels from the left, rows from the
    // top) whose colour changed between the pictures.
    int changedPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int left, int right, int top,
                      int bottom) const
    {
        return MissionGlFixture::changedPixels(a, b, left, right, top, bottom, 48);
    }
    // Bright, coloured pixels within 30 degrees of the hue, over the middle
    // half of the screen's width from a tenth of its height down to just
    // above the ship.
    int hueAboveShip(const std::vector<uint32_t>& pixels, float hue) const
    {
        return pixelsOfHue(pixels, hue, width / 4, width * 3 / 4, height / 10, height * 4 / 5, 30.0f);
    }
    // The server's player bullets at least rise above the ship.
    int shotsAboveShip(float rise) const
    {
        int n = 0;
        for (BasicLink* node = root->gameController->playerBulletLayer->firstChild; node; node = node->nextSibling)
            n += !node->bRemoved && static_cast<GameObject*>(node)->position.y > ship->position.y + rise;
        return n;
    }
    // Through the menus into the first mission, past its story pages, until
    // the ship plays.
    void startFirstMission()
    {
        MissionGlFixture::startFirstMission();
        if (HasFatalFailure())
            return;
        auto* client = dynamic_cast<RoleSession<ClientRole>*>(ContextNetManager::running()->client.get());
        ASSERT_TRUE(client && root->countPlayers() == 1);
        PlayerInfo* player = root->findPlayerInfo(client->get().hostUID);
        ASSERT_NE(player, nullptr);
        ship = static_cast<PlayerObject*>(player->ship.get());
        ASSERT_NE(ship, nullptr);
        ASSERT_TRUE(runUntil([&] { return ship->isPlaying(false) && ship->recoilOffset.value > -1.0f; }, 300))
            << "the ship flies in";
    }
    int fireKey() const { return global->settings.keyBindings[PlayerInfo::BINDING_FIRE * 2]; }

    PlayerObject* ship = nullptr;
};

TEST_F(ShipFiringGlTest, TheShipFiresOverTheHud)
{
    startFirstMission();
    if (HasFatalFailure())
        return;
    std::vector<uint32_t> idle = picture();
    qel->pQelInput->setKeyState(fireKey(), true);
    for (int i = 0; i < 15; ++i)
        frame();
    std::vector<uint32_t> firing = picture();
    keepScreenshot("ship-firing-over-hud.bmp");
    qel->pQelInput->setKeyState(fireKey(), false);

    ASSERT_NE(root->gameController->playerBulletLayer->firstChild, nullptr) << "bullets in flight";
    // The ship starts at the centre of the bottom: its shots climb the middle
    // of the screen, while the rest of the sky only twinkles.
    int middle = changedPixels(idle, firing, width / 2 - 8, width / 2 + 8, height / 10, height / 2);
    int side = changedPixels(idle, firing, width / 8 - 8, width / 8 + 8, height / 10, height / 2);
    EXPECT_GT(middle, 40) << "the bullets above the ship";
    EXPECT_LT(side, middle / 4);
}

// Every weapon family at its top level, fired by the first mission's ship
// while the campaign holds before its first wave: the weapon's own colour
// shows in the sky above the ship. The titles and the stars are grey or
// white, the sky dark, so only the shots count.
TEST_F(ShipFiringGlTest, EveryWeaponFamilyFiresAtItsTopLevel)
{
    struct Family {
        int type;
        const char* file;
        float hue; // degrees; below 0 for grey shots, counted in flight instead
    };
    const Family families[] = {
        {0, "ion-blaster", 190},     {1, "neutron-gun", 110},     {6, "utensil-poker", -1},
        {8, "photon-swarm", 45},     {4, "lightning-fryer", 225}, {5, "plasma-rifle", 300},
        {9, "positron-stream", 255}, {2, "laser-cannon", 300},
    };
    constexpr int TOP_LEVEL = 25;
    constexpr int SHOTS_SEEN = 60;
    startFirstMission();
    if (HasFatalFailure())
        return;
    onServer([&] { root->gameController->gotoState(GameController::STATE_CHAPTER, 1.0e9); });
    GameController* gc = root->gameController;
    for (const Family& family : families) {
        onServer([&] { ship->rpc_local_setWeapon(family.type, TOP_LEVEL); });
        ASSERT_TRUE(runUntil(
            [&] { return !gc->playerBulletLayer->firstChild && !ship->bOverheated && ship->energy >= 1.0f; }, 600));
        qel->pQelInput->setKeyState(fireKey(), true);
        int seen = 0;
        for (int i = 0; i < 80 && seen < SHOTS_SEEN; ++i) {
            frame();
            std::vector<uint32_t> pixels = picture();
            seen = family.hue >= 0.0f ? hueAboveShip(pixels, family.hue) : (shotsAboveShip(150.0f) >= 8 ? SHOTS_SEEN : 0);
        }
        keepScreenshot(std::string("weapon-") + family.file + ".bmp");
        qel->pQelInput->setKeyState(fireKey(), false);
        EXPECT_GE(seen, SHOTS_SEEN) << family.file << " shows its colour above the ship";
        EXPECT_EQ(ship->weapon->weaponType, family.type);
    }
}
