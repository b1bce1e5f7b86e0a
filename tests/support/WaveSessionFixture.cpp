/*
 * Runs a one-player game session, with server and client in one process, for wave tests. SetUp
 * starts the session. When firstPlanet is set, it first saves progress at that planet's first
 * wave, then starts again so that the session resumes that save. startSession drives frames until
 * play begins and the client has the world, closes the overlay with Escape, and gives the player
 * spare lives. Server-side calls go through onServer, which sets THEROLE and holds a ServerScope
 * for the body.
 */
#include "support/WaveSessionFixture.h"
#include "app/Global.h"
#include "app/ProfileData.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/FormationAnchor.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ServerScope.h"
#include "game/ClientRole.h"
#include "game/CollisionVolume.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "game/PlanetData.h"
#include "game/PlayerInfo.h"
#include "game/RoleSession.h"
#include "game/ServerRole.h"
#include "net/QelNetwork.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <optional>

using CNM = ContextNetManager;

namespace {

// A join over a lossy line may need a few tries of a second each.
constexpr int MAX_JOIN_FRAMES = 64 * 10;

}

// The optional lets enterServer construct the scope and leaveServer destroy it around each server
// body.
struct WaveSessionFixture::ScopeHolder {
    std::optional<ServerScope> active;
};

void WaveSessionFixture::SetUp()
{
    GameSessionFixture::SetUp();
    // If the base SetUp skipped the test, nothing more runs.
    if (IsSkipped())
        return;
    scope = std::make_shared<ScopeHolder>();
    // This is set before startSession creates the manager.
    if (bLoopbackSockets)
        setEmulation(false);
    global->profileManager.createProfile("Pilot");
    startSession();
    if (HasFatalFailure() || firstPlanet == 0)
        return;
    onServer([&] {
        // For example, firstPlanet 2 sets wave 2 * WAVES_PER_PLANET, the first wave of the third
        // planet, then saves.
        gc->rpc_local_setWave(firstPlanet * PlanetData::WAVES_PER_PLANET);
        gc->saveProgress(true);
    });
    ASSERT_TRUE(global->profileManager.current().bSavedGame[ProfileData::SAVEGAME_PLANET]);
    // The first session is dropped before the one that must resume the save is made.
    manager.reset();
    startSession();
    ASSERT_TRUE(gc->bResumed) << "the session continues the saved game";
}

void WaveSessionFixture::startSession()
{
    // For recording, the debug lock is cleared while the setting is turned on. The setting is
    // turned off again once the manager exists, and the lock is restored.
    bool bWasLocked = qel->bDebugLocked;
    if (bRecordSession) {
        qel->bDebugLocked = false;
        qel->pUserConfig->setBool("Net", "bRecordSession", true);
    }
    manager = std::make_unique<CNM>(CNM::GAME_LOCAL, false, false, sessionRoles());
    if (bRecordSession) {
        qel->pUserConfig->setBool("Net", "bRecordSession", false);
        qel->bDebugLocked = bWasLocked;
    }
    // MAX_JOIN_FRAMES is 640 frames, which is 10 s at 64 frames a second.
    for (int i = 0; i < MAX_JOIN_FRAMES && manager->state != CNM::STATE_PLAY; ++i)
        frame();
    // On failure, the message shows at most the last 3000 characters of the log.
    ASSERT_EQ(manager->state, CNM::STATE_PLAY) << "the log ends with:\n"
                                               << logText().substr(logText().size() - std::min<size_t>(logText().size(), 3000));
    server = &static_cast<RoleSession<ServerRole>*>(manager->server.get())->get();
    client = &static_cast<RoleSession<ClientRole>*>(manager->client.get())->get();
    // Over a lossy line the world may come some frames after the node.
    for (int i = 0; i < MAX_JOIN_FRAMES && client->bFirstMessage && manager->state == CNM::STATE_PLAY; ++i)
        frame();
    ASSERT_FALSE(client->bFirstMessage) << "the client has the world";
    gc = static_cast<MyRootObject*>(server->root)->gameController;
    seen = static_cast<MyRootObject*>(client->root)->gameController;
    // Escape is held for 2 frames in every 8, so it goes down and up again, until the server root
    // has no overlay or 600 frames have passed.
    for (int i = 0; i < 600 && static_cast<MyRootObject*>(server->root)->contextOverlay; ++i) {
        qel->pQelInput->setKeyState(DIK_ESCAPE, i % 8 < 2);
        frame();
    }
    // Escape is released so it does not stay held into the test.
    qel->pQelInput->setKeyState(DIK_ESCAPE, false);
    player = static_cast<MyRootObject*>(server->root)->findPlayerInfo(client->hostUID);
    ASSERT_NE(player, nullptr);
    onServer([&] { player->rpc_local_setLives(SPARE_LIVES); });
}

