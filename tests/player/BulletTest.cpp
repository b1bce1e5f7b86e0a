#include "engine/NetRole.h"
#include "game/CollisionVolume.h"
#include "game/GameController.h"
#include "game/PlayerInfo.h"
#include "player/BulletMachineGun1.h"
#include "player/BulletGatling.h"
#include "player/PlayerObject.h"
#include "support/ShipFixture.h"
#include <gtest/gtest.h>

namespace {

constexpr double FRAME = 1.0 / 64.0;
constexpr float HALF_PI = 1.5707963f;

class BulletTest : public ShipFixture {
protected:
    // A streak launched on both machines, as a fire function makes it.
    std::pair<BulletFast*, BulletFast*> launch(BulletFast* onServerStreak, BulletFast* onClientStreak, bool bOwned,
                                               float x, float y, float angle, float speed)
    {
        use(*server);
        server->registerObject(onServerStreak, 0);
        server->outgoingPacket.clear();
        client->registerObject(onClientStreak, onServerStreak->objectUID);
        syncIds();
        for (auto [streak, side, role] : {std::tuple{onServerStreak, &onServer, server.get()},
                                          std::tuple{onClientStreak, &onClient, client.get()}}) {
            use(*role);
            role->bExecutesOnServer = role->bExecutesOnClient = true;
            streak->local_launch(bOwned ? (role == server.get() ? player.first : player.second) : nullptr, x, y, 0.0f,
                                 angle, speed);
            role->bExecutesOnServer = role->bExecutesOnClient = false;
            QelBase* layer = bOwned ? side->controller->playerBulletLayer : side->controller->enemyBulletLayer;
            layer->addChild(streak);
        }
        use(*server);
        server->outgoingPacket.clear();
        return {onServerStreak, onClientStreak};
    }
};

}

TEST_F(BulletTest, AStreakHitsTheNearerOfTwoVolumesOnceAndIsRemovedWhenItHasPassed)
{
    auto far = addEnemy(0.0f, 150.0f, 20.0f);
    auto near = addEnemy(0.0f, 100.0f, 20.0f);
    int shotsBefore = onServer.controller->waveStats.shotsFired.get();
    auto streak = launch(new BulletMachineGun1, new BulletMachineGun1, true, 0.0f, 0.0f, HALF_PI, 3000.0f);
    EXPECT_EQ(onServer.controller->waveStats.shotsFired.get(), shotsBefore + 1);
    EXPECT_FALSE(streak.first->bDiesOnImpact);
    float length = streak.first->referenceLength();
    ASSERT_GT(length, 0.0f);
    int hitFrame = -1;
    int removedFrame = -1;
    for (int i = 0; i < 40 && removedFrame < 0; ++i) {
        frame(FRAME);
        if (hitFrame < 0 && !near.first->hits.empty())
            hitFrame = i;
        if (streak.first->bRemoved || childrenOf(onServer.controller->playerBulletLayer).empty())
            removedFrame = i;
    }
    ASSERT_EQ(near.first->hits.size(), 1u) << "one hit in the streak's life";
    EXPECT_TRUE(far.first->hits.empty()) << "the nearer volume along the track takes the hit";
    EXPECT_EQ(near.second->hits.size(), 1u) << "the hit runs on the client too";
    EXPECT_EQ(near.first->hits[0].amount, 70);
    EXPECT_EQ(near.first->hits[0].kinds, 64);
    EXPECT_NEAR(near.first->hits[0].y, 80.0f, 1.0f) << "the point of impact is the volume's near edge";
    // Reaching the volume's edge at y = 80 takes the first frame whose head is beyond it.
    EXPECT_EQ(hitFrame, 1);
    EXPECT_EQ(player.first->pendingDamage, 70);
    EXPECT_EQ(player.second->pendingDamage, 70);
    // Removed once the whole streak has passed the point of impact.
    int passFrame = static_cast<int>((length + 80.0f) / (3000.0f * FRAME));
    EXPECT_GE(removedFrame, passFrame - 1);
    EXPECT_LE(removedFrame, passFrame + 1);
}

