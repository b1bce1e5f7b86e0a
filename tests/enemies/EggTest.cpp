/*
 * Tests the egg that falls as an enemy bullet and the egg shell that holds an enemy, on a paired
 * server and client with a ship. `SetUp` pins `Enemy::rand15` to its maximum and gives each
 * controller a `holdingNode` with its own id, where a released enemy goes. `TearDown` puts
 * `qelRand` back. The tests cover the fall and break, the shell's damage stages and crack pitch,
 * the release of contents and coin, and the spin that hits give the shell.
 */
#include "effects/EggBreak.h"
#include "enemies/CollectibleFloatingCoin.h"
#include "enemies/Egg.h"
#include "enemies/EggShell.h"
#include "enemies/Enemy.h"
#include "engine/QelRandom.h"
#include "game/GameController.h"
#include "player/PlayerObject.h"
#include "support/ShipFixture.h"
#include <gtest/gtest.h>

namespace {

constexpr float PI = 3.1415927f;

class EggTest : public ShipFixture {
protected:
    void SetUp() override
    {
        ShipFixture::SetUp();
        // A skipped base setup leaves no roles, so nothing here may run.
        if (IsSkipped())
            return;
        // A draw of 32767 fails every loot chance below 1.
        Enemy::rand15 = [] { return QEL_RAND_MAX; };
        // The server's node gets id 2000000 and the client's 2000001.
        int id = 2000000;
        for (auto [side, role] : {std::pair{&onServer, server.get()}, std::pair{&onClient, client.get()}})
            side->controller->holdingNode = make<QelBase>(role, id++);
    }
    void TearDown() override
    {
        Enemy::rand15 = [] { return qelRand(); };
        ShipFixture::TearDown();
    }
};

}

TEST_F(EggTest, AnEggFallsAndBreaksJustBelowTheBottomEdge)
{
    auto egg = placed<Egg>(&GameController::enemyBulletLayer);
    // The egg starts at (300, 0), heads straight down at 150 and is launched with two flags,
    // `true` then `false`.
    egg.first->rpc_local_launch({300, 0, 0}, -PI / 2, 150.0f, true, false);
    toClient();
    float lastY = 0.0f;
    for (int i = 0; i < 400 && !egg.first->bRemoved; ++i) {
        // `lastY` keeps the position from before the frame in which the egg broke.
        lastY = egg.first->position.y;
        frame(1.0 / 64.0);
    }
    ASSERT_TRUE(egg.first->bRemoved);
    float bottom = onServer.controller->getBottomEdge();
    EXPECT_LT(egg.first->position.y, bottom);
    EXPECT_GE(lastY, bottom - 16.0f) << "it breaks within 16 units below the edge";
    int breaks = 0;
    for (QelBase* effect : childrenOf(onClient.controller->backEffectLayer))
        breaks += dynamic_cast<EggBreak*>(effect) != nullptr;
    EXPECT_EQ(breaks, 1) << "the splash shows on the client";
    EXPECT_TRUE(childrenOf(onServer.controller->backEffectLayer).empty()) << "and only there";
}

TEST_F(EggTest, ShellStagesFollowTheHitPointsAndNeverDivideByZero)
{
    struct Case {
        int stages;
        int maxHitPoints;
        int hitPoints;
        int stage;
    };
    // With 300 hit points over three stages, the stage changes exactly at 200 and at 100. With 100
    // hit points, 35 is still stage 1 and 34 is stage 2. A single stage stays at 0. Zero max hit
    // points with -5 gives the last stage, 3 of 4, not a division by zero.
    const Case cases[] = {
        {3, 300, 300, 0}, {3, 300, 201, 0}, {3, 300, 200, 1}, {3, 300, 101, 1}, {3, 300, 100, 2},
        {3, 100, 35, 1},  {3, 100, 34, 2},  {1, 300, 1, 0},   {2, 100, 50, 1},  {4, 0, -5, 3},
    };
    EggShell shell;
    for (const Case& c : cases) {
        shell.classprop_numDamageStages = c.stages;
        shell.maxHitPoints = c.maxHitPoints;
        shell.hitPoints = c.hitPoints;
        shell.calcDamageStage();
        EXPECT_EQ(shell.damageStage, c.stage) << c.stages << " stages, " << c.hitPoints << "/" << c.maxHitPoints;
    }
    EXPECT_GE(EggShell().classprop_numDamageStages, 3) << "one stage per picture of the generated art";
    // The pitch falls by 0.2 per crack from 0.15: 0.15, -0.05, -0.25.
    EXPECT_FLOAT_EQ(EggShell::crackPitch(1, 4), 0.15f);
    EXPECT_FLOAT_EQ(EggShell::crackPitch(2, 4), -0.05f);
    EXPECT_FLOAT_EQ(EggShell::crackPitch(3, 4), -0.25f);
    EXPECT_FLOAT_EQ(EggShell::crackPitch(1, 2), 0.15f) << "two pictures give a single crack";
}

