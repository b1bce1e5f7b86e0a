/*
 * Tests the root object's context overlay: a page shown through the server reaches the client,
 * only a close request naming the shown page's id removes it on both sides, and an Escape or end
 * on the client is ignored for a short time after showing. It also checks that a shown page stops
 * the controller from ticking while the player record still ticks. showOverlay registers one page
 * under a shared id on both machines and delivers the setting; tickPageAt drives the client's page
 * for a single frame.
 */
#include "effects/ContextOverlay.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "support/GameRoles.h"
#include <gtest/gtest.h>

namespace {

class ContextOverlayTest : public GameRoles {
protected:
    void SetUp() override
    {
        GameRoles::SetUp();
        // player.first is the server's record, which the tests read and set.
        player = addPlayer(7, 0);
    }

    // A page on both machines under one id, shown through the server's root.
    std::pair<ContextOverlay*, ContextOverlay*> showOverlay()
    {
        auto* onServerPage = new ContextOverlay;
        server->registerObject(onServerPage, 0);
        auto* onClientPage = new ContextOverlay;
        client->registerObject(onClientPage, onServerPage->objectUID);
        // Drops what registering queued, so the following delivery carries only the overlay call
        // and later length checks start from zero.
        server->outgoingPacket.clear();
        use(*server);
        onServer.root->rpc_local_setContextOverlay(onServerPage);
        toClient();
        use(*server);
        return {onServerPage, onClientPage};
    }

    // The client's page ticks once at the age given, with Escape going down
    // in this frame when asked, on a network tick.
    void tickPageAt(ContextOverlay* page, double age, bool bEscape)
    {
        use(*client);
        QelInput& input = *qel->pQelInput;
        // Key state 0 in the previous frame and 0x80 in this one makes a fresh press; clearing it
        // afterwards keeps the press out of later ticks.
        input.prevKeyStates[ContextOverlay::KEY_ESCAPE] = 0;
        input.keyStates[ContextOverlay::KEY_ESCAPE] = bEscape ? 0x80 : 0;
        page->timeInState = age;
        client->bNetTick = true;
        page->tickAsLayer(0.0, 0.0);
        input.keyStates[ContextOverlay::KEY_ESCAPE] = 0;
    }

    std::pair<PlayerInfo*, PlayerInfo*> player;
};

}

TEST_F(ContextOverlayTest, TheServerClosesOnlyThePageShownAndLatchesTheInput)
{
    auto page = showOverlay();
    EXPECT_EQ(onServer.root->contextOverlay, page.first);
    EXPECT_EQ(onClient.root->contextOverlay, page.second);

    // An id other than the shown page's must change nothing and queue nothing for the client.
    onServer.root->server_closeContextOverlay(page.first->objectUID + 1);
    EXPECT_EQ(onServer.root->contextOverlay, page.first) << "a request for an older page does nothing";
    EXPECT_EQ(server->outgoingPacket.getLength(), 0);

    int id = page.first->objectUID;
    onServer.root->server_closeContextOverlay(id);
    EXPECT_EQ(onServer.root->contextOverlay, nullptr);
    EXPECT_EQ(server->findObject(id), nullptr);
    EXPECT_TRUE(player.first->bInputLatch);
    toClient();
    EXPECT_EQ(onClient.root->contextOverlay, nullptr);
    EXPECT_EQ(client->findObject(id), nullptr);
}

TEST_F(ContextOverlayTest, EscapeWithinTheGuardTimeIsForgottenAndLaterAsksTheServer)
{
    auto page = showOverlay();
    // Age 0.5 falls inside the guard, 0.8 outside it, so the guard ends somewhere after 0.6 and by
    // 0.8.
    tickPageAt(page.second, 0.5, true);
    EXPECT_FALSE(page.second->bCloseRequested);
    EXPECT_EQ(client->outgoingPacket.getLength(), 0);

    page.second->bDone = true;
    tickPageAt(page.second, 0.6, false);
    EXPECT_FALSE(page.second->bDone) << "an end within the guard time is dropped too";

    tickPageAt(page.second, 0.8, true);
    EXPECT_TRUE(page.second->bCloseRequested) << "the request repeats until the server closes";
    // Exactly one message, the close request, goes to the server.
    EXPECT_EQ(deliver(*client, *server), 1);
    EXPECT_EQ(onServer.root->contextOverlay, nullptr);
    toClient();
    EXPECT_EQ(onClient.root->contextOverlay, nullptr);
}

TEST_F(ContextOverlayTest, WhileAPageIsShownOnlyThePlayerRecordsTick)
{
    auto page = showOverlay();
    use(*server);
    onServer.controller->timeInState = 0.0;
    player.first->timeInState = 0.0;
    // One tick of 0.25 s advances only the player's timeInState.
    onServer.root->tick(1.0, 0.25);
    EXPECT_EQ(onServer.controller->timeInState, 0.0);
    EXPECT_EQ(player.first->timeInState, 0.25);

    // A pause key stamped with the current frame counts as pressed now.
    player.first->inputKey = MyRootObject::KEY_PAUSE;
    player.first->inputFrame = qel->frameCount;
    onServer.root->tick(1.0, 0.25);
    EXPECT_EQ(onServer.root->contextOverlay, page.first) << "a pause request under a page opens nothing";
    onServer.root->server_closeContextOverlay(page.first->objectUID);
    toClient();
}
