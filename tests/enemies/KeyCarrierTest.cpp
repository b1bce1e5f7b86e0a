/*
 * Tests how the game controller rolls for key carriers and what a carrier then does on the server
 * and the client. The roll test drives GameController::rollKeyCarrier with a scripted generator
 * and checks the block time each roll leaves behind. The fixture tests place a candidate enemy on
 * both machines, make every roll succeed through the static Enemy::rand15, and follow the glow and
 * the dropped key over frames. TearDown puts qelRand back, because Enemy::rand15 is shared by
 * every test.
 */
#include "enemies/CollectibleKey.h"
#include "enemies/Enemy.h"
#include "engine/QelRandom.h"
#include "game/EnemyGlow.h"
#include "game/GameController.h"
#include "player/PlayerObject.h"
#include "menus/AnimatedSprite.h"
#include "render/Skin.h"
#include "support/GameRoles.h"
#include "support/ShipFixture.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// A generator that answers the draws given, then 1 (a failed roll) forever.
struct Script {
    std::vector<int> draws;
    size_t next = 0;
    // Tests read next afterwards to count how many draws a roll used.
    int operator()() { return next < draws.size() ? draws[next++] : 1; }
};

class KeyCarrierRollTest : public GameRoles {};

}

TEST_F(KeyCarrierRollTest, TheFirstSuccessArmsTheBlockAndLaterOnesMakeCarriers)
{
    GameController& gc = *onServer.controller;
    struct Step {
        const char* name;
        double time;
        int difficulty;
        std::vector<int> draws;
        bool bCarrier;
        double blockAfter;
    };
    // Every step uses the same controller, so keyBlockTime carries over. The first success at 2.0
    // sets the block to 62 but makes no carrier. The roll at 61 is refused. The carrier at 63,
    // with a second draw of 0, moves the block to 93.
    const Step steps[] = {
        {"a failed roll", 1.0, 0, {7}, false, 0.0},
        {"the first success only arms", 2.0, 0, {300, 16384}, false, 2.0 + 30.0 + 30.0},
        {"blocked: no draw", 61.0, 0, {0, 0}, false, 62.0},
        {"after the block, Rookie", 63.0, 0, {0, 0}, true, 93.0},
        {"Superstar Hero waits less", 94.0, 2, {100, 16384}, true, 94.0 + 30.0 + 7.5},
    };
    for (const Step& s : steps) {
        gc.totalTime = s.time;
        gc.difficulty = s.difficulty;
        Script script{s.draws};
        // std::ref keeps the script from being copied, so its next counter shows the draws the
        // roll took.
        EXPECT_EQ(gc.rollKeyCarrier(std::ref(script)), s.bCarrier) << s.name;
        EXPECT_DOUBLE_EQ(gc.keyBlockTime, s.blockAfter) << s.name;
    }
    gc.cheatCount.set(1);
    gc.totalTime = 200.0;
    Script success{{0, 0}};
    EXPECT_FALSE(gc.rollKeyCarrier(std::ref(success))) << "never with cheats";
    // No draw was taken: cheats end the roll before the generator is called.
    EXPECT_EQ(success.next, 0u);
}

namespace {

class KeyCarrierTest : public ShipFixture {
protected:
    void TearDown() override
    {
        Enemy::rand15 = [] { return qelRand(); };
        ShipFixture::TearDown();
    }
    // A candidate on both machines in the wave-object layer, which owns it.
    std::pair<Enemy*, Enemy*> candidate()
    {
        auto [onServerEnemy, onClientEnemy] = placed<Enemy>(&GameController::enemyLayer);
        // Construction and hit points are set on the server only. toClient then carries the enemy
        // over, and use(*server) makes the server current again.
        onServerEnemy->rpc_local_construct();
        onServerEnemy->rpc_local_setHitPoints(10, -1);
        toClient();
        use(*server);
        // Position, glow size and scale are set on both copies after replication, so both machines
        // agree on where the glow is and how large it is.
        for (Enemy* e : {onServerEnemy, onClientEnemy}) {
            e->setPosition(40.0f, 100.0f, 0.0f);
            e->glowSize = 64.0f;
            e->setScale(1.5f);
        }
        // Only the server copy is marked, yet the test expects a glow on the client as well.
        onServerEnemy->bKeyCarrierCandidate = true;
        // Not the game's first success, and every roll succeeds.
        onServer.controller->keyBlockTime = -1.0;
        Enemy::rand15 = [] { return 0; };
        return {onServerEnemy, onClientEnemy};
    }
    static std::vector<EnemyGlow*> glowsIn(QelBase* layer)
    {
        std::vector<EnemyGlow*> glows;
        for (QelBase* child : childrenOf(layer))
            if (auto* glow = dynamic_cast<EnemyGlow*>(child))
                glows.push_back(glow);
        return glows;
    }
};

}

