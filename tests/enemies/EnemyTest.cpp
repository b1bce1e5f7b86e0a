/*
 * Unit tests of Enemy on a paired server and client: how damage is scaled and capped, what a kill
 * counts and pays, the burst fire schedule, when a non-essential enemy leaves, planet scaling,
 * shots asked for by motion, and the byte layout of the enemy's network copy. Target records hits,
 * misses, deaths and shots, stamping each shot with the time of the tick that fired it. The
 * fixture's target() makes twins, constructs them and sets their hit points on the server, sends
 * that to the client and returns to the server; TearDown restores the random source that a test
 * may replace.
 */
#include "enemies/Enemy.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/QelRandom.h"
#include "game/CollisionVolume.h"
#include "game/EnemyGlow.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "support/GameRoles.h"
#include <cmath>
#include <cstring>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

// An enemy that notes its hits, deaths and shots.
class Target : public Enemy {
public:
    // Records whether each damaging hit killed.
    void local_onHit(GameObject*, Vector3, bool bKilled) override { hits.push_back(bKilled); }
    void local_onHitNoDamage(GameObject*, Vector3) override { ++misses; }
    void local_destroy(GameObject* killer) override
    {
        ++deaths;
        Enemy::local_destroy(killer);
    }
    void tick(double time, double dt) override
    {
        // The time is stored before the base tick, so a shot fired inside that tick is stamped
        // with this tick's time.
        now = time;
        Enemy::tick(time, dt);
    }
    void local_fire(Vector3, int kind) override { shots.push_back({now, kind}); }

    struct Shot {
        double time;
        int kind;
    };
    std::vector<bool> hits;
    int misses = 0;
    int deaths = 0;
    std::vector<Shot> shots;
    double now = 0.0;
};

class EnemyTest : public GameRoles {
protected:
    void TearDown() override
    {
        // Restores the generator, since one test swaps in a lambda that captures locals which die
        // with that test.
        Enemy::rand15 = [] { return qelRand(); };
        GameRoles::TearDown();
    }
    std::pair<Target*, Target*> target(int hitPoints)
    {
        auto enemy = twins<Target>();
        enemy.first->rpc_local_construct();
        enemy.first->rpc_local_setHitPoints(hitPoints, -1);
        toClient();
        use(*server);
        return enemy;
    }
    void setDifficulty(int difficulty)
    {
        // Set on both controllers so server and client scale damage alike.
        onServer.controller->difficulty = difficulty;
        onClient.controller->difficulty = difficulty;
    }
};

}

TEST_F(EnemyTest, DamageFollowsKindsDifficultyPlayersAndTheCap)
{
    enum { IMMUNE = 1, RESISTED = 2, WEAK = 4 };
    struct Case {
        const char* name;
        int amount;
        uint32_t kinds;
        float factor;
        int difficulty;
        int players;
        int cap;
        int dealt;
    };
    // Worked values: resisted 100 gives 85, weak gives 125, both give 106; difficulty 1 halves, 2
    // leaves 33; 9 at factor 0.1 is below one and counts as a miss; cap 0 caps nothing. With 2, 3
    // or 4 players, 130, 160 and 190 give 100, 100 and 99.
    const Case cases[] = {
        {"plain", 100, 0, 1.0f, 0, 1, -1, 100},
        {"immune", 100, IMMUNE, 1.0f, 0, 1, -1, 0},
        {"resisted", 100, RESISTED, 1.0f, 0, 1, -1, 85},
        {"weak", 100, WEAK, 1.0f, 0, 1, -1, 125},
        {"resisted and weak", 100, RESISTED | WEAK, 1.0f, 0, 1, -1, 106},
        {"difficulty 1", 100, 0, 1.0f, 1, 1, -1, 50},
        {"difficulty 2", 100, 0, 1.0f, 2, 1, -1, 33},
        {"volume factor", 100, 0, 0.5f, 0, 1, -1, 50},
        {"volume factor 0", 100, 0, 0.0f, 0, 1, -1, 0},
        {"below one", 9, 0, 0.1f, 0, 1, -1, 0},
        {"capped", 2000, 0, 1.0f, 0, 1, 500, 500},
        {"cap 0 caps nothing", 2000, 0, 1.0f, 0, 1, 0, 2000},
        {"two players", 130, 0, 1.0f, 0, 2, -1, 100},
        {"three players", 160, 0, 1.0f, 0, 3, -1, 100},
        {"four players", 190, 0, 1.0f, 0, 4, -1, 99},
        {"four players at difficulty 2", 570, 0, 1.0f, 2, 4, -1, 99},
    };
    // The cases come in the order of their player count, which only grows.
    int players = 0;
    for (const Case& c : cases) {
        setDifficulty(c.difficulty);
        // Players only ever get added, so each case adds just the ones it lacks.
        for (; players < c.players; ++players)
            addPlayer(100 + players, players);
        // 100000 hit points, so no case kills and every dealt value shows in full.
        auto enemy = target(100000);
        auto volume = attachVolume(enemy, 0, 0, 10);
        enemy.first->immuneDamageKinds = IMMUNE;
        enemy.first->resistedDamageKinds = RESISTED;
        enemy.first->weakDamageKinds = WEAK;
        enemy.first->maxDamagePerHit = c.cap;
        volume.first->damageFactor = c.factor;
        // The stat builds up across cases, so only its change is compared.
        int statBefore = onServer.controller->waveStats.damageDealt.get();
        EXPECT_EQ(enemy.first->damage(nullptr, c.amount, c.kinds, 0, 0, 0, volume.first), c.dealt) << c.name;
        EXPECT_EQ(enemy.first->hitPoints, 100000 - c.dealt) << c.name;
        EXPECT_EQ(onServer.controller->waveStats.damageDealt.get() - statBefore, c.dealt) << c.name;
        // A hit that deals 0 counts as a miss, not a hit.
        EXPECT_EQ(enemy.first->hits.size(), c.dealt > 0 ? 1u : 0u) << c.name;
        EXPECT_EQ(enemy.first->misses, c.dealt > 0 ? 0 : 1) << c.name;
    }
}

