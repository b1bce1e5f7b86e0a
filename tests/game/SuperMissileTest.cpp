/*
 * Tests the ship's super weapon on the server and client pair that ShipFixture provides. The
 * fixture helpers launch through the server's missile launcher, take the weapon as the first child
 * of the server's player bullet layer, and put an enemy bullet on both machines. The tests then
 * step frames of 1/64 s and watch the hits recorded on the enemy's server and client copies. They
 * cover a missile's explosion frame against an independent flight model, an overshoot in one long
 * frame, how the missile key spends stock, and the alternative mine with its one-second fuse.
 */
#include "engine/NetRole.h"
#include "game/CollisionVolume.h"
#include "game/GameController.h"
#include "game/MissileLauncher.h"
#include "game/PlayerInfo.h"
#include "game/SuperMine.h"
#include "game/SuperMissile.h"
#include "player/PlayerObject.h"
#include "support/ShipFixture.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

// 64 frames per second, so the mine's one-second fuse is 64 of these.
constexpr double FRAME = 1.0 / 64.0;

class SuperMissileTest : public ShipFixture {
protected:
    // A missile or mine made on both machines inside the launch, as the
    // launcher makes it.
    void launchAt(float x, float y)
    {
        // Makes the server the acting side before the launch call. One frame then lets the launch
        // take effect on both machines.
        use(*server);
        // Heading 1.5707963 is pi/2, pointing up along +y. The missile test checks that this
        // heading reaches the weapon.
        ship.first->missileLauncher->rpc_launch(x, y, 0.0f, 1.5707963f);
        frame(FRAME);
    }
    GameObject* onServerWeapon()
    {
        auto children = childrenOf(onServer.controller->playerBulletLayer);
        // Null when the layer is empty. The cast is static, so callers use dynamic_cast to tell a
        // missile from a mine.
        return children.empty() ? nullptr : static_cast<GameObject*>(children.front());
    }
    // An enemy bullet on both machines.
    void addEnemyBullet()
    {
        // The same bullet goes into both layers, so the test can check that the blast clears the
        // client's layer as well as the server's.
        for (Side* side : {&onServer, &onClient})
            side->controller->enemyBulletLayer->addChild(new QelBase);
    }
};

}

TEST_F(SuperMissileTest, AMissileFromBelowExplodesOnTheFrameItComesWithin64Units)
{
    auto enemy = addEnemy(200.0f, 100.0f, 20.0f);
    addEnemyBullet();
    launchAt(0.0f, -300.0f);
    auto* missile = dynamic_cast<SuperMissile*>(onServerWeapon());
    ASSERT_NE(missile, nullptr);
    EXPECT_FLOAT_EQ(missile->heading, 1.5707963f) << "it points at the centre";
    // The flight worked out apart: speed first, then the step with the new speed.
    float speed = 25.0f;
    float y = -300.0f;
    // Speed is updated before position on every step, and this first step is the launch frame,
    // which expected does not count. For example, speed becomes 25 + 150/64 = 27.34 and y becomes
    // about -300 + 0.43 = -299.57.
    speed += 150.0f * static_cast<float>(FRAME);
    y += speed * static_cast<float>(FRAME);
    int expected = 0;
    // Counts the further frames until |y| < 64. Each counted step matches one frame the check loop
    // below steps before it sees a hit.
    while (std::fabs(y) >= 64.0f) {
        speed += 150.0f * static_cast<float>(FRAME);
        y += speed * static_cast<float>(FRAME);
        ++expected;
    }
    int exploded = -1;
    // Hits are checked before each frame, so exploded is the number of frames stepped after the
    // launch. The 400 cap ends the loop with -1 if no hit ever lands.
    for (int i = 0; i < 400 && exploded < 0; ++i) {
        if (!enemy.first->hits.empty())
            exploded = i;
        else
            frame(FRAME);
    }
    EXPECT_EQ(exploded, expected);
    ASSERT_EQ(enemy.first->hits.size(), 1u);
    EXPECT_EQ(enemy.first->hits[0].amount, SuperMissile::BLAST_DAMAGE);
    // The blast clears enemy bullets on both machines in the same frame that it damages the enemy.
    EXPECT_TRUE(childrenOf(onServer.controller->enemyBulletLayer).empty());
    EXPECT_TRUE(childrenOf(onClient.controller->enemyBulletLayer).empty());
    // One more frame carries the server's hit to the client and removes the missile from both
    // layers.
    frame(FRAME);
    // The server decides the damage through the controller and sends the hit.
    EXPECT_EQ(enemy.second->hits.size(), 1u) << "the client's copy takes the same hit";
    EXPECT_EQ(onServerWeapon(), nullptr);
    EXPECT_TRUE(childrenOf(onClient.controller->playerBulletLayer).empty());
}