void WaveSessionFixture::frame()
{
    // Order in each frame: the test's hook, the input poll, the clock advancing by FRAME (1/64 s),
    // then the roles ticking at the new time.
    beforeFrame();
    qel->pQelInput->poll();
    advance(FRAME);
    manager->tickContents(qel->getTime(), FRAME);
}

void WaveSessionFixture::enterServer()
{
    // THEROLE is set before the scope is made; leaveServer undoes the two in reverse order.
    qel->pQelNetwork->THEROLE = server;
    scope->active.emplace();
}

void WaveSessionFixture::leaveServer()
{
    scope->active.reset();
    qel->pQelNetwork->THEROLE = nullptr;
}

bool WaveSessionFixture::runUntil(const std::function<bool()>& done, int maxFrames)
{
    // done is checked again after the loop, so the result reflects the last frame; with maxFrames
    // 0, it simply reports done().
    for (int i = 0; i < maxFrames && !done(); ++i)
        frame();
    return done();
}

void WaveSessionFixture::startWave(int index)
{
    onServer([&] {
        gc->rpc_local_setWave(index);
        gc->gotoState(GameController::STATE_WAVE_START, 0.0);
    });
    // A change of wave index also ends the wait, which covers a wave with nothing to fight; one
    // more frame follows.
    ASSERT_TRUE(runUntil([&] { return gc->state == GameController::STATE_WAVE || gc->wave != index; }, 64 * 10));
    frame();
}

WaveCensus WaveSessionFixture::censusAlikeOnBothMachines() const
{
    WaveCensus made = WaveCensus::of(*server);
    WaveCensus seenThere = WaveCensus::of(*client);
    // The server's census is returned even when the client's differs, once the expectation has
    // been recorded.
    EXPECT_EQ(made, seenThere) << made.describe() << " against " << seenThere.describe();
    return made;
}

void WaveSessionFixture::damageAllEnemies(int amount, GameObject* attacker)
{
    onServer([&] { gc->rpc_local_damageAllEnemies(attacker, amount, 0, 0.0f, 0.0f, 0.0f); });
}

void WaveSessionFixture::hitAll(QelBase* layer, GameObject* attacker)
{
    // Walks the layer's children depth first, entering groups and damaging their members where
    // they are. Anchors, invulnerable enemies and enemies at 0 hit points are passed over.
    for (BasicLink* node = layer ? layer->firstChild : nullptr; node; node = node->nextSibling) {
        auto* enemy = dynamic_cast<Enemy*>(node);
        if (!enemy || enemy->bRemoved)
            continue;
        if (dynamic_cast<EnemyGroup*>(enemy))
            hitAll(enemy, attacker);
        else if (!dynamic_cast<FormationAnchor*>(enemy) && !enemy->bInvulnerable && enemy->hitPoints > 0)
            enemy->damage(attacker, HIT, 0, enemy->position.x, enemy->position.y, 0.0f, nullptr);
    }
}

void WaveSessionFixture::shootAll(QelBase* layer, GameObject* attacker)
{
    for (BasicLink* node = layer ? layer->firstChild : nullptr; node; node = node->nextSibling) {
        auto* enemy = dynamic_cast<Enemy*>(node);
        if (!enemy || enemy->bRemoved)
            continue;
        if (dynamic_cast<EnemyGroup*>(enemy)) {
            shootAll(enemy, attacker);
            continue;
        }
        // Only the first collision volume is hit; an enemy whose first volume child is not an
        // enabled CollisionVolume is skipped.
        auto* volume = dynamic_cast<CollisionVolume*>(enemy->collisionVolumes.firstChild);
        if (volume && volume->bEnabled && enemy->canBeHit() && enemy->hitPoints > 0)
            volume->rpc_local_damage(attacker, HIT, 0, enemy->position.x, enemy->position.y, 0.0f);
    }
}

int WaveSessionFixture::soakUntilTheWaveEnds(int wave)
{
    // MAX_FRAMES is 64 * 240 frames, 240 s, with a hit every HIT_EVERY (8) frames.
    int frames = soak(wave, MAX_FRAMES, HIT_EVERY);
    EXPECT_NE(gc->state, GameController::STATE_GAME_OVER);
    EXPECT_EQ(gc->wave, wave + 1) << "the wave ended within " << MAX_FRAMES / 64 << " s";
    EXPECT_EQ(seen->wave, wave + 1);
    return frames;
}

int WaveSessionFixture::soak(int wave, int maxFrames, int hitEvery)
{
    int frames = 0;
    // Hits come on frames 0, 8, 16 and so on while the wave index stays the same. A frame that
    // ends in game over breaks the loop before it is counted.
    for (; frames < maxFrames && gc->wave == wave; ++frames) {
        if (frames % hitEvery == 0)
            onServer([&] { hitAll(gc->enemyLayer); });
        frame();
        if (gc->state == GameController::STATE_GAME_OVER)
            break;
    }
    return frames;
}