TEST_F(BulletTest, AStreakWithoutAnOwnerHitsThePlayersOnly)
{
    untilPlaying();
    auto enemy = addEnemy(ship.first->position.x, ship.first->position.y + 100.0f, 20.0f);
    float x = ship.first->position.x;
    float y = ship.first->position.y;
    // Fired from above at the ship, past the enemy.
    int shotsBefore = onServer.controller->waveStats.shotsFired.get();
    launch(new BulletGatling, new BulletGatling, false, x, y + 200.0f, -HALF_PI, 1000.0f);
    EXPECT_EQ(onServer.controller->waveStats.shotsFired.get(), shotsBefore) << "an enemy shot never counts";
    frames(20, FRAME);
    EXPECT_TRUE(enemy.first->hits.empty());
    EXPECT_EQ(ship.first->state, PlayerObject::STATE_DESTROYED);
    EXPECT_EQ(ship.second->state, PlayerObject::STATE_DESTROYED);
}

TEST_F(BulletTest, AStreakThatHitsNothingLeavesTheViewAndIsRemoved)
{
    auto streak = launch(new BulletMachineGun1, new BulletMachineGun1, true, 0.0f, 0.0f, HALF_PI, 3000.0f);
    // The view reaches 300 units up at zoom 1; the streak leaves it after a tenth of a second.
    int removed = -1;
    for (int i = 0; i < 20 && removed < 0; ++i) {
        frame(FRAME);
        if (childrenOf(onServer.controller->playerBulletLayer).empty())
            removed = i;
    }
    EXPECT_GE(removed, 5);
    EXPECT_LE(removed, 9);
    EXPECT_TRUE(childrenOf(onClient.controller->playerBulletLayer).empty()) << "deleted on the client too";
}

TEST_F(BulletTest, APointTestTakesTheFirstHittableVolumeInListOrder)
{
    auto first = addEnemy(0.0f, 0.0f, 20.0f);
    auto second = addEnemy(5.0f, 0.0f, 20.0f);
    auto third = addEnemy(-5.0f, 0.0f, 20.0f);
    QelBase* list = &onServer.controller->enemyVolumeList;
    const float point[3] = {0.0f, 0.0f, 0.0f};
    auto volumeOf = [](GameObject* o) { return static_cast<CollisionVolume*>(o->collisionVolumes.firstChild); };
    EXPECT_EQ(Bullet::findPointHit(list, point, 2.0f), volumeOf(first.first));
    first.first->bInvulnerable = true;
    EXPECT_EQ(Bullet::findPointHit(list, point, 2.0f), volumeOf(second.first)) << "an invulnerable owner is passed";
    volumeOf(second.first)->bEnabled = false;
    EXPECT_EQ(Bullet::findPointHit(list, point, 2.0f), volumeOf(third.first)) << "a disabled volume is passed";
    const float away[3] = {0.0f, 250.0f, 0.0f};
    EXPECT_EQ(Bullet::findPointHit(list, away, 2.0f), nullptr);
}

TEST_F(BulletTest, AnUnownedHitCountsNothingAndAnOwnedOneCountsEvenWhenNotAShot)
{
    auto enemy = addEnemy(0.0f, 100.0f, 20.0f);
    auto* volume = static_cast<CollisionVolume*>(enemy.first->collisionVolumes.firstChild);
    Statistics& stats = onServer.controller->waveStats;
    int fired = stats.shotsFired.get();
    int hit = stats.shotsHit.get();
    auto* unowned = make<BulletGatling>(server.get());
    unowned->onHit(volume, 0.0f, 80.0f, 0.0f);
    EXPECT_EQ(stats.shotsFired.get(), fired);
    EXPECT_EQ(stats.shotsHit.get(), hit);
    auto* owned = make<BulletGatling>(server.get());
    owned->bCountsAsShot = false;
    owned->setOwner(player.first);
    EXPECT_EQ(stats.shotsFired.get(), fired) << "not counted as a shot";
    owned->onHit(volume, 0.0f, 80.0f, 0.0f);
    EXPECT_EQ(stats.shotsHit.get(), hit + 1);
    EXPECT_EQ(enemy.first->hits.size(), 2u);
    server->outgoingPacket.clear();
}
