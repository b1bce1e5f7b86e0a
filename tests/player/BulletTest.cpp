/*
 * Drives player and enemy bullets through a server and a client stepped together by the fixture.
 * It checks what they hit, the damage and kind, how wave statistics count them, and when they are
 * removed. Each bullet is built twice: registered on the server, then on the client under the
 * server's object id. It is launched on both with local execution switched on and added to a layer
 * of each controller. Frames then run on both machines, and hits are read from dummy enemies whose
 * pairs hold the server's copy first and the client's second.
 */
#include "engine/NetRole.h"
#include "game/CollisionVolume.h"
#include "game/GameController.h"
#include "game/PlayerInfo.h"
#include "player/BulletMachineGun1.h"
#include "player/BulletFork.h"
#include "player/BulletFlamethrower.h"
#include "player/BulletFluGlop.h"
#include "player/BulletFork2.h"
#include "player/BulletGatling.h"
#include "player/BulletIon.h"
#include "player/BulletIon2.h"
#include "player/BulletNeutron.h"
#include "player/BulletNeutron2.h"
#include "player/BulletNeutron3.h"
#include "player/BulletRocket.h"
#include "player/BulletSwarm1.h"
#include "player/PlayerObject.h"
#include "support/ShipFixture.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

// One frame lasts 1/64 s; speeds below are in units per second, so 3000 moves 46.875 units per
// frame.
constexpr double FRAME = 1.0 / 64.0;
// Angles are in radians with 0 along +x, so HALF_PI launches straight up in y.
constexpr float HALF_PI = 1.5707963f;

class BulletTest : public ShipFixture {
protected:
    // A streak launched on both machines, as a fire function makes it.
    std::pair<BulletFast*, BulletFast*> launch(BulletFast* onServerStreak, BulletFast* onClientStreak, bool bOwned,
                                               float x, float y, float angle, float speed)
    {
        use(*server);
        // Registered on the server first so its objectUID exists for the client copy. The queued
        // outgoing data is dropped because the client copy is registered directly under that same
        // id.
        server->registerObject(onServerStreak, 0);
        server->outgoingPacket.clear();
        client->registerObject(onClientStreak, onServerStreak->objectUID);
        syncIds();
        for (auto [streak, side, role] : {std::tuple{onServerStreak, &onServer, server.get()},
                                          std::tuple{onClientStreak, &onClient, client.get()}}) {
            use(*role);
            // Both execution flags are set only for the launch itself and cleared again before the
            // layer takes the streak.
            role->bExecutesOnServer = role->bExecutesOnClient = true;
            // Each copy gets its own machine's player info, or no owner at all.
            streak->local_launch(bOwned ? (role == server.get() ? player.first : player.second) : nullptr, x, y, 0.0f,
                                 angle, speed);
            role->bExecutesOnServer = role->bExecutesOnClient = false;
            // Owned streaks join the player bullet layer, unowned ones the enemy bullet layer.
            QelBase* layer = bOwned ? side->controller->playerBulletLayer.get() : side->controller->enemyBulletLayer.get();
            layer->addChild(streak);
        }
        use(*server);
        // Drops the traffic the launches queued, so both copies stay exactly as built here.
        server->outgoingPacket.clear();
        return {onServerStreak, onClientStreak};
    }

    // A point bullet of the kind launched by the first player (or by nobody)
    // on both machines, as a fire function makes it; kinds launched with a
    // speed get the one given.
    template <class Kind>
    std::pair<Bullet*, Bullet*> launchPoint(float x, float y, float angle, float speed = 256.0f, bool bOwned = true)
    {
        use(*server);
        auto* onServerBullet = new Kind;
        auto* onClientBullet = new Kind;
        server->registerObject(onServerBullet, 0);
        server->outgoingPacket.clear();
        client->registerObject(onClientBullet, onServerBullet->objectUID);
        syncIds();
        for (auto [bullet, side, role] : {std::tuple{onServerBullet, &onServer, server.get()},
                                          std::tuple{onClientBullet, &onClient, client.get()}}) {
            use(*role);
            role->bExecutesOnServer = role->bExecutesOnClient = true;
            PlayerInfo* owner = !bOwned ? nullptr : role == server.get() ? player.first : player.second;
            // Kinds whose local_launch accepts a sixth float receive the speed. The others launch
            // with five arguments, so the speed argument is ignored for them.
            if constexpr (requires(Kind& kind, PlayerInfo* p, float f) { kind.local_launch(p, f, f, f, f, f); })
                bullet->local_launch(owner, x, y, 0.0f, angle, speed);
            else
                bullet->local_launch(owner, x, y, 0.0f, angle);
            role->bExecutesOnServer = role->bExecutesOnClient = false;
            // Unlike launch, this puts every point bullet in the player bullet layer, owned or
            // not.
            side->controller->playerBulletLayer->addChild(bullet);
        }
        use(*server);
        server->outgoingPacket.clear();
        return {onServerBullet, onClientBullet};
    }
};

}

