#include "support/WaveSessionFixture.h"
#include "app/Global.h"
#include "enemies/Chick.h"
#include "enemies/EggShell.h"
#include "enemies/EnemyGroup.h"
#include "enemies/FormationAnchor.h"
#include "enemies/Vorlen.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ServerScope.h"
#include "game/ClientRole.h"
#include "game/EnemyGroupLimited.h"
#include "game/EnemyGroupTimed.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "game/PathTrack.h"
#include "game/PlayerInfo.h"
#include "game/RoleSession.h"
#include "game/ServerRole.h"
#include "net/QelNetwork.h"
#include <gtest/gtest.h>
#include <memory>

using CNM = ContextNetManager;

WaveCensus censusOf(const NetRole& role)
{
    WaveCensus c;
    for (const auto& [id, object] : role.objectMap) {
        c.vorlens += dynamic_cast<Vorlen*>(object) != nullptr;
        c.chicks += dynamic_cast<Chick*>(object) != nullptr;
        c.anchors += dynamic_cast<FormationAnchor*>(object) != nullptr;
        c.limited += dynamic_cast<EnemyGroupLimited*>(object) != nullptr;
        c.timed += dynamic_cast<EnemyGroupTimed*>(object) != nullptr;
        c.tracks += dynamic_cast<PathTrack*>(object) != nullptr;
        c.shells += dynamic_cast<EggShell*>(object) != nullptr;
    }
    return c;
}

std::string describe(const WaveCensus& c)
{
    return std::to_string(c.vorlens) + " vorlens, " + std::to_string(c.chicks) + " chicks, " +
           std::to_string(c.anchors) + " anchors, " + std::to_string(c.limited) + "+" + std::to_string(c.timed) +
           " groups, " + std::to_string(c.tracks) + " tracks, " + std::to_string(c.shells) + " shells";
}

void WaveSessionFixture::SetUp()
{
    GameSessionFixture::SetUp();
    if (IsSkipped())
        return;
    global->profileManager.createProfile("Pilot");
    manager = std::make_unique<CNM>(CNM::GAME_LOCAL, false, false, roles);
    for (int i = 0; i < 50 && manager->state != CNM::STATE_PLAY; ++i)
        frame();
    ASSERT_EQ(manager->state, CNM::STATE_PLAY);
    server = &static_cast<RoleSession<ServerRole>*>(manager->server.get())->get();
    client = &static_cast<RoleSession<ClientRole>*>(manager->client.get())->get();
    gc = static_cast<MyRootObject*>(server->root)->gameController;
    seen = static_cast<MyRootObject*>(client->root)->gameController;
    for (int i = 0; i < 600 && static_cast<MyRootObject*>(server->root)->contextOverlay; ++i) {
        qel->pQelInput->setKeyState(DIK_ESCAPE, i % 8 < 2);
        frame();
    }
    qel->pQelInput->setKeyState(DIK_ESCAPE, false);
    player = static_cast<MyRootObject*>(server->root)->findPlayerInfo(client->hostUID);
    ASSERT_NE(player, nullptr);
    onServer([&] { player->rpc_local_setLives(SPARE_LIVES); });
}

void WaveSessionFixture::frame()
{
    qel->pQelInput->poll();
    advance(FRAME);
    manager->tickContents(qel->getTime(), FRAME);
}

void WaveSessionFixture::startWave(int index)
{
    onServer([&] {
        gc->rpc_local_setWave(index);
        gc->gotoState(GameController::STATE_WAVE_START, 0.0);
    });
    for (int i = 0; i < 64 * 10 && gc->state != GameController::STATE_WAVE; ++i)
        frame();
    ASSERT_EQ(gc->state, GameController::STATE_WAVE);
    frame();
}

void WaveSessionFixture::hitAll(QelBase* layer)
{
    for (BasicLink* node = layer ? layer->firstChild : nullptr; node; node = node->nextSibling) {
        auto* enemy = dynamic_cast<Enemy*>(node);
        if (!enemy || enemy->bRemoved)
            continue;
        if (dynamic_cast<EnemyGroup*>(enemy))
            hitAll(enemy);
        else if (!dynamic_cast<FormationAnchor*>(enemy) && !enemy->bInvulnerable && enemy->hitPoints > 0)
            enemy->damage(nullptr, HIT, 0, enemy->position.x, enemy->position.y, 0.0f, nullptr);
    }
}

int WaveSessionFixture::soakUntilNextWave(int index)
{
    int frames = 0;
    for (; frames < MAX_FRAMES && gc->wave == index; ++frames) {
        if (frames % HIT_EVERY == 0)
            onServer([&] { hitAll(gc->enemyLayer); });
        frame();
        if (gc->state == GameController::STATE_GAME_OVER)
            break;
    }
    return frames;
}