TEST_F(EnemyTest, AKillingHitCountsOnlyTheHitPointsLeftAndPaysTheKillersPlayer)
{
    // At difficulty 1 damage is halved and points paid are tripled, as the checks below show.
    setDifficulty(1);
    auto player = addPlayer(100, 0);
    auto enemy = target(10);
    auto uncounted = target(10);
    for (Target* e : {enemy.first, enemy.second, uncounted.first, uncounted.second})
        e->points = 50;
    uncounted.first->bCounted = false;
    uncounted.second->bCounted = false;
    auto shooter = twins<GameObject>();
    shooter.first->rpc_local_setPlayerOwner(player.first);
    toClient();
    use(*server);

    // 50 halves to 25, which is returned, and hit points fall from 10 to -15, but the stat counts
    // only the 10 that were left.
    EXPECT_EQ(enemy.first->damage(shooter.first, 50, 0, 0, 0, 0, nullptr), 25);
    EXPECT_EQ(enemy.first->hitPoints, -15);
    EXPECT_EQ(onServer.controller->waveStats.damageDealt.get(), 10);
    // Each target() call counted 10 hit points when given them.
    EXPECT_EQ(onServer.controller->waveStats.hitPointsSpawned.get(), 20) << "both enemies were counted when given hit points";
    ASSERT_EQ(enemy.first->hits.size(), 1u);
    EXPECT_TRUE(enemy.first->hits[0]);
    EXPECT_EQ(enemy.first->deaths, 1);
    EXPECT_TRUE(enemy.first->bRemoved);
    EXPECT_EQ(onServer.controller->waveStats.enemiesKilled.get(), 1);
    int scoreBefore = player.first->score.get();
    // 20 halves to 10, which kills the uncounted enemy; its 50 points are still paid, times 3.
    EXPECT_EQ(uncounted.first->damage(shooter.first, 20, 0, 0, 0, 0, nullptr), 10);
    EXPECT_EQ(player.first->score.get() - scoreBefore, 150) << "points x 3 at difficulty 1";
    EXPECT_EQ(onServer.controller->waveStats.enemiesKilled.get(), 1) << "an uncounted kill is not counted";

    // A removed enemy returns 0 and is not destroyed a second time.
    EXPECT_EQ(enemy.first->damage(shooter.first, 50, 0, 0, 0, 0, nullptr), 0) << "a dead enemy takes nothing";
    EXPECT_EQ(enemy.first->deaths, 1);
}