TEST_F(BulletTest, AStreakHitsTheNearerOfTwoVolumesOnceAndIsRemovedWhenItHasPassed)
{
    // Both enemies lie on the track above the origin with radius 20; the nearer one's lower edge
    // is at y 80.
    auto far = addEnemy(0.0f, 150.0f, 20.0f);
    auto near = addEnemy(0.0f, 100.0f, 20.0f);
    int shotsBefore = onServer.controller->waveStats.shotsFired.get();
    // Owned and launched straight up at 3000, which is 46.875 units per frame.
    auto streak = launch(new BulletMachineGun1, new BulletMachineGun1, true, 0.0f, 0.0f, HALF_PI, 3000.0f);
    // The owned launch alone counts one shot fired.
    EXPECT_EQ(onServer.controller->waveStats.shotsFired.get(), shotsBefore + 1);
    // A streak flies on after a hit rather than dying, which is why its removal is timed
    // separately.
    EXPECT_FALSE(streak.first->bDiesOnImpact);
    float length = streak.first->referenceLength();
    ASSERT_GT(length, 0.0f);
    int hitFrame = -1;
    int removedFrame = -1;
    // Records the first frame index with a hit and the first with the streak gone from the server,
    // stopping at removal or after 40 frames.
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
    // The hit's damage also reaches the owning player's pendingDamage on each machine.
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
    // The enemy sits 100 above the ship, between it and the launch point 200 above.
    auto enemy = addEnemy(ship.first->position.x, ship.first->position.y + 100.0f, 20.0f);
    float x = ship.first->position.x;
    float y = ship.first->position.y;
    // Fired from above at the ship, past the enemy.
    int shotsBefore = onServer.controller->waveStats.shotsFired.get();
    // Unowned and fired straight down at 1000, which is 15.625 units per frame; 20 frames carry it
    // 312.5 units, past the ship.
    launch(new BulletGatling, new BulletGatling, false, x, y + 200.0f, -HALF_PI, 1000.0f);
    EXPECT_EQ(onServer.controller->waveStats.shotsFired.get(), shotsBefore) << "an enemy shot never counts";
    frames(20, FRAME);
    // With no owner, the streak passes the enemy untouched yet destroys the ship on both machines.
    EXPECT_TRUE(enemy.first->hits.empty());
    EXPECT_EQ(ship.first->state, PlayerObject::STATE_DESTROYED);
    EXPECT_EQ(ship.second->state, PlayerObject::STATE_DESTROYED);
}