TEST_F(EggTest, ABrokenShellReleasesItsEnemyWhereItWasAndItsCoin)
{
    auto shell = placed<EggShell>(&GameController::enemyLayer);
    // The shell is constructed with a coin value of 2.
    shell.first->rpc_local_construct(1.0f, 2);
    toClient();
    use(*server);
    auto chick = twins<Enemy>();
    syncIds();
    chick.first->rpc_local_construct();
    chick.first->rpc_local_setHitPoints(10, -1);
    shell.first->rpc_local_setContents(chick.first);
    toClient();
    use(*server);
    for (EggShell* s : {shell.first, shell.second})
        s->setPosition(-50.0f, 120.0f, 0.0f);
    frame(1.0 / 64.0);
    // While the shell holds it, the enemy is invulnerable on the client too.
    EXPECT_TRUE(chick.second->bInvulnerable) << "held enemies cannot be hit";

    // The hit lands at y 100, but the release uses the shell's position at y 120. The server
    // clears the contents at once.
    shell.first->damage(ship.first, 1000000, 0, -50.0f, 100.0f, 0.0f, nullptr);
    EXPECT_EQ(shell.first->contents.get(), nullptr);
    frame(1.0 / 64.0);

    for (auto [e, side] : {std::pair{chick.first, &onServer}, std::pair{chick.second, &onClient}}) {
        EXPECT_EQ(e->parent, side->controller->holdingNode) << "handed to the controller";
        EXPECT_NEAR(e->position.x, -50.0f, 0.01f);
        EXPECT_NEAR(e->position.y, 120.0f, 0.01f);
        auto pickups = childrenOf(side->controller->pickupLayer);
        ASSERT_EQ(pickups.size(), 1u);
        auto* coin = dynamic_cast<CollectibleFloatingCoin*>(pickups[0]);
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->value, 2);
        // The coin is worth 1000 points and falls at 50 straight down.
        EXPECT_EQ(coin->points, 1000);
        EXPECT_NEAR(coin->velocity.x, 0.0f, 0.1f);
        EXPECT_NEAR(coin->velocity.y, -50.0f, 0.1f) << "straight down the screen";
    }
}

TEST_F(EggTest, HitsSpinTheShellByWhichSideTheyStrike)
{
    auto shell = placed<EggShell>(&GameController::enemyLayer);
    shell.first->rpc_local_construct(1.0f, 0);
    toClient();
    use(*server);
    for (EggShell* s : {shell.first, shell.second})
        s->setPosition(0.0f, 0.0f, 0.0f);
    auto bullet = twins<GameObject>();
    bullet.first->setHeading(PI / 2);
    // A bullet heading up that strikes at x +30 turns the shell by +1.
    shell.first->damage(bullet.first, 1, 0, 30.0f, 0.0f, 0.0f, nullptr);
    EXPECT_NEAR(shell.first->spin, 1.0f, 1e-5f) << "a bullet flying up strikes the right side";
    for (int i = 0; i < 10; ++i)
        shell.first->damage(bullet.first, 1, 0, -30.0f, 0.0f, 0.0f, nullptr);
    EXPECT_NEAR(shell.first->spin, -2.0f * PI, 1e-5f) << "the left side turns it back, within one turn a second";
    // The spin reaches the client, within 0.01.
    toClient();
    EXPECT_NEAR(shell.second->spin, shell.first->spin, 0.01f);
}
