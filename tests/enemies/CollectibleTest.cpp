/*
 * Tests pickups on a paired server and client. Each case builds twin objects, with `first` on the
 * server and `second` on the client, and drives the server copy through `rpc_local_` calls or
 * `tick`. `toClient` then replicates, and the test checks both copies, the player and the wave
 * statistics. The recurring order `use(*server)`, act, `toClient`, `use(*server)` makes the server
 * current for the action, lets the client catch up, and makes the server current again for the
 * next step. `PickupRewardTest` adds a real ship and helpers that collect a pickup, set a weapon
 * and check it on both machines.
 */
#include "app/Global.h"
#include "app/ProfileData.h"
#include "effects/ContextCareerStatistics.h"
#include "enemies/CollectibleCoin.h"
#include "enemies/CollectibleFloatingCoin.h"
#include "enemies/CollectibleFood.h"
#include "enemies/CollectibleGift.h"
#include "enemies/CollectibleKey.h"
#include "enemies/CollectiblePowerup.h"
#include "enemies/EggShell.h"
#include "enemies/Enemy.h"
#include "engine/Packet.h"
#include "engine/QelRandom.h"
#include "game/CollisionVolume.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "player/PlayerObject.h"
#include "player/Weapon.h"
#include "support/GameRoles.h"
#include "support/ShipFixture.h"
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

class CollectibleTest : public GameRoles {
protected:
    // Each side's visible rect is set to the whole playfield rect after the base roles exist,
    // since the loop reads each side's controller.
    void SetUp() override
    {
        GameRoles::SetUp();
        for (Side* side : {&onServer, &onClient})
            side->controller->visibleRect = side->controller->getPlayfieldRect();
    }
};

}

// The play field is 800 x 600 at zoom 1: the side edges at x = -400 and 400,
// the floor line at -300 + 12.5 x 2 = -275.
TEST_F(CollectibleTest, ThrownPickupsBounceOffTheWallsAndFloorUntilTheyLand)
{
    // `after` is the velocity expected after one tick with both arguments zero, and `bRemoved`
    // says whether that tick lands the pickup.
    struct Case {
        const char* name;
        Vector3 at;
        Vector3 velocity;
        Vector3 after;
        bool bRemoved;
    };
    // The floor cases start at y -280, below the floor line at -275. A fall of 120 comes back up
    // at 60 and x halves from 40 to 20. A fall of 90 gives 45 and 20 and lands the coin. A wall
    // flips only x, and only while the coin still moves outward. At -410 moving +30 nothing
    // changes, and at -270 the coin is still above the floor.
    const Case cases[] = {
        {"floor at 120 down", {0, -280, 0}, {40, -120, 0}, {20, 60, 0}, false},
        {"floor at 90 down lands", {0, -280, 0}, {40, -90, 0}, {20, 45, 0}, true},
        {"right wall", {410, 0, 0}, {150, 10, 0}, {-150, 10, 0}, false},
        {"left wall", {-410, 0, 0}, {-150, 10, 0}, {150, 10, 0}, false},
        {"past the wall moving back in", {-410, 0, 0}, {30, 10, 0}, {30, 10, 0}, false},
        {"above the floor", {0, -270, 0}, {0, -120, 0}, {0, -120, 0}, false},
    };
    for (const Case& c : cases) {
        // A fresh pair for each case, so one case's bounce or removal cannot carry into the next.
        auto coin = twins<CollectibleCoin>();
        coin.first->rpc_local_construct(1, {0, 0, 0});
        toClient();
        use(*server);
        coin.first->applyMotion(c.at, c.velocity);
        coin.first->tick(0.0, 0.0);
        EXPECT_EQ(coin.first->velocity, c.after) << c.name;
        EXPECT_EQ(coin.first->bRemoved, c.bRemoved) << c.name;
        // A non-zero return from `toClient` is read as something having been sent, which here can
        // only be the bounce.
        bool bMoved = toClient() > 0;
        // Only a velocity that changed on a pickup still in play must reach the client. An
        // unchanged velocity, or a landed pickup, sends nothing.
        EXPECT_EQ(bMoved, !c.bRemoved && !(c.velocity == c.after)) << c.name << ": the client is told of a bounce";
        if (bMoved) {
            EXPECT_EQ(coin.second->velocity, c.after) << c.name;
        }
        // The server is made current again before the next case's pair is built.
        use(*server);
    }
}