TEST_F(BulletTest, ASatelliteShotWithoutAnOwnerStillHitsTheEnemiesAndNeverTheShip)
{
    untilPlaying();
    using Launch = std::pair<Bullet*, Bullet*> (BulletTest::*)(float, float, float, float, bool);
    // Each kind fires its own way, at an enemy of its own.
    struct Case {
        const char* kind;
        // Points at one launchPoint instantiation, so each case picks its bullet kind while
        // sharing the loop below.
        Launch launch;
        float heading;
    };
    // Headings 0, pi/2 and pi put each case's enemy 40 units to the right of, above, and to the
    // left of the ship.
    const Case cases[] = {
        {"flame", &BulletTest::launchPoint<BulletFlamethrower>, 0.0f},
        {"flu glop", &BulletTest::launchPoint<BulletFluGlop>, HALF_PI},
        {"rocket", &BulletTest::launchPoint<BulletRocket>, 2.0f * HALF_PI},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        float x = ship.first->position.x;
        float y = ship.first->position.y;
        // Each pass adds a fresh enemy of radius 4; enemies from earlier cases remain.
        auto enemy = addEnemy(x + 40.0f * std::cos(c.heading), y + 40.0f * std::sin(c.heading), 4.0f);
        // Fired from the ship's own spot: the ship is the nearest volume of all.
        (this->*c.launch)(x, y, c.heading, 256.0f, false);
        // Each shot is unowned at speed 256 and, through launchPoint, sits in the player bullet
        // layer. The loop runs until that layer empties on the server, at most 40 frames.
        for (int i = 0; i < 40 && !childrenOf(onServer.controller->playerBulletLayer).empty(); ++i)
            frame(FRAME);
        EXPECT_EQ(enemy.first->hits.size(), 1u);
        EXPECT_EQ(enemy.second->hits.size(), 1u) << "the hit runs on the client too";
        EXPECT_NE(ship.first->state, PlayerObject::STATE_DESTROYED);
        EXPECT_NE(ship.second->state, PlayerObject::STATE_DESTROYED);
    }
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
    // At 46.875 units per frame the head passes 300 after 6.4 frames, so removal is expected
    // between frame indexes 5 and 9.
    EXPECT_GE(removed, 5);
    EXPECT_LE(removed, 9);
    EXPECT_TRUE(childrenOf(onClient.controller->playerBulletLayer).empty()) << "deleted on the client too";
}

TEST_F(BulletTest, APointTestTakesTheFirstHittableVolumeInListOrder)
{
    // All three volumes have radius 20 and cover the origin, so only list order and the skip rules
    // decide the result.
    auto first = addEnemy(0.0f, 0.0f, 20.0f);
    auto second = addEnemy(5.0f, 0.0f, 20.0f);
    auto third = addEnemy(-5.0f, 0.0f, 20.0f);
    QelBase* list = &onServer.controller->enemyVolumeList;
    const float point[3] = {0.0f, 0.0f, 0.0f};
    auto volumeOf = [](GameObject* o) { return static_cast<CollisionVolume*>(o->collisionVolumes.firstChild); };
    // With nothing skipped, the volume added first is returned.
    EXPECT_EQ(Bullet::findPointHit(list, point, 2.0f), volumeOf(first.first));
    first.first->bInvulnerable = true;
    EXPECT_EQ(Bullet::findPointHit(list, point, 2.0f), volumeOf(second.first)) << "an invulnerable owner is passed";
    volumeOf(second.first)->bEnabled = false;
    EXPECT_EQ(Bullet::findPointHit(list, point, 2.0f), volumeOf(third.first)) << "a disabled volume is passed";
    const float away[3] = {0.0f, 250.0f, 0.0f};
    // No volume reaches 250 units up with a test radius of 2, so nothing is found.
    EXPECT_EQ(Bullet::findPointHit(list, away, 2.0f), nullptr);
}

TEST_F(BulletTest, AnUnownedHitCountsNothingAndAnOwnedOneCountsEvenWhenNotAShot)
{
    auto enemy = addEnemy(0.0f, 100.0f, 20.0f);
    auto* volume = static_cast<CollisionVolume*>(enemy.first->collisionVolumes.firstChild);
    Statistics& stats = onServer.controller->waveStats;
    int fired = stats.shotsFired.get();
    int hit = stats.shotsImpacted.get();
    // Made on the server only and never launched; onHit is called on it directly.
    auto* unowned = make<BulletGatling>(server.get());
    // An ownerless hit still damages the enemy but leaves both statistics unchanged.
    unowned->onHit(volume, 0.0f, 80.0f, 0.0f);
    EXPECT_EQ(stats.shotsFired.get(), fired);
    EXPECT_EQ(stats.shotsImpacted.get(), hit);
    auto* owned = make<BulletGatling>(server.get());
    // Owned but with bCountsAsShot off: setting the owner leaves shots fired unchanged, yet the
    // hit below still counts as an impact.
    owned->bCountsAsShot = false;
    owned->setOwner(player.first);
    EXPECT_EQ(stats.shotsFired.get(), fired) << "not counted as a shot";
    owned->onHit(volume, 0.0f, 80.0f, 0.0f);
    EXPECT_EQ(stats.shotsImpacted.get(), hit + 1);
    // Each of the two onHit calls delivered a hit, owned or not.
    EXPECT_EQ(enemy.first->hits.size(), 2u);
    // Drops whatever the direct calls queued for the client.
    server->outgoingPacket.clear();
}