TEST_F(KeyCarrierTest, ACarrierGlowsForSixteenSecondsAtItsOwnSize)
{
    auto enemy = candidate();
    frame(1.0 / 64.0);
    ASSERT_NE(enemy.first->keyGlow.get(), nullptr);
    ASSERT_NE(enemy.second->keyGlow.get(), nullptr) << "the glow is made on the client too";
    EXPECT_EQ(onServer.controller->waveStats.keysAvailable.get(), 1) << "one key carrier made";
    auto* glow = static_cast<EnemyGlow*>(enemy.second->keyGlow.get());
    ASSERT_EQ(glowsIn(onClient.controller->trackLayer).size(), 1u);
    ASSERT_NE(glow->sprite, nullptr);

    // With the first frame that makes 41 frames, about 0.64 s, which is past the half-second of
    // growth.
    frames(40, 1.0 / 64.0);
    EXPECT_EQ(glow->state, EnemyGlow::STATE_SHINING);
    EXPECT_NEAR(glow->currentScale() * glow->sprite->pSkin->width, 64.0f * 1.5f, 0.01f)
        << "full grown after half a second: the enemy's glow size times its scale";
    EXPECT_NEAR(glow->position.x, 40.0f, 0.01f) << "the glow follows its enemy";

    // 15 * 64 - 41 + 40 = 959 frames bring the total to 1000. That is 15.625 s, or 0.625 s past
    // the 15 s mark.
    frames(15 * 64 - 41 + 40, 1.0 / 64.0);
    EXPECT_EQ(glow->state, EnemyGlow::STATE_SHRINKING);
    EXPECT_NEAR(glow->currentScale(), 0.0f, 1e-6f) << "shrunk half a second after the 15 s mark";
    // 40 more frames reach 1040, which is 16.25 s.
    frames(40, 1.0 / 64.0);
    EXPECT_TRUE(glowsIn(onServer.controller->trackLayer).empty()) << "gone a second after the mark";
    EXPECT_TRUE(glowsIn(onClient.controller->trackLayer).empty());
    EXPECT_EQ(enemy.first->keyGlow.get(), nullptr) << "the enemy may be picked anew";
}

TEST_F(KeyCarrierTest, ACarrierDestroyedOnScreenAlwaysDropsAKey)
{
    auto enemy = candidate();
    frame(1.0 / 64.0);
    ASSERT_NE(enemy.first->keyGlow.get(), nullptr);
    // The loot roll draws 32767: nothing below a certain chance succeeds.
    Enemy::rand15 = [] { return QEL_RAND_MAX; };
    // 100 damage against 10 hit points destroys the enemy at its own position, 40, 100.
    enemy.first->damage(ship.first, 100, 0, 40.0f, 100.0f, 0.0f, nullptr);
    frame(1.0 / 64.0);
    for (Side* side : {&onServer, &onClient}) {
        auto pickups = childrenOf(side->controller->pickupLayer);
        ASSERT_EQ(pickups.size(), 1u);
        EXPECT_NE(dynamic_cast<CollectibleKey*>(pickups[0]), nullptr);
        EXPECT_EQ(side->controller->waveStats.keysSpawned.get(), 1) << "one key dropped";
    }
    frames(2, 1.0 / 64.0);
    EXPECT_TRUE(glowsIn(onServer.controller->trackLayer).empty()) << "the glow ends with its enemy";
    EXPECT_TRUE(glowsIn(onClient.controller->trackLayer).empty());
}