// A construct call throws a coin or a gift with a velocity drawn so that both machines get the
// same value.
TEST_F(CollectibleTest, ThrowsAndFallsAreTheSameOnEveryMachine)
{
    auto coin = twins<CollectibleCoin>();
    auto gift = twins<CollectibleGift>();
    coin.first->rpc_local_construct(2, {10, 20, 0});
    gift.first->rpc_local_construct(7, {10, 20, 0});
    toClient();
    // Both pickups are seen through the `Collectible` base, whose `velocity` they share.
    for (auto* pickup : {static_cast<Collectible*>(coin.first), static_cast<Collectible*>(gift.first)}) {
        // Only the in-plane speed is measured, and it must lie in [50, 300).
        float speed = std::sqrt(pickup->velocity.x * pickup->velocity.x + pickup->velocity.y * pickup->velocity.y);
        EXPECT_GE(speed, 50.0f);
        EXPECT_LT(speed, 300.0f);
    }
    // The client's copy built its throw from the replicated construct call, yet it matches the
    // server's exactly.
    EXPECT_EQ(coin.first->velocity, coin.second->velocity);
    EXPECT_EQ(gift.first->velocity, gift.second->velocity);
    EXPECT_EQ(gift.first->velocity.x, 0.0f) << "a gift falls straight down";
    // The client counts the coin among coins and the gift among power-ups.
    EXPECT_EQ(onClient.controller->waveStats.coinsSpawned.get(), 1);
    EXPECT_EQ(onClient.controller->waveStats.powerupsSpawned.get(), 1);
}

// Values and types come from the server's packets: one outside its table fails
// the copy, and a construct call with one leaves the client's pickup inert.
TEST_F(CollectibleTest, UnknownValuesAndTypesFromOutsideAreRefusedNotFatal)
{
    struct Case {
        const char* name;
        // `make` builds the pickup for the given role, and `spoil` writes a value outside its
        // table into the server copy.
        std::function<QelBase*(NetRole*)> make;
        std::function<void(QelBase*)> spoil;
    };
    const Case cases[] = {
        {"coin value 3", [this](NetRole* r) { return make<CollectibleCoin>(r); },
         [](QelBase* o) { static_cast<CollectibleCoin*>(o)->value = 3; }},
        {"floating coin value 0", [this](NetRole* r) { return make<CollectibleFloatingCoin>(r); },
         [](QelBase* o) { static_cast<CollectibleFloatingCoin*>(o)->value = 0; }},
        {"food type 10", [this](NetRole* r) { return make<CollectibleFood>(r); },
         [](QelBase* o) { static_cast<CollectibleFood*>(o)->type = 10; }},
        {"gift weapon -1", [this](NetRole* r) { return make<CollectibleGift>(r); },
         [](QelBase* o) { static_cast<CollectibleGift*>(o)->weaponType = -1; }},
        {"egg shell coin 4", [this](NetRole* r) { return make<EggShell>(r); },
         [](QelBase* o) { static_cast<EggShell*>(o)->floatingCoinValue = 4; }},
    };
    for (const Case& c : cases) {
        use(*server);
        QelBase* sent = c.make(server.get());
        c.spoil(sent);
        // The server copy writes into one packet, and rewinding lets the client copy read the same
        // bytes from the start.
        Packet packet(Packet::PACKET_NETWORK, -1);
        sent->netCopy(&packet);
        packet.rewindToRead();
        use(*client);
        QelBase* received = c.make(client.get());
        // The client's read must reject the bad value by flagging the packet, not by stopping the
        // process.
        received->netCopy(&packet);
        EXPECT_TRUE(packet.hasError()) << c.name;
    }

    // A construct call run on the client itself with unknown arguments must leave the pickup worth
    // nothing. Food is also hidden.
    use(*client);
    auto* food = make<CollectibleFood>(client.get());
    food->local_construct(42, {0, 0, 0});
    food->netPostReplicate();
    EXPECT_EQ(food->points, 0);
    EXPECT_TRUE(food->bDontDraw);
    auto* coin = make<CollectibleFloatingCoin>(client.get());
    coin->local_construct(9, {0, 0, 0}, {0, 0, 0});
    coin->netPostReplicate();
    EXPECT_EQ(coin->points, 0);
}