TEST_F(BulletTest, PointBulletsFlyStraightHitTheirTargetOnceWithTheirKindsDamageAndDie)
{
    struct Case {
        std::pair<Bullet*, Bullet*> bullet;
        int damage;
        int kinds;
        // The first frame's flight: an ion bolt speeds up before it moves.
        float firstStep;
    };
    // Distance covered in one frame at the given speed.
    auto step = [](float speed) { return speed * static_cast<float>(FRAME); };
    // The ion bolt speeds up before moving: 128 plus 384 × 1/64 gives 134, so its first step is
    // 2.09375.
    float ionStep = step(128.0f + 384.0f * static_cast<float>(FRAME));
    // One target 120 units above each launch point, placed before the launch.
    std::vector<std::pair<TargetDummy*, TargetDummy*>> targets;
    for (int i = 0; i < 7; ++i) {
        // Targets run from x -300 to 300 in steps of 100, each 120 above its bullet's launch
        // point.
        targets.push_back(addEnemy(-300.0f + 100.0f * static_cast<float>(i), 120.0f, 10.0f));
        // The dummies stand still: no sweep from where their volumes were made.
        for (TargetDummy* dummy : {targets.back().first, targets.back().second}) {
            auto* volume = static_cast<CollisionVolume*>(dummy->collisionVolumes.firstChild);
            // Setting previousPosition to position removes any sweep from where the volumes were
            // built.
            volume->previousPosition = volume->position;
        }
    }
    // One frame passes before any bullet exists, so the frame after the launch is the bullets'
    // first flight step.
    frame(FRAME);
    // Each row gives the expected damage, kind and first step; the neutron steps are 512/64 = 8,
    // 544/64 = 8.5 and 576/64 = 9.
    std::vector<Case> cases = {
        {launchPoint<BulletIon>(-300.0f, 0.0f, HALF_PI), 100, 2, ionStep},
        {launchPoint<BulletIon2>(-200.0f, 0.0f, HALF_PI), 200, 2, ionStep},
        {launchPoint<BulletNeutron>(-100.0f, 0.0f, HALF_PI), 175, 8, step(512.0f)},
        {launchPoint<BulletNeutron2>(0.0f, 0.0f, HALF_PI), 300, 8, step(544.0f)},
        {launchPoint<BulletNeutron3>(100.0f, 0.0f, HALF_PI), 500, 8, step(576.0f)},
        {launchPoint<BulletFork>(200.0f, 0.0f, HALF_PI), 300, 64, step(512.0f)},
        {launchPoint<BulletFork2>(300.0f, 0.0f, HALF_PI), 450, 64, step(512.0f)},
    };
    frame(FRAME);
    for (const Case& c : cases) {
        EXPECT_NEAR(c.bullet.first->position.y, c.firstStep, 1e-3f) << c.bullet.first->getClass()->name;
        // The server and client copies agree on x after their first step.
        EXPECT_NEAR(c.bullet.first->position.x, c.bullet.second->position.x, 1e-3f);
    }
    // Within 60 more frames, each bullet must reach its target's lower edge at y 110.
    frames(60, FRAME);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        ASSERT_EQ(targets[i].first->hits.size(), 1u) << "case " << i;
        EXPECT_EQ(targets[i].second->hits.size(), 1u) << "the hit runs on the client too";
        EXPECT_EQ(targets[i].first->hits[0].amount, c.damage) << "case " << i;
        EXPECT_EQ(targets[i].first->hits[0].kinds, c.kinds) << "case " << i;
    }
    // Point bullets die on impact, so both layers end up empty.
    EXPECT_TRUE(childrenOf(onServer.controller->playerBulletLayer).empty()) << "every bullet died on impact";
    EXPECT_TRUE(childrenOf(onClient.controller->playerBulletLayer).empty());
}

