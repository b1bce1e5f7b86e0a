/*
 * Builds a minimal network game and draws the pause overlay on its own through OpenGL, then checks
 * pixel boxes around each player's pointer. The game has a client NetRole, a root object
 * registered with it, a game controller and a list of PlayerInfo records. The pointers of other
 * players must light their boxes. The boxes of the removed record and of the local player must
 * stay at the background colour.
 */
#include "app/Global.h"
#include "effects/OverlayPause.h"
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

// The pause page of a network game drawn with the generated art on the OpenGL
// device of the offscreen driver: each other player's pointer shows where
// that player points. Set KRT_KEEP_SCREENSHOTS to a folder to keep the picture.
class OverlayPauseGlTest : public GlEngineFixture {
protected:
    static constexpr uint32_t BACKGROUND = 0xFF000000u;

    void SetUp() override
    {
        startEngine();
        // The test skips when the data archive is missing. This check comes after startEngine, so
        // TearDown has an engine to shut down either way.
        if (!std::filesystem::exists(GeneratedArchive::path()))
            GTEST_SKIP() << "no generated data archive";
        GeneratedArchive::startGlobal();
        RuntimeClassManager::getInstance().buildClassArray();
        client = std::make_unique<NetRole>("KRT", 4.0, "", NetRole::GAME_LAN, false, 0.05);
        // hostUID 7 matches the peerId of the "Me" record, and the test expects that record's
        // pointer not to be drawn.
        client->hostUID = 7;
        root = new MyRootObject;
        // The root is registered under id 1 before its controller and player list are attached.
        client->registerObject(root, 1);
        root->gameController = new GameController;
        root->playerInfoList = new QelBase;
        root->addChild(root->gameController);
        root->addChild(root->playerInfoList);
    }
    void TearDown() override
    {
        // The client is released first, and the network's THEROLE pointer is cleared so it no
        // longer points at the destroyed role. The global is then deleted before the base fixture
        // shuts down.
        client.reset();
        if (qel && qel->pQelNetwork)
            qel->pQelNetwork->THEROLE = nullptr;
        delete global;
        global = nullptr;
        GlEngineFixture::TearDown();
    }
    // Creates a PlayerInfo with the given peer, id, name and pointer position and adds it under
    // the root's player list.
    PlayerInfo* addPlayer(uint32_t peerId, int playerID, const char* name, Vector3 pointer)
    {
        auto* player = new PlayerInfo;
        player->peerId = peerId;
        player->playerID = playerID;
        player->name = name;
        player->pointerPosition = pointer;
        root->playerInfoList->addChild(player);
        return player;
    }

    std::unique_ptr<NetRole> client;
    MyRootObject* root = nullptr;
};

TEST_F(OverlayPauseGlTest, OtherPlayersPointersShowAtTheirPositions)
{
    addPlayer(7, 0, "Me", {-300.0f, -200.0f, 0.0f});
    addPlayer(8, 1, "Left", {-300.0f, 200.0f, 0.0f});
    addPlayer(9, 2, "Right", {250.0f, -200.0f, 0.0f});
    PlayerInfo* gone = addPlayer(10, 3, "Gone", {250.0f, 200.0f, 0.0f});
    gone->bRemoved = true;
    OverlayPause pause;
    std::vector<uint32_t> pixels = drawAlone(pause, BACKGROUND, "pausePointers.bmp");

    // Each box spans ±20 around a pointer. The boxes for the removed and local players are wider,
    // so any stray drawing near them shows up.
    EXPECT_TRUE(anyLit(pixels, BACKGROUND, -320, 180, -280, 220)) << "the left player's pointer";
    EXPECT_TRUE(anyLit(pixels, BACKGROUND, 230, -220, 270, -180)) << "the right player's pointer";
    EXPECT_FALSE(anyLit(pixels, BACKGROUND, 230, 160, 330, 240)) << "a removed record draws nothing";
    EXPECT_FALSE(anyLit(pixels, BACKGROUND, -330, -240, -230, -160)) << "the local player's own is not repeated";
}