namespace {

// A real ship on both machines, for what pickups pay.
class PickupRewardTest : public ShipFixture {
protected:
    // `Enemy::rand15` goes back to `qelRand` before the base teardown, so a replaced generator
    // cannot leak into later tests.
    void TearDown() override
    {
        Enemy::rand15 = [] { return qelRand(); };
        ShipFixture::TearDown();
    }
    // Places a server/client pair in each controller's pickup layer.
    template <class T> std::pair<T*, T*> pickup() { return placed<T>(&GameController::pickupLayer); }
    // The ship takes the pickup on the server; the client follows.
    void collect(Collectible* onServerPickup)
    {
        use(*server);
        // The ship's primary collision volume is passed as the collector, as a real touch would
        // be.
        onServerPickup->rpc_local_onCollected(ship.first->getPrimaryVolume());
        toClient();
        use(*server);
    }
    void setWeapon(int type, int level)
    {
        syncIds();
        ship.first->rpc_local_setWeapon(type, level);
        toClient();
        use(*server);
    }
    // Both ships must carry the weapon. A failed `ASSERT` leaves only this helper, and the
    // caller's case goes on.
    void expectWeapon(int type, int level, const char* name)
    {
        for (PlayerObject* s : {ship.first, ship.second}) {
            ASSERT_NE(s->weapon, nullptr) << name;
            EXPECT_EQ(s->weapon->weaponType, type) << name;
            EXPECT_EQ(s->weapon->powerLevel, level) << name;
        }
    }
    // The server player's score is the reference, and the client's score is compared with it.
    int score() const { return player.first->score.get(); }
};

}

// The cases run in order on one ship and one score, so each one measures its own score change.
TEST_F(PickupRewardTest, GiftsAndPowerupsRaiseThePowerAndMaxPowerIsPaidExactlyAtTwenty)
{
    struct Case {
        const char* name;
        int startType;
        int startLevel;
        bool bGift;
        int giftType;
        int endType;
        int endLevel;
        int points;
    };
    // A gift of the held weapon raises the level and pays 8000. Reaching 20 adds 100000. A gift of
    // another weapon switches type, keeps level 7 and pays 4000. A power-up pays 2900 at 18, 3000
    // at 19 and 3100 at 20, so 100 more per level. The power-up at 19 adds the 100000 on reaching
    // 20, while the one at 20 goes to 21 without it.
    const Case cases[] = {
        {"gift of the same weapon at 18", 7, 18, true, 7, 7, 19, 8000},
        {"gift of the same weapon at 19", 7, 19, true, 7, 7, 20, 100000 + 8000},
        {"gift of another weapon at 7", 7, 7, true, 3, 3, 7, 4000},
        {"power-up at 18", 3, 18, false, 0, 3, 19, 2900},
        {"power-up at 19", 3, 19, false, 0, 3, 20, 3000 + 100000},
        {"power-up at 20", 3, 20, false, 0, 3, 21, 3100},
    };
    for (const Case& c : cases) {
        setWeapon(c.startType, c.startLevel);
        int before = score();
        if (c.bGift) {
            auto gift = pickup<CollectibleGift>();
            gift.first->rpc_local_construct(c.giftType, {0, 0, 0});
            toClient();
            use(*server);
            syncIds();
            collect(gift.first);
            EXPECT_TRUE(gift.first->bRemoved) << c.name;
        } else {
            auto powerup = pickup<CollectiblePowerup>();
            // A null player leaves the power-up open to any ship.
            powerup.first->rpc_local_construct({0, 0, 0}, nullptr);
            toClient();
            use(*server);
            syncIds();
            collect(powerup.first);
        }
        expectWeapon(c.endType, c.endLevel, c.name);
        EXPECT_EQ(score() - before, c.points) << c.name;
        EXPECT_EQ(player.second->score.get(), score()) << c.name;
    }
    // Gifts count as power-ups, so all six cases add one on both machines.
    EXPECT_EQ(onServer.controller->waveStats.powerupsCollected.get(), 6);
    EXPECT_EQ(onClient.controller->waveStats.powerupsCollected.get(), 6);
}