TEST_F(EnemyTest, BurstsFireOnTheirScheduleWithPausesFromTheGenerator)
{
    // 16384 is half of the 15-bit range 32768, so the first pause is halfway between min and max;
    // once the list runs out every draw is 0 and pauses take the 1 s minimum.
    std::vector<int> draws = {16384, 0};
    size_t next = 0;
    Enemy::rand15 = [&] { return next < draws.size() ? draws[next++] : 0; };
    auto enemy = target(100);
    Target* e = enemy.first;
    e->fireIntervalMin = 1.0;
    e->fireIntervalMax = 3.0;
    e->shotsPerBurst = 3;
    e->burstInterval = 0.125;
    e->fireKind = 4;

    // Ticks every 1/32 s from 0 to 5.3125 s, enough for three bursts.
    const double dt = 1.0 / 32.0;
    for (int frame = 0; frame <= 170; ++frame) {
        e->tick(frame * dt, dt);
    }
    // The first pause is 1 + 0.5 x 2 = 2 s after the first tick; the burst's
    // shots follow 0.125 s apart, each in the first frame after its time has
    // passed; the next pauses are 1 s from the burst's last shot.
    const double expected[] = {2.03125, 2.1875, 2.34375, 3.375, 3.53125, 3.6875, 4.71875, 4.875, 5.03125};
    ASSERT_EQ(e->shots.size(), std::size(expected));
    for (size_t i = 0; i < e->shots.size(); ++i) {
        EXPECT_NEAR(e->shots[i].time, expected[i], 1e-6) << i;
        EXPECT_EQ(e->shots[i].kind, 4);
    }
    // toClient returns a count, which must be above zero.
    EXPECT_EQ(toClient() > 0, true);
    EXPECT_EQ(enemy.second->shots.size(), std::size(expected)) << "every shot reaches the client";
}

TEST_F(EnemyTest, AFirstDelayFixesTheFirstBurstAndNoIntervalMeansNoFire)
{
    auto enemy = target(100);
    auto quiet = target(100);
    enemy.first->fireIntervalMin = 5.0;
    enemy.first->fireIntervalMax = 5.0;
    // A first delay of 0.5 s with 0.1 s ticks fires at 0.6; the 5 s interval leaves no second shot
    // within 2 s.
    enemy.first->firstFireDelay = 0.5;
    for (int frame = 0; frame <= 20; ++frame) {
        enemy.first->tick(frame * 0.1, 0.1);
        quiet.first->tick(frame * 0.1, 0.1);
    }
    ASSERT_EQ(enemy.first->shots.size(), 1u);
    EXPECT_NEAR(enemy.first->shots[0].time, 0.6, 1e-9);
    EXPECT_TRUE(quiet.first->shots.empty());
}

TEST_F(EnemyTest, ANonEssentialEnemyLeavesTwoSecondsAfterTheLastEssentialOne)
{
    auto essential = target(100);
    auto extra = target(100);
    extra.first->rpc_local_setNonEssential();
    GameController* gc = onServer.controller;
    // Mimics the controller: time without an essential enemy grows by 0.5 per frame only if the
    // previous frame counted none, and the counts are reset before the ticks recount them.
    auto frame = [&](double time) {
        gc->timeWithoutEssential = gc->essentialCount == 0 ? gc->timeWithoutEssential + 0.5 : 0.0;
        gc->essentialCount = 0;
        gc->nonEssentialCount = 0;
        if (!essential.first->bRemoved)
            essential.first->tick(time, 0.5);
        extra.first->tick(time, 0.5);
    };
    for (int i = 0; i < 10; ++i)
        frame(i * 0.5);
    EXPECT_FALSE(extra.first->bRemoved) << "stays while an essential enemy lives";
    EXPECT_EQ(gc->nonEssentialCount, 1);
    essential.first->bRemoved = true;
    // These frames raise the time without an essential enemy to exactly 2.0, which does not yet
    // remove the extra.
    for (int i = 10; i < 15; ++i)
        frame(i * 0.5);
    EXPECT_FALSE(extra.first->bRemoved);
    // The time reaches 2.5, past the 2 s limit.
    frame(7.5);
    EXPECT_TRUE(extra.first->bRemoved) << "leaves once more than 2 s have passed";
}

TEST_F(EnemyTest, HitPointsScaleByPlanet)
{
    onServer.controller->planet = 3;
    // A base of 100 with a step of 20 gives 160 on planet 3.
    EXPECT_EQ(Enemy::scaleByPlanet(100, 20), 160);
}

TEST_F(EnemyTest, AShotAskedForByTheMotionIsFiredOnEveryMachine)
{
    auto enemy = target(100);
    // Fired on the server; after toClient both twins have recorded the shot.
    enemy.first->fireShot({10.0f, 20.0f, 0.0f}, 7);
    toClient();
    ASSERT_EQ(enemy.first->shots.size(), 1u);
    ASSERT_EQ(enemy.second->shots.size(), 1u);
    EXPECT_EQ(enemy.second->shots[0].kind, 7);
}