TEST_F(BulletTest, ThePointKindsHitAVolumeNearThemAndNotOneThatOnlySweptPastThemInTheFrame)
{
    // One column per point kind, each with a target 280 units up.
    constexpr float COLUMNS[] = {-200.0f, -100.0f, 0.0f, 100.0f, 200.0f};
    std::vector<std::pair<TargetDummy*, TargetDummy*>> targets;
    for (float x : COLUMNS)
        targets.push_back(addEnemy(x, 280.0f, 10.0f));
    std::vector<std::pair<Bullet*, Bullet*>> bullets = {
        launchPoint<BulletIon>(COLUMNS[0], 0.0f, HALF_PI),     launchPoint<BulletNeutron>(COLUMNS[1], 0.0f, HALF_PI),
        launchPoint<BulletFork>(COLUMNS[2], 0.0f, HALF_PI),    launchPoint<BulletFluGlop>(COLUMNS[3], 0.0f, HALF_PI),
        launchPoint<BulletRocket>(COLUMNS[4], 0.0f, HALF_PI),
    };
    // The server's volumes, placed by hand: the dummies never move them.
    auto place = [&](size_t i, Vector3 from, Vector3 to) {
        // Only the server's volume is moved, with bInsidePlayfield set by hand as well.
        auto* volume = static_cast<CollisionVolume*>(targets[i].first->collisionVolumes.firstChild);
        volume->previousPosition = from;
        volume->position = to;
        volume->bInsidePlayfield = true;
    };
    // In this frame each volume crosses its bullet's column from above to
    // far below, through the point where the bullet will be.
    for (size_t i = 0; i < bullets.size(); ++i)
        place(i, {COLUMNS[i], 200.0f, 0.0f}, {COLUMNS[i], -200.0f, 0.0f});
    // In this frame each volume sweeps from y 200 to -200, across every height its bullet
    // occupies.
    frame(FRAME);
    for (size_t i = 0; i < bullets.size(); ++i) {
        auto* volume = static_cast<CollisionVolume*>(targets[i].first->collisionVolumes.firstChild);
        const Vector3& at = bullets[i].first->position;
        const float point[3] = {at.x, at.y, at.z};
        // Confirms the sweep covered the bullet, so the empty hit list shows the point kinds
        // ignore the sweep.
        ASSERT_TRUE(volume->sweepHitsPoint(point, 0.0f)) << "the volume swept over the bullet";
        EXPECT_TRUE(targets[i].first->hits.empty()) << bullets[i].first->getClass()->name << " swept past";
    }
    // No bullet died, so all five remain in the server's layer.
    ASSERT_EQ(childrenOf(onServer.controller->playerBulletLayer).size(), bullets.size());
    std::vector<int> damages;
    for (size_t i = 0; i < bullets.size(); ++i) {
        // Damage is read before the frame in which the bullets hit.
        damages.push_back(bullets[i].first->damage);
        // Each volume now waits still, 8 units ahead on its bullet's upward track.
        Vector3 ahead = bullets[i].first->position + Vector3{0.0f, 8.0f, 0.0f};
        place(i, ahead, ahead);
    }
    frame(FRAME);
    // The glop's and the rocket's shock waves may strike their target again;
    // the bullet's own hit comes first.
    for (size_t i = 0; i < bullets.size(); ++i) {
        ASSERT_FALSE(targets[i].first->hits.empty()) << "column " << i;
        EXPECT_EQ(targets[i].first->hits[0].amount, damages[i]) << "column " << i;
        ASSERT_FALSE(targets[i].second->hits.empty()) << "the hit runs on the client too";
        EXPECT_EQ(targets[i].second->hits[0].amount, damages[i]) << "column " << i;
    }
}