// Each roast chicken (food type 1) is worth 10 food, 50 in all, which buys one missile and empties
// the player's food. The five pay 5000 points.
TEST_F(PickupRewardTest, FiveRoastChickensMakeAMissile)
{
    int missiles = player.first->missiles.get();
    for (int i = 0; i < 5; ++i) {
        auto food = pickup<CollectibleFood>();
        food.first->rpc_local_construct(1, {0, 0, 0});
        // Post-replication runs on the server before the pickup is sent.
        food.first->rpc_netPostReplicate();
        toClient();
        collect(food.first);
    }
    for (PlayerInfo* p : {player.first, player.second}) {
        EXPECT_EQ(p->missiles.get(), missiles + 1);
        EXPECT_EQ(p->food.get(), 0);
        EXPECT_EQ(p->score.get(), 5000);
    }
    EXPECT_EQ(onClient.controller->waveStats.foodCollected.get(), 50);
}

// Food counts where it appears as where it is eaten, in food value, on every
// machine: the share eaten is right and the appetite medal can be earned.
TEST_F(PickupRewardTest, FoodDroppedAndEatenInAWaveGivesItsShareAndTheAppetiteMedal)
{
    // `spawned` and `share` are in food value, not in items.
    struct Case {
        const char* name;
        int type;
        int eaten;
        int leftAlone;
        int spawned;
        const char* share;
        bool bMedal;
    };
    // Ten of eleven drumsticks gives 90.91% and the medal. Eight of ten, and nine of nine, earn
    // none. A roast chicken counts as 10 spawned and 10 eaten and earns it. So the cases earn the
    // medal with 10 food eaten and never with 8 or 9, whatever the share.
    const Case cases[] = {
        {"eleven drumsticks, ten eaten", 0, 10, 1, 11, "90.91%", true},
        {"ten drumsticks, eight eaten", 0, 8, 2, 10, "80.00%", false},
        {"nine drumsticks, all eaten", 0, 9, 0, 9, "100.00%", false},
        {"a roast chicken, eaten", 1, 1, 0, 10, "100.00%", true},
    };
    // Indexed by `Case::type`.
    const LootTable::Kind LOOT[] = {LootTable::FOOD_TYPE0, LootTable::FOOD_TYPE1};
    untilPlaying();
    server->gameType = NetRole::GAME_LOCAL;
    ProfileData& profile = global->profileManager.current();
    for (const Case& c : cases) {
        for (Side* side : {&onServer, &onClient})
            side->controller->waveStats.reset();
        int medals = profile.medalCounts[3].get();
        // Each enemy dies where it stands and drops one food item; the ship
        // eats what falls on it and leaves the rest to land.
        for (int i = 0; i < c.eaten + c.leftAlone; ++i) {
            // The eaten ones die on the ship, and the rest die at (300, 250) and fall untouched.
            Vector3 at = i < c.eaten ? ship.first->position : Vector3{300.0f, 250.0f, 0.0f};
            auto enemy = placed<Enemy>(&GameController::enemyLayer);
            enemy.first->rpc_local_construct();
            enemy.first->rpc_local_setHitPoints(10, -1);
            toClient();
            use(*server);
            for (Enemy* e : {enemy.first, enemy.second})
                e->setPosition(at.x, at.y, at.z);
            // A chance of 1.0 and a count of 1 make every death drop exactly one item.
            enemy.first->setLoot(LOOT[c.type], 1.0f, 1);
            syncIds();
            // 100 damage against 10 hit points kills the enemy at once.
            enemy.first->damage(ship.first, 100, 0, at.x, at.y, at.z, nullptr);
            // One frame lets the dropped food reach, or be taken by, the ship.
            frame(1.0 / 64.0);
        }
        for (Side* side : {&onServer, &onClient}) {
            const Statistics& wave = side->controller->waveStats;
            EXPECT_EQ(wave.foodSpawned.get(), c.spawned) << c.name;
            EXPECT_EQ(wave.foodCollected.get(), c.eaten * (c.type == 1 ? 10 : 1)) << c.name;
            EXPECT_EQ(formatPercentage(wave.foodCollected.get(), wave.foodSpawned.get()), c.share) << c.name;
        }
        use(*server);
        // Medals are awarded on the server, and the client reads the profile the process shares.
        onServer.controller->awardMedals(false, false);
        EXPECT_EQ(profile.medalCounts[3].get() - medals, c.bMedal ? 1 : 0) << c.name;
    }
}