TEST_F(SuperMissileTest, AMissileThatOvershootsInOneLongFrameStillExplodes)
{
    auto enemy = addEnemy(0.0f, 200.0f, 20.0f);
    launchAt(0.0f, -300.0f);
    // One frame of 5 s carries it far past the centre.
    frame(5.0);
    EXPECT_EQ(enemy.first->hits.size(), 1u);
    frame(FRAME);
    EXPECT_EQ(onServerWeapon(), nullptr);
}

TEST_F(SuperMissileTest, TheMissileKeySpendsOneMissileOnlyWhileOneIsLeftAndTheShipPlays)
{
    use(*server);
    // Sets the stock to one on the server. setMissile presses the key for the next frame.
    player.first->rpc_local_setMissiles(1);
    setMissile(true);
    frame(FRAME);
    EXPECT_EQ(player.first->missiles.get(), 1) << "not while the ship enters";
    // Steps until the ship has finished entering. Only from then on does a key press spend a
    // missile.
    untilPlaying();
    setMissile(true);
    frame(FRAME);
    EXPECT_EQ(player.first->missiles.get(), 0);
    EXPECT_EQ(player.second->missiles.get(), 0);
    EXPECT_NE(dynamic_cast<SuperMissile*>(onServerWeapon()), nullptr);
    EXPECT_EQ(childrenOf(onClient.controller->playerBulletLayer).size(), 1u);
    EXPECT_EQ(onServer.controller->waveStats.missilesUsed.get(), 1);
    // A third press with the stock at 0 must add nothing, so the layer still holds only the first
    // missile.
    setMissile(true);
    frame(FRAME);
    EXPECT_EQ(childrenOf(onServer.controller->playerBulletLayer).size(), 1u) << "no missile left";
}

TEST_F(SuperMissileTest, AMineStaysAndGoesOffAfterOneSecond)
{
    // The unlock is set on both controllers, so the launcher makes a SuperMine instead of a
    // missile.
    for (Side* side : {&onServer, &onClient})
        side->controller->unlocks[GameController::UNLOCKABLEALTERNATIVESUPER] = true;
    auto enemy = addEnemy(0.0f, 200.0f, 20.0f);
    launchAt(100.0f, -250.0f);
    auto* mine = dynamic_cast<SuperMine*>(onServerWeapon());
    ASSERT_NE(mine, nullptr);
    // The launch frame already counted one frame of the fuse.
    int exploded = -1;
    for (int i = 1; i < 200 && exploded < 0; ++i) {
        frame(FRAME);
        if (!enemy.first->hits.empty())
            exploded = i;
        else
            EXPECT_FLOAT_EQ(mine->position.x, 100.0f);
    }
    EXPECT_EQ(exploded, 63) << "64 frames of 1/64 s";
    EXPECT_EQ(enemy.first->hits.size(), 1u);
    frame(FRAME);
    EXPECT_EQ(enemy.second->hits.size(), 1u) << "the client's copy takes the same hit";
}