TEST_F(BulletTest, APointBulletThatHitsNothingIsRemovedOnceOutOfView)
{
    launchPoint<BulletNeutron>(0.0f, 0.0f, HALF_PI);
    launchPoint<BulletIon>(50.0f, 0.0f, -HALF_PI);
    frames(10, FRAME);
    EXPECT_EQ(childrenOf(onServer.controller->playerBulletLayer).size(), 2u) << "still in view";
    // The neutron flies up at 512, only 80 units in the first 10 frames. The extra 120 frames take
    // it 1040 units out, while the ion flies down.
    frames(120, FRAME);
    EXPECT_TRUE(childrenOf(onServer.controller->playerBulletLayer).empty());
    EXPECT_TRUE(childrenOf(onClient.controller->playerBulletLayer).empty());
}

TEST_F(BulletTest, ASwarmRibbonHitsOnceIsClippedAtTheImpactOnBothMachinesAndGoesOnceItHasPassed)
{
    // Target centre at (60, 300) with radius 15, held still on both machines.
    auto target = addEnemy(60.0f, 300.0f, 15.0f);
    for (TargetDummy* dummy : {target.first, target.second}) {
        auto* volume = static_cast<CollisionVolume*>(dummy->collisionVolumes.firstChild);
        volume->previousPosition = volume->position;
    }
    auto bullet = std::pair{new BulletSwarm1, new BulletSwarm1};
    use(*server);
    // The same two-step registration as in launch: the client copy takes the server's objectUID.
    server->registerObject(bullet.first, 0);
    server->outgoingPacket.clear();
    client->registerObject(bullet.second, bullet.first->objectUID);
    syncIds();
    // Launched up from (0, -200); a curve through (60, 0) 200 units on, then straight on.
    for (auto [swarm, side, role] : {std::tuple{bullet.first, &onServer, server.get()},
                                     std::tuple{bullet.second, &onClient, client.get()}}) {
        use(*role);
        role->bExecutesOnServer = role->bExecutesOnClient = true;
        swarm->local_launch(role == server.get() ? player.first : player.second, 0.0f, -200.0f, 0.0f, HALF_PI,
                            1000.0f);
        // Every path point shares one tangent along +x.
        const Vector3 tangent{75.0f, 0.0f, 0.0f};
        swarm->local_addPathPoint({0.0f, 0.0f, 0.0f}, tangent);
        swarm->local_addPathPoint({200.0f, -60.0f, 0.0f}, tangent);
        swarm->local_addPathPoint({400.0f, -60.0f, 0.0f}, tangent);
        role->bExecutesOnServer = role->bExecutesOnClient = false;
        side->controller->playerBulletLayer->addChild(swarm);
    }
    use(*server);
    server->outgoingPacket.clear();
    // A ribbon flies on through its hit rather than dying.
    EXPECT_FALSE(bullet.first->bDiesOnImpact);
    int removed = -1;
    bool bClipped = false;
    for (int i = 0; i < 60 && removed < 0; ++i) {
        frame(FRAME);
        // These checks run once, in the first frame the server's target has a hit.
        if (!bClipped && !target.first->hits.empty()) {
            bClipped = true;
            EXPECT_TRUE(bullet.second->bHasHit);
            EXPECT_NEAR(bullet.first->hitRange, bullet.second->hitRange, 0.5f) << "sent as a 16-bit float";
            // Only part of the ribbon's travel lies before the hit, so the clipped range is
            // shorter than the distance travelled.
            EXPECT_LT(bullet.first->hitRange, bullet.first->travelled);
            EXPECT_TRUE(bullet.second->head.bDontDraw) << "the head goes at the hit";
        }
        if (childrenOf(onServer.controller->playerBulletLayer).empty())
            removed = i;
    }
    ASSERT_EQ(target.first->hits.size(), 1u);
    EXPECT_EQ(target.second->hits.size(), 1u);
    EXPECT_EQ(target.first->hits[0].amount, 100);
    EXPECT_EQ(target.first->hits[0].kinds, 8);
    // 285 is the target's lower edge: 300 minus the radius 15.
    EXPECT_NEAR(target.first->hits[0].y, 285.0f, 3.0f) << "the ribbon meets the volume's near edge";
    EXPECT_GT(removed, 0) << "it flies on through its hit and is removed once past it";
    EXPECT_TRUE(childrenOf(onClient.controller->playerBulletLayer).empty());
}