TEST_F(PickupRewardTest, AKeyGoesOnceIntoTheProfileOfTheMachineWhosePlayerTookIt)
{
    // Giving the client the server player's peer id makes the client's machine the one whose
    // player takes the key.
    client->hostUID = player.first->peerId;
    ProfileData& profile = global->profileManager.current();
    int keys = profile.keysHeld.get();
    auto key = pickup<CollectibleKey>();
    key.first->rpc_local_construct({0, 0, 0});
    toClient();
    int before = score();
    collect(key.first);
    // Since both roles use one profile, a key stored by both machines would show as two.
    EXPECT_EQ(profile.keysHeld.get(), keys + 1) << "the server and the client share this process's profile";
    EXPECT_EQ(score() - before, 11111);
    EXPECT_EQ(player.second->score.get(), score());
    EXPECT_EQ(onClient.controller->waveStats.keysCollected.get(), 1);
    EXPECT_EQ(onClient.controller->waveStats.keysSpawned.get(), 1) << "one key dropped";
}

// A second player's ship sits on the first ship, with one power-up reserved for it and one open
// coin at the same spot.
TEST_F(PickupRewardTest, AReservedPowerupIsLeftToItsPlayerAndAnInvulnerableShipTakesNothing)
{
    untilPlaying();
    auto other = twins<PlayerInfo>();
    onServer.root->playerInfoList->addChild(other.first);
    onClient.root->playerInfoList->addChild(other.second);
    syncIds();
    // The second player is constructed with a peer id, a number and a name.
    other.first->rpc_local_construct(0x4321, 1, "Wing");
    toClient();
    use(*server);
    Vector3 at = ship.first->position;
    auto reserved = pickup<CollectiblePowerup>();
    reserved.first->rpc_local_construct(at, other.first);
    auto open = pickup<CollectibleCoin>();
    open.first->rpc_local_construct(0, at);
    open.first->rpc_netPostReplicate();
    toClient();
    use(*server);
    ship.first->bInvulnerable = true;
    // While the ship is invulnerable, neither pickup is taken.
    reserved.first->tick(now, 0.0);
    open.first->tick(now, 0.0);
    EXPECT_FALSE(open.first->bRemoved) << "an invulnerable ship passes through";
    ship.first->bInvulnerable = false;
    // Once the ship can be touched, it takes the open coin and leaves the reserved power-up.
    reserved.first->tick(now, 0.0);
    open.first->tick(now, 0.0);
    EXPECT_FALSE(reserved.first->bRemoved) << "reserved for the other player";
    EXPECT_TRUE(open.first->bRemoved);
    EXPECT_EQ(onServer.controller->waveStats.powerupsSpawned.get(), 0) << "a reserved power-up is not offered";
    // The second ship stays in its layer, which goes after the roles.
    for (PlayerInfo* p : {other.first, other.second})
        p->ship.set(nullptr);
}

// A whole death on both machines: the enemy dies over the ship, its food
// appears on the client as a spawned object, the ship collects it in the next
// frame and both machines pay the player.
TEST_F(PickupRewardTest, AnEnemysLootBecomesARealPickupThatTheShipCollectsOnBothMachines)
{
    untilPlaying();
    auto enemy = placed<Enemy>(&GameController::enemyLayer);
    enemy.first->rpc_local_construct();
    enemy.first->rpc_local_setHitPoints(10, -1);
    toClient();
    use(*server);
    Vector3 at = ship.first->position;
    for (Enemy* e : {enemy.first, enemy.second})
        e->setPosition(at.x, at.y, at.z);
    enemy.first->setLoot(LootTable::FOOD_TYPE1, 1.0f, 1);
    syncIds();

    // The kill puts the roast chicken at once in the server's pickup layer, before any frame.
    enemy.first->damage(ship.first, 100, 0, at.x, at.y, at.z, nullptr);
    ASSERT_EQ(childrenOf(onServer.controller->pickupLayer).size(), 1u);
    int scoreAfterKill = player.first->score.get();
    // One frame replicates the food and lets the ship collect it on both machines.
    frame(1.0 / 64.0);

    EXPECT_EQ(player.first->score.get() - scoreAfterKill, 1000) << "the roast chicken's points";
    // Each player is paired with its own side, so food and score are checked per machine.
    for (auto [p, side] : {std::pair{player.first, &onServer}, std::pair{player.second, &onClient}}) {
        EXPECT_EQ(p->food.get(), 10);
        EXPECT_EQ(p->score.get(), player.first->score.get());
        EXPECT_EQ(side->controller->waveStats.foodCollected.get(), 10);
    }
    EXPECT_TRUE(childrenOf(onServer.controller->pickupLayer).empty()) << "collected";
}