// Damage from outside data may lie beyond the integers or be no number: it
// stops at their ends, and the hit points stay within what a copy carries.
TEST_F(EnemyTest, DamageBeyondTheIntegersStopsAtTheirEnds)
{
    auto enemy = target(100000);
    auto volume = attachVolume(enemy, 0, 0, 10);
    // INT32_MAX stops at 2147483520, the largest float below 2^31.
    EXPECT_EQ(enemy.first->damage(nullptr, INT32_MAX, 0, 0, 0, 0, nullptr), 2147483520);
    EXPECT_EQ(enemy.first->hitPoints, 100000 - 2147483520);
    auto healed = target(100000);
    // Negative damage heals, but the hit points stop at INT32_MAX.
    EXPECT_EQ(healed.first->damage(nullptr, -INT32_MAX, 0, 0, 0, 0, nullptr), -2147483520);
    EXPECT_EQ(healed.first->hitPoints, INT32_MAX);
    // A NaN factor deals nothing and leaves the hit points as they were.
    volume.first->damageFactor = std::numeric_limits<float>::quiet_NaN();
    auto untouched = target(100);
    EXPECT_EQ(untouched.first->damage(nullptr, 50, 0, 0, 0, 0, volume.first), 0);
    EXPECT_EQ(untouched.first->hitPoints, 100);
}

// The copy after the game object: group, the two flags, the drop container
// and the sequencer, the hit points as a compact signed integer and the key
// glow. The client's twin takes it and writes it back byte for byte.
TEST_F(EnemyTest, TheCopyRoundTripsByteForByte)
{
    struct Case {
        const char* name;
        int hitPoints;
        int copied;
    };
    // INT32_MIN is copied as -INT32_MAX; the other values pass through unchanged.
    const Case cases[] = {
        {"one byte", 5, 5},
        {"several bytes", 70000, 70000},
        {"dead", -15, -15},
        {"lowest integer", INT32_MIN, -INT32_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The client hands out the ids the server does, so that the parts
        // made by the construct call are twins too.
        auto enemy = twins<Target>();
        auto group = twins<Enemy>();
        auto glow = twins<EnemyGlow>();
        client->nextObjectUID = server->nextObjectUID;
        enemy.first->rpc_local_construct();
        toClient();
        use(*server);
        Enemy* made = enemy.first;
        ASSERT_NE(made->dropContainer, nullptr);
        ASSERT_NE(made->motionSequencer, nullptr);
        EXPECT_GT(made->dropContainer->objectUID, 0) << "the container is registered";
        EXPECT_EQ(enemy.second->dropContainer->objectUID, made->dropContainer->objectUID);
        made->group.set(group.first);
        made->keyGlow.set(glow.first);
        made->rpc_local_setNonEssential();
        made->hitPoints = c.hitPoints;
        made->setPosition(120.0f, -40.0f, 0.0f);

        // The expected packet is built by hand in the copy's order: the game object's part, group,
        // bEssential false, bNonEssential true, drop container, sequencer, hit points, key glow.
        Packet expected(Packet::PACKET_NETWORK, -1);
        // Calls the base version explicitly so only the game object's part is written.
        made->GameObject::netCopy(&expected);
        QelBase* references[] = {group.first, made->dropContainer, made->motionSequencer, glow.first};
        bool flags[] = {false, true};
        expected.doPointer2(references[0]);
        expected.doBool(flags[0]);
        expected.doBool(flags[1]);
        expected.doPointer2(references[1]);
        expected.doPointer2(references[2]);
        int hitPoints = c.copied;
        expected.doInt(hitPoints);
        expected.doPointer2(references[3]);

        Packet written(Packet::PACKET_NETWORK, -1);
        made->netCopy(&written);
        ASSERT_FALSE(written.hasError()) << written.getError();
        ASSERT_EQ(written.getLength(), expected.getLength());
        EXPECT_EQ(0, std::memcmp(written.getData(), expected.getData(), static_cast<size_t>(written.getLength())));

        toClient();
        // The client reads the server's bytes; the checks show the ids map to the client's own
        // twins.
        copyToClient(made, enemy.second);
        Enemy* seen = enemy.second;
        EXPECT_EQ(seen->hitPoints, c.copied);
        EXPECT_EQ(seen->group.get(), group.second);
        EXPECT_EQ(seen->keyGlow.get(), glow.second);
        EXPECT_FALSE(seen->bEssential);
        EXPECT_TRUE(seen->bNonEssential);
        EXPECT_EQ(seen->dropContainer->objectUID, made->dropContainer->objectUID);
        EXPECT_EQ(seen->motionSequencer->objectUID, made->motionSequencer->objectUID);

        Packet back(Packet::PACKET_NETWORK, -1);
        // The client writes back from its own side, and the bytes must equal the server's.
        use(*client);
        seen->netCopy(&back);
        use(*server);
        ASSERT_EQ(back.getLength(), written.getLength());
        EXPECT_EQ(0, std::memcmp(back.getData(), written.getData(), static_cast<size_t>(back.getLength())));
        made->keyGlow.set(nullptr);
        seen->keyGlow.set(nullptr);
    }
}
