/*
 * Builds a one-player local session in this process and brings it to play, ready for wave tests.
 * SetUp waits for the manager's play state, then takes the server and client roles out of their
 * sessions. It taps Escape until the server's overlay is gone, then finds the player and sets its
 * lives. frame, runUntil and onServer drive everything after that. startWave and damageAllEnemies
 * act through the server's own calls, so their effects reach the client on later frames.
 */
#include "support/CampaignSessionFixture.h"
#include "app/Global.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ServerScope.h"
#include "game/ClientRole.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "game/RoleSession.h"
#include "game/ServerRole.h"
#include "net/QelNetwork.h"
#include <gtest/gtest.h>

namespace {
using CNM = ContextNetManager;
// Caps the Escape loop below, so an overlay that never closes ends SetUp instead of hanging it.
constexpr int STORY_TAPS = 600;
}

void CampaignSessionFixture::SetUp()
{
    GameSessionFixture::SetUp();
    if (IsSkipped())
        return;
    global->profileManager.createProfile("Pilot");
    // Play is awaited for at most 50 frames; the role pointers below are only read once play has
    // begun.
    manager = std::make_unique<CNM>(CNM::GAME_LOCAL, false, false, roles);
    ASSERT_TRUE(runUntil([&] { return manager->state == CNM::STATE_PLAY; }, 50));
    // The casts rely on the server and client slots holding role sessions of these types.
    server = &static_cast<RoleSession<ServerRole>*>(manager->server.get())->get();
    client = &static_cast<RoleSession<ClientRole>*>(manager->client.get())->get();
    gc = static_cast<MyRootObject*>(server->root)->gameController;
    // The client's controller, the server's twin as the client sees it.
    seen = static_cast<MyRootObject*>(client->root)->gameController;
    for (int i = 0; i < STORY_TAPS && static_cast<MyRootObject*>(server->root)->contextOverlay; ++i) {
        // Escape is down when i % 8 is 0 or 1 and up for the other six frames, so the key is
        // released between taps.
        qel->pQelInput->setKeyState(DIK_ESCAPE, i % 8 < 2);
        frame();
    }
    // Escape is left up so that later frames do not see it held.
    qel->pQelInput->setKeyState(DIK_ESCAPE, false);
    player = static_cast<MyRootObject*>(server->root)->findPlayerInfo(client->hostUID);
    ASSERT_NE(player, nullptr);
    onServer([&] { player->rpc_local_setLives(SPARE_LIVES); });
}

void CampaignSessionFixture::frame()
{
    // Polling comes first, so the key state set before this call is what the frame sees.
    qel->pQelInput->poll();
    advance(FRAME);
    manager->tickContents(qel->getTime(), FRAME);
}

bool CampaignSessionFixture::runUntil(const std::function<bool()>& done, int maxFrames)
{
    // done is checked before each frame and once more after the loop, so with maxFrames 0 it is
    // only checked.
    for (int i = 0; i < maxFrames && !done(); ++i)
        frame();
    return done();
}

void CampaignSessionFixture::onServer(const std::function<void()>& body)
{
    qel->pQelNetwork->THEROLE = server;
    {
        // The scope ends before THEROLE is cleared, so the body runs wholly as the server.
        ServerScope scope;
        body();
    }
    qel->pQelNetwork->THEROLE = nullptr;
}

void CampaignSessionFixture::startWave(int index)
{
    onServer([&] {
        gc->rpc_local_setWave(index);
        gc->gotoState(GameController::STATE_WAVE_START, 0.0);
    });
    // A wave with nothing to fight ends in the frame that starts it.
    ASSERT_TRUE(runUntil([&] { return gc->state == GameController::STATE_WAVE || gc->wave != index; }, 64 * 10));
    // The limit above is 640 frames, which is ten seconds at FRAME.
    frame();
}

void CampaignSessionFixture::damageAllEnemies(int amount)
{
    onServer([&] { gc->rpc_local_damageAllEnemies(nullptr, amount, 0, 0.0f, 0.0f, 0.0f); });
}
