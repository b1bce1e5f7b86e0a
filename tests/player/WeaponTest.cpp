/*
 * Tests of ship weapons on a fixture that pairs a ship on the server (ship.first) with its copy on
 * the client (ship.second). install sets the weapon through the server's call and steps one frame.
 * holdFire then reads firing frames and energy costs from lastShotTime and energy. volley fires
 * one volley straight on the server at a chosen level and counter, and turns the streaks into
 * "kind@(forward,left)±turn" strings that the level tables compare against. The remaining tests
 * check that both machines agree on shot counters, object UIDs, random draws and streak paths.
 */
#include "engine/NetRole.h"
#include "game/BezierPath.h"
#include "game/GameController.h"
#include "game/PlayerInfo.h"
#include "player/BulletFork.h"
#include "player/BulletFork2.h"
#include "player/BulletGatling.h"
#include "player/BulletGatling2.h"
#include "player/BulletGatling3.h"
#include "player/BulletIon.h"
#include "player/BulletIon2.h"
#include "player/BulletMachineGun1.h"
#include "player/BulletMachineGun2.h"
#include "player/BulletMachineGun3.h"
#include "player/BulletSwarm1.h"
#include "player/BulletSwarm2.h"
#include "player/BulletNeutron.h"
#include "player/BulletNeutron2.h"
#include "player/BulletNeutron3.h"
#include "player/PlayerObject.h"
#include "player/Weapon.h"
#include "player/WeaponBoronRailgun.h"
#include "player/WeaponPhotonSwarm.h"
#include "player/WeaponUtensilPoker.h"
#include "player/WeaponVulcanChaingun.h"
#include "support/ShipFixture.h"
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

// Every test steps time in 64ths of a second, so firing intervals become whole frames by rounding
// up. For example, 0.145 s is 9.28 frames and so 10.
constexpr double FRAME = 1.0 / 64.0;
constexpr float HALF_PI = 1.5707963f;
constexpr float PI = 3.14159265f;

// Helpers built on the fixture's two machines. The server is made current with use(*server) before
// any direct call on its objects.
class WeaponTest : public ShipFixture {
protected:
    Weapon* weaponOf(PlayerObject* s) { return s->weapon; }
    // Makes the server current, then asks the server ship to take weapon type and level. The
    // single frame that follows lets the change reach the client ship, which later tests read
    // right after install.
    void install(int type, int level)
    {
        use(*server);
        ship.first->rpc_local_setWeapon(type, level);
        frame(FRAME);
    }
    // The frames, counted from the press, on which the server fired, with
    // the energy each shot took.
    struct Shot {
        int frame;
        float cost;
    };
    // Holds fire for count frames and records each frame whose step changed lastShotTime. A shot's
    // cost is measured against the energy the ship would have had after one frame's refill. That
    // way the refill during the firing frame does not shrink the cost.
    std::vector<Shot> holdFire(int count)
    {
        std::vector<Shot> shots;
        setFire(true);
        for (int i = 0; i < count; ++i) {
            double lastShot = weaponOf(ship.first)->lastShotTime;
            float before = ship.first->energy;
            // Energy is capped at 1, so a full ship gains nothing. From full, the cost is simply 1
            // minus the energy left.
            float refill = std::min(1.0f, before + ship.first->energyRefillRate * static_cast<float>(FRAME));
            frame(FRAME);
            // A changed lastShotTime is the only sign of a shot used here. The bullet count is not
            // used, because a volley may make several streaks.
            if (weaponOf(ship.first)->lastShotTime != lastShot)
                shots.push_back({i, refill - ship.first->energy});
        }
        setFire(false);
        return shots;
    }
    // The streaks one volley makes on the server, as "kind@(forward,left)".
    std::vector<std::string> volley(Weapon* weapon, int level, int counter)
    {
        use(*server);
        // Both flags are raised only around the direct local_fire call and lowered at once after
        // it, so later frames of the same test run with them off.
        server->bExecutesOnServer = server->bExecutesOnClient = true;
        weapon->local_setPowerLevel(level);
        if (auto* chaingun = dynamic_cast<WeaponVulcanChaingun*>(weapon))
            chaingun->shotCounter = counter;
        if (auto* railgun = dynamic_cast<WeaponBoronRailgun*>(weapon))
            railgun->shotCounter = counter;
        if (auto* poker = dynamic_cast<WeaponUtensilPoker*>(weapon))
            poker->shotCounter = counter;
        QelBase* layer = onServer.controller->playerBulletLayer;
        clear(layer);
        weapon->local_fire(0.0f, 0.0f, 0.0f, HALF_PI);
        server->bExecutesOnServer = server->bExecutesOnClient = false;
        std::vector<std::string> made;
        for (QelBase* child : childrenOf(layer)) {
            auto* bullet = static_cast<Bullet*>(child);
            // Facing up, forward is +y and left is -x.
            int forward = static_cast<int>(std::lround(bullet->position.y));
            int left = static_cast<int>(std::lround(-bullet->position.x));
            std::string shot = kindOf(bullet) + "@(" + std::to_string(forward) + "," + std::to_string(left) + ")";
            // A turn off the heading, in 64ths of pi to the left.
            float turn = (bullet->heading - HALF_PI) / (PI / 64.0f);
            // The heading must sit on a whole 64th of pi, within 1e-3 steps; otherwise the
            // EXPECT_NEAR below fails. A zero turn is left off the string. A negative turn brings
            // its own minus sign from to_string, so only positive turns get a "+".
            int steps = static_cast<int>(std::lround(turn));
            EXPECT_NEAR(turn, static_cast<float>(steps), 1e-3f);
            if (steps != 0)
                shot += (steps > 0 ? "+" : "") + std::to_string(steps);
            made.push_back(shot);
        }
        clear(layer);
        // Drops whatever the volley queued for sending, together with the deleted streaks, so the
        // client never hears of them.
        server->outgoingPacket.clear();
        return made;
    }
    // The server's streaks go without a word to the client.
    void clear(QelBase* layer)
    {
        // Each streak is unregistered from the server before it is deleted.
        for (QelBase* child : childrenOf(layer)) {
            server->unregisterObject(child);
            delete child;
        }
    }
    // Maps a streak's class record to a two-letter kind by comparing record pointers. Anything not
    // in the table gives "?", so an unexpected kind shows up in the failure message instead of
    // failing in some other way.
    static std::string kindOf(QelBase* streak)
    {
        const RuntimeClassRecord* record = streak->getClass();
        const std::pair<const RuntimeClassRecord*, const char*> kinds[] = {
            {&BulletGatling::classRecord, "G1"},     {&BulletGatling2::classRecord, "G2"},
            {&BulletGatling3::classRecord, "G3"},    {&BulletMachineGun1::classRecord, "M1"},
            {&BulletMachineGun2::classRecord, "M2"}, {&BulletMachineGun3::classRecord, "M3"},
            {&BulletIon::classRecord, "I1"},         {&BulletIon2::classRecord, "I2"},
            {&BulletNeutron::classRecord, "N1"},     {&BulletNeutron2::classRecord, "N2"},
            {&BulletNeutron3::classRecord, "N3"},    {&BulletFork::classRecord, "F1"},
            {&BulletFork2::classRecord, "F2"},
        };
        for (auto [kind, name] : kinds)
            if (record == kind)
                return name;
        return "?";
    }
};

// The four-barrel volleys of the tables: front left, front right, rear left,
// rear right, with w the front pair's spread.
std::vector<std::string> fourBarrels(const char* kinds[4], int w)
{
    // Front pair at 10 forward and ±w to the side; rear pair at 15 back and ±(w + 8). Example: w =
    // 8 gives (10,8), (10,-8), (-15,16), (-15,-16), in that order.
    return {std::string(kinds[0]) + "@(10," + std::to_string(w) + ")",
            std::string(kinds[1]) + "@(10," + std::to_string(-w) + ")",
            std::string(kinds[2]) + "@(-15," + std::to_string(w + 8) + ")",
            std::string(kinds[3]) + "@(-15," + std::to_string(-(w + 8)) + ")"};
}

}

// Both ships begin with type 7 at level 0 and full energy. Their weapons share one object UID,
// which ties the server's weapon to the client's.
TEST_F(WeaponTest, TheShipStartsWithTheRailgunAtLevelZero)
{
    for (PlayerObject* s : {ship.first, ship.second}) {
        ASSERT_NE(s->weapon, nullptr);
        EXPECT_EQ(s->weapon->weaponType, 7);
        EXPECT_EQ(s->weapon->powerLevel, 0);
        EXPECT_FLOAT_EQ(s->energy, 1.0f);
    }
    EXPECT_EQ(ship.first->weapon->objectUID, ship.second->weapon->objectUID);
    EXPECT_TRUE(Weapon::isKnownType(3));
    EXPECT_FALSE(Weapon::isKnownType(10));
    EXPECT_FALSE(Weapon::isKnownType(-1));
    // Runs createByType(11) as a death test. It must exit with code 255 and print text matching
    // the message.
    EXPECT_EXIT(Weapon::createByType(11), ::testing::ExitedWithCode(255), "Unknown weapon type.");
}

// For each case, a held button fires on the first frame at half the cost, then every spacing
// frames at full cost. Example: type 7 level 0 has interval 0.145, which is 10 frames, so shots
// fall on frames 0, 10, 20 and so on, costing 0.035, then 0.07 each.
TEST_F(WeaponTest, HeldButtonFiresAtOnceAtHalfCostThenEveryWholeFrameOfTheInterval)
{
    untilPlaying();
    struct Case {
        int type;
        int level;
        double interval;
        float cost;
    };
    const Case cases[] = {
        {7, 0, 0.145, 0.07f},
        {7, 5, 0.12, 0.06f},
        {7, 10, 0.095, 0.05f},
        {7, 25, 0.095, 0.05f},
        {3, 0, 0.095, 0.05f},
        {0, 0, 0.25, 0.125f},
        {1, 7, 0.35, 0.15f},
        {6, 3, 0.3, 0.125f},
        {8, 25, 0.049, 0.03f},
    };
    for (const Case& c : cases) {
        install(c.type, c.level);
        frames(20, FRAME);
        auto shots = holdFire(64);
        // The 1e-9 keeps exact multiples from rounding up a frame too far. 0.25 s is exactly 16
        // frames and stays 16, while 0.049 s is 3.136 frames and becomes 4.
        int spacing = static_cast<int>(std::ceil(c.interval / FRAME - 1e-9));
        // The case's type and level go with the message, so a failure names the case.
        ASSERT_GE(shots.size(), 3u) << c.type << " " << c.level;
        EXPECT_EQ(shots[0].frame, 0);
        EXPECT_NEAR(shots[0].cost, c.cost * 0.5f, 1e-5f);
        for (size_t i = 1; i < shots.size(); ++i) {
            EXPECT_EQ(shots[i].frame, static_cast<int>(i) * spacing) << c.type << " level " << c.level;
            EXPECT_NEAR(shots[i].cost, c.cost, 1e-5f);
        }
    }
}

TEST_F(WeaponTest, TapsFasterThanTheFirstShotDelayWaitForIt)
{
    untilPlaying();
    frames(20, FRAME);
    Weapon* weapon = ship.first->weapon;
    std::vector<int> shotFrames;
    // A tap of two frames every four frames (1/16 s): a press waits until
    // 0.15 s have passed since the last shot, and fires then if still down.
    for (int i = 0; i < 64; ++i) {
        // The button is down on frames 0 and 1 of every four.
        setFire(i % 4 < 2);
        double last = weapon->lastShotTime;
        frame(FRAME);
        if (weapon->lastShotTime != last)
            shotFrames.push_back(i);
    }
    ASSERT_GE(shotFrames.size(), 3u);
    for (size_t i = 1; i < shotFrames.size(); ++i)
        EXPECT_GE((shotFrames[i] - shotFrames[i - 1]) * FRAME, 0.15 - 1e-9);
}

// At 0.01 energy one last shot still fires and empties the ship. The next frame sets bOverheated
// on both ships and takes the ship out of isPlaying(true).
TEST_F(WeaponTest, AnEmptyShipOverheatsAndFiresAgainOnlyWhenFull)
{
    untilPlaying();
    frames(20, FRAME);
    ship.first->rpc_local_setEnergy(0.01f);
    auto shots = holdFire(1);
    ASSERT_EQ(shots.size(), 1u) << "the last bit of energy still fires";
    EXPECT_FLOAT_EQ(ship.first->energy, 0.0f);
    frame(FRAME);
    EXPECT_TRUE(ship.first->bOverheated);
    EXPECT_TRUE(ship.second->bOverheated);
    EXPECT_FALSE(ship.first->isPlaying(true));
    // 1 / 0.35 s to refill; the button stays down throughout.
    setFire(true);
    int resumed = -1;
    // Runs up to 400 frames with the button held until a shot appears. While still overheated, the
    // weapon must never report bFiring.
    for (int i = 0; i < 400 && resumed < 0; ++i) {
        double last = ship.first->weapon->lastShotTime;
        frame(FRAME);
        if (ship.first->weapon->lastShotTime != last)
            resumed = i;
        else if (ship.first->bOverheated)
            EXPECT_FALSE(ship.first->weapon->bFiring);
    }
    EXPECT_FALSE(ship.first->bOverheated);
    // A full refill at the rate in the comment above takes (1 / 0.35) * 64 ≈ 182.9 frames. The
    // resumed shot must land within 3 frames of that.
    double refill = (1.0 / 0.35) / FRAME;
    EXPECT_NEAR(resumed, refill, 3.0);
}

// Type 7 volleys for levels -1 to 25 at counters 0 and 1. Level -1 expects no streaks at all.
TEST_F(WeaponTest, RailgunVolleysByLevel)
{
    Weapon* railgun = ship.first->weapon;
    ASSERT_EQ(railgun->weaponType, 7);
    for (int counter : {0, 1}) {
        // The counter picks the front spread: 8 at counter 0, 12 at counter 1. The rear pair sits
        // 8 further out, at 16 or 20.
        int w = counter == 0 ? 8 : 12;
        const char* l3[] = {"M1", "M1", "M1", "M1"};
        const char* table[][4] = {
            {"M1", "M1", "M1", "M1"}, {"M2", "M1", "M1", "M1"}, {"M2", "M2", "M1", "M1"}, {"M2", "M2", "M2", "M1"},
            {"M2", "M2", "M2", "M2"}, {"M3", "M2", "M2", "M2"}, {"M3", "M3", "M2", "M2"}, {"M3", "M3", "M3", "M2"},
        };
        const char* all3[] = {"M3", "M3", "M3", "M3"};
        // Level 3 uses l3, which matches table[0]. Levels 4 to 10 use table[level - 3], and 11 and
        // above use all M3.
        for (int level = -1; level <= 25; ++level) {
            std::vector<std::string> expected;
            if (level == 0)
                expected = {"M1@(15,0)"};
            else if (level == 1)
                expected = {"M1@(10," + std::to_string(w) + ")", "M1@(10," + std::to_string(-w) + ")"};
            else if (level == 2)
                expected = {"M1@(15,0)", "M1@(-15," + std::to_string(w + 8) + ")",
                            "M1@(-15," + std::to_string(-(w + 8)) + ")"};
            else if (level >= 3 && level <= 10)
                expected = fourBarrels(level == 3 ? l3 : table[level - 3], w);
            else if (level >= 11)
                expected = fourBarrels(all3, w);
            // From level 20 an M3 centre streak is added at 15 forward, first in the list, ahead
            // of the four barrels.
            if (level >= 20)
                expected.insert(expected.begin(), "M3@(15,0)");
            EXPECT_EQ(volley(railgun, level, counter), expected) << "level " << level << " counter " << counter;
        }
    }
}

// Type 3 volleys at counters 0, 1 and 2. The counter's parity flips the side offsets, and sweep
// moves the centre streak. Example: counter 0 gives alt -1 and w = 8, with the centre at left +2.
// Counter 1 gives w = 12 and the centre at 0.
TEST_F(WeaponTest, ChaingunVolleysByLevel)
{
    install(3, 0);
    Weapon* chaingun = ship.first->weapon;
    ASSERT_EQ(chaingun->weaponType, 3);
    // Counter 0: alt -1, sweep -1; counter 1: alt +1, sweep 0; counter 2: alt -1, sweep +1.
    for (int counter : {0, 1, 2}) {
        int alt = counter % 2 == 0 ? -1 : 1;
        int sweep = counter == 0 ? -1 : (counter == 2 ? 1 : 0);
        int w = 10 + 2 * alt;
        const char* table[][4] = {
            {"G1", "G1", "G1", "G1"}, {"G2", "G1", "G1", "G1"}, {"G2", "G2", "G1", "G1"}, {"G2", "G2", "G2", "G1"},
            {"G2", "G2", "G2", "G2"}, {"G3", "G2", "G2", "G2"}, {"G3", "G3", "G2", "G2"}, {"G3", "G3", "G3", "G3"},
        };
        std::string centre = "@(10," + std::to_string(-2 * sweep) + ")";
        for (int level = -1; level <= 25; ++level) {
            std::vector<std::string> expected;
            if (level == 0)
                expected = {"G1@(10," + std::to_string(-10 * alt) + ")"};
            else if (level == 1 || level == 2)
                expected = {"G1@(10," + std::to_string(w) + ")", "G1@(10," + std::to_string(-w) + ")"};
            else if (level >= 3)
                expected = fourBarrels(table[std::min(level, 10) - 3], w);
            // Level 2 adds a G1 centre streak first. From level 20 a G3 centre streak is appended
            // last.
            if (level == 2)
                expected.insert(expected.begin(), "G1" + centre);
            if (level >= 20)
                expected.push_back("G3" + centre);
            EXPECT_EQ(volley(chaingun, level, counter), expected) << "level " << level << " counter " << counter;
        }
    }
}

// Fires type 3 at level 2 for 30 frames. Both ships' shot counters must match and have moved past
// 2. Both bullet layers must hold the same streaks in the same order and with the same UIDs.
TEST_F(WeaponTest, BothMachinesFireTheSameStreaksAndKeepTheBarrelsInStep)
{
    untilPlaying();
    install(3, 2);
    setFire(true);
    frames(30, FRAME);
    setFire(false);
    auto* onServerGun = static_cast<WeaponVulcanChaingun*>(ship.first->weapon);
    auto* onClientGun = static_cast<WeaponVulcanChaingun*>(ship.second->weapon);
    EXPECT_GT(onServerGun->shotCounter, 2);
    EXPECT_EQ(onServerGun->shotCounter, onClientGun->shotCounter);
    auto serverStreaks = childrenOf(onServer.controller->playerBulletLayer);
    auto clientStreaks = childrenOf(onClient.controller->playerBulletLayer);
    ASSERT_EQ(serverStreaks.size(), clientStreaks.size());
    for (size_t i = 0; i < serverStreaks.size(); ++i) {
        EXPECT_EQ(serverStreaks[i]->objectUID, clientStreaks[i]->objectUID);
        auto* a = static_cast<BulletFast*>(serverStreaks[i]);
        auto* b = static_cast<BulletFast*>(clientStreaks[i]);
        // The client makes the streak when the call arrives, before its own
        // tick, so it may be one frame's flight ahead.
        EXPECT_NEAR(a->position.x, b->position.x, 0.5f);
        // Forward drift may be up to one frame's flight at the streak's speed, plus one unit.
        EXPECT_NEAR(a->position.y, b->position.y, a->speed * FRAME + 1.0f);
    }
}

namespace {

// The volley rows of the point-bullet weapons: levels 0 to 10, then the row of
// level 20 and above; levels 11 to 19 repeat level 10.
using VolleyRows = std::vector<std::vector<std::string>>;

// Negative levels give no streaks, and levels 20 and above give rows[11]. All others give
// rows[min(level, 10)]. For example, level 15 yields rows[10].
std::vector<std::string> expectedRow(const VolleyRows& rows, int level)
{
    if (level < 0)
        return {};
    if (level >= 20)
        return rows[11];
    return rows[std::min(level, 10)];
}

}

TEST_F(WeaponTest, IonBlasterVolleysByLevel)
{
    install(0, 0);
    Weapon* blaster = ship.first->weapon;
    ASSERT_EQ(blaster->weaponType, 0);
    const VolleyRows rows = {
        {"I1@(0,0)"},
        {"I1@(0,-7)", "I1@(0,7)"},
        {"I1@(0,0)", "I1@(-5,-10)", "I1@(-5,10)"},
        {"I1@(0,0)", "I1@(-5,-10)-2", "I1@(-5,10)+2"},
        {"I2@(0,0)", "I1@(-5,-10)-2", "I1@(-5,10)+2"},
        {"I1@(0,0)", "I1@(-5,-10)-2", "I1@(-5,10)+2", "I1@(-10,-20)-4", "I1@(-10,20)+4"},
        {"I2@(0,0)", "I1@(-5,-10)-2", "I1@(-5,10)+2", "I1@(-10,-20)-4", "I1@(-10,20)+4"},
        {"I1@(0,0)", "I2@(-5,-10)-2", "I2@(-5,10)+2", "I1@(-10,-20)-4", "I1@(-10,20)+4"},
        {"I2@(0,0)", "I2@(-5,-10)-2", "I2@(-5,10)+2", "I1@(-10,-20)-4", "I1@(-10,20)+4"},
        {"I1@(0,0)", "I2@(-5,-10)-2", "I2@(-5,10)+2", "I2@(-10,-20)-4", "I2@(-10,20)+4"},
        {"I2@(0,0)", "I2@(-5,-10)-2", "I2@(-5,10)+2", "I2@(-10,-20)-4", "I2@(-10,20)+4"},
        {"I2@(0,0)", "I2@(-5,-10)-2", "I2@(-5,10)+2", "I2@(-10,-20)-4", "I2@(-10,20)+4", "I2@(-10,-20)-6",
         "I2@(-10,20)+6"},
    };
    // Counter 0 throughout. Levels up to 35 show that rows[11] holds past 20.
    for (int level = -1; level <= 35; ++level)
        EXPECT_EQ(volley(blaster, level, 0), expectedRow(rows, level)) << "level " << level;
}

TEST_F(WeaponTest, NeutronGunVolleysByLevel)
{
    install(1, 0);
    Weapon* gun = ship.first->weapon;
    ASSERT_EQ(gun->weaponType, 1);
    const VolleyRows rows = {
        {"N1@(0,0)"},
        {"N2@(0,0)"},
        {"N1@(-5,-10)", "N1@(-5,10)"},
        {"N2@(0,0)", "N1@(-5,-14)", "N1@(-5,14)"},
        {"N1@(0,0)", "N2@(-5,-14)", "N2@(-5,14)"},
        {"N2@(0,0)", "N2@(-5,-14)", "N2@(-5,14)"},
        {"N3@(0,0)", "N2@(-5,-14)", "N2@(-5,14)"},
        {"N2@(0,0)", "N3@(-5,-14)", "N3@(-5,14)"},
        {"N3@(5,0)", "N2@(-5,-14)", "N2@(-5,14)", "N1@(-10,-24)", "N1@(-10,24)"},
        {"N3@(5,0)", "N2@(-5,-14)", "N2@(-5,14)", "N2@(-10,-24)", "N2@(-10,24)"},
        {"N3@(5,0)", "N3@(-5,-14)", "N3@(-5,14)", "N2@(-10,-24)", "N2@(-10,24)"},
        {"N3@(5,0)", "N3@(-5,-14)", "N3@(-5,14)", "N3@(-10,-26)", "N3@(-10,26)"},
    };
    // Type 1 rows have no turns. The centre moves to 5 forward from level 8, when the rear pair at
    // 10 back appears.
    for (int level = -1; level <= 25; ++level)
        EXPECT_EQ(volley(gun, level, 0), expectedRow(rows, level)) << "level " << level;
}

// Counter 1 only. At this counter the turns match type 0's on most rows, but levels 1 and 2 use ±1
// and the level-20 row's extra pair is F1 at 15 back.
TEST_F(WeaponTest, UtensilPokerVolleysByLevelOnAHalfOpenVolley)
{
    install(6, 0);
    Weapon* poker = ship.first->weapon;
    ASSERT_EQ(poker->weaponType, 6);
    // Counter 1: the fan half open, the single fork of level 0 straight.
    const VolleyRows rows = {
        {"F1@(0,0)"},
        {"F1@(0,-7)-1", "F1@(0,7)+1"},
        {"F1@(0,0)", "F1@(-5,-10)-1", "F1@(-5,10)+1"},
        {"F1@(0,0)", "F1@(-5,-10)-2", "F1@(-5,10)+2"},
        {"F2@(0,0)", "F1@(-5,-10)-2", "F1@(-5,10)+2"},
        {"F1@(0,0)", "F1@(-5,-10)-2", "F1@(-5,10)+2", "F1@(-10,-20)-4", "F1@(-10,20)+4"},
        {"F2@(0,0)", "F1@(-5,-10)-2", "F1@(-5,10)+2", "F1@(-10,-20)-4", "F1@(-10,20)+4"},
        {"F1@(0,0)", "F2@(-5,-10)-2", "F2@(-5,10)+2", "F1@(-10,-20)-4", "F1@(-10,20)+4"},
        {"F2@(0,0)", "F2@(-5,-10)-2", "F2@(-5,10)+2", "F1@(-10,-20)-4", "F1@(-10,20)+4"},
        {"F1@(0,0)", "F2@(-5,-10)-2", "F2@(-5,10)+2", "F2@(-10,-20)-4", "F2@(-10,20)+4"},
        {"F2@(0,0)", "F2@(-5,-10)-2", "F2@(-5,10)+2", "F2@(-10,-20)-4", "F2@(-10,20)+4"},
        {"F2@(0,0)", "F2@(-5,-10)-2", "F2@(-5,10)+2", "F2@(-10,-20)-4", "F2@(-10,20)+4", "F1@(-15,-30)-6",
         "F1@(-15,30)+6"},
    };
    for (int level = -1; level <= 25; ++level)
        EXPECT_EQ(volley(poker, level, 1), expectedRow(rows, level)) << "level " << level;
}

// Volleys at counters 0 to 3 for levels 0 and 5. The single fork goes -1, 0, +1, 0, and the outer
// pair's turn goes 0, 4, 8, 4. fan[4] is the outer left streak.
TEST_F(WeaponTest, UtensilPokerFanOpensAndClosesOverFourVolleys)
{
    install(6, 0);
    Weapon* poker = ship.first->weapon;
    // Level 0: right, straight, left, straight.
    const char* single[] = {"F1@(0,0)-1", "F1@(0,0)", "F1@(0,0)+1", "F1@(0,0)"};
    // Level 5, outer pair: 0, pi/16, pi/8, pi/16.
    const char* outer[] = {"F1@(-10,20)", "F1@(-10,20)+4", "F1@(-10,20)+8", "F1@(-10,20)+4"};
    for (int counter = 0; counter < 4; ++counter) {
        EXPECT_EQ(volley(poker, 0, counter), std::vector<std::string>{single[counter]}) << counter;
        auto fan = volley(poker, 5, counter);
        ASSERT_EQ(fan.size(), 5u);
        EXPECT_EQ(fan[4], outer[counter]) << counter;
    }
    // The counter runs on every machine through the fire call.
    syncIds();
    untilPlaying();
    install(6, 5);
    auto shots = holdFire(40);
    auto* onServerPoker = static_cast<WeaponUtensilPoker*>(ship.first->weapon);
    auto* onClientPoker = static_cast<WeaponUtensilPoker*>(ship.second->weapon);
    // The server counter equals the count of detected shots, so after this install it started at
    // zero and moved once per shot. The client's must match it.
    EXPECT_EQ(onServerPoker->shotCounter, static_cast<int>(shots.size()));
    EXPECT_EQ(onClientPoker->shotCounter, onServerPoker->shotCounter);
}

// Checks both ships' repeatInterval and energyCost. Level 25 gives the same values as level 10.
TEST_F(WeaponTest, PhotonSwarmRateAndCostFollowTheLevelUpToTen)
{
    untilPlaying();
    struct Case {
        int level;
        double interval;
        float cost;
    };
    const Case cases[] = {{0, 0.25, 0.1f}, {5, 0.1495, 0.065f}, {10, 0.049, 0.03f}, {25, 0.049, 0.03f}};
    for (const Case& c : cases) {
        install(8, c.level);
        for (PlayerObject* s : {ship.first, ship.second}) {
            EXPECT_NEAR(s->weapon->repeatInterval, c.interval, 1e-6) << c.level;
            EXPECT_NEAR(s->weapon->energyCost, c.cost, 1e-6f) << c.level;
        }
    }
}

// Levels 19 and 20 switch the streak class. One fired frame must advance the server's NetRandom by
// exactly twelve draws and make four streaks on each machine, with equal UIDs and paths that agree
// at several distances.
TEST_F(WeaponTest, PhotonSwarmVolleysShareTwelveRandomDrawsAndTheCurvesOnBothMachines)
{
    untilPlaying();
    for (int level : {19, 20}) {
        install(8, level);
        frames(20, FRAME);
        use(*server);
        // A copy of the generator taken before firing. Stepping it twelve times must reach the
        // server's index and next value.
        NetRandom before = server->random;
        setFire(true);
        frame(FRAME);
        setFire(false);
        // The server's generator moved exactly twelve draws.
        for (int i = 0; i < 12; ++i)
            before.next();
        EXPECT_EQ(before.index, server->random.index);
        // The server's generator is copied before next(), so the check does not move it.
        EXPECT_EQ(before.next(), NetRandom(server->random).next());
        auto onServerBullets = childrenOf(onServer.controller->playerBulletLayer);
        auto onClientBullets = childrenOf(onClient.controller->playerBulletLayer);
        ASSERT_EQ(onServerBullets.size(), 4u);
        ASSERT_EQ(onClientBullets.size(), 4u);
        const RuntimeClassRecord* kind = level < 20 ? &BulletSwarm1::classRecord : &BulletSwarm2::classRecord;
        for (size_t i = 0; i < 4; ++i) {
            auto* a = static_cast<BulletSwarm*>(onServerBullets[i]);
            auto* b = static_cast<BulletSwarm*>(onClientBullets[i]);
            EXPECT_EQ(a->getClass(), kind);
            EXPECT_EQ(a->objectUID, b->objectUID);
            // The path must be longer than 600, so all sampled distances, up to 599, lie on it.
            ASSERT_GT(a->path.totalLength, 600.0f);
            EXPECT_FLOAT_EQ(a->path.totalLength, b->path.totalLength);
            for (float d : {0.0f, 150.0f, 350.0f, 599.0f}) {
                Vector3 p = a->path.evaluate(d);
                Vector3 q = b->path.evaluate(d);
                // The fire call carries the heading as a 16-bit float.
                EXPECT_NEAR(p.x, q.x, 0.5f);
                EXPECT_NEAR(p.y, q.y, 0.5f);
            }
        }
        // The four muzzles, 20 units behind the ship, from 20 right to 20 left.
        Vector3 start = static_cast<BulletSwarm*>(onServerBullets[0])->path.evaluate(0.0f);
        Vector3 end = static_cast<BulletSwarm*>(onServerBullets[3])->path.evaluate(0.0f);
        EXPECT_NEAR(end.x - start.x, -40.0f, 1e-3f) << "facing up, left is -x";
        EXPECT_NEAR(start.y - ship.first->position.y, -20.0f, 2.0f);
        // After 90 more frames (about 1.4 s), no streak is left on either machine.
        frames(90, FRAME);
        EXPECT_TRUE(childrenOf(onServer.controller->playerBulletLayer).empty()) << "gone past the play field";
        EXPECT_TRUE(childrenOf(onClient.controller->playerBulletLayer).empty());
    }
}

// Each type from 0 to Weapon::TYPES - 1 at levels 0 and 25. Both ships must agree on type and
// level, fire at least once in 12 held frames, and hold equal streak counts. The weapons must also
// have equal child counts.
TEST_F(WeaponTest, EveryWeaponTypeFiresAtLevelsZeroAndTwentyFiveOnBothMachines)
{
    untilPlaying();
    for (int type = 0; type < Weapon::TYPES; ++type) {
        for (int level : {0, 25}) {
            install(type, level);
            ASSERT_EQ(ship.first->weapon->weaponType, type);
            EXPECT_EQ(ship.second->weapon->weaponType, type);
            EXPECT_EQ(ship.second->weapon->powerLevel, level);
            frames(20, FRAME);
            auto shots = holdFire(12);
            EXPECT_GE(shots.size(), 1u) << "type " << type << " level " << level;
            EXPECT_EQ(childrenOf(onServer.controller->playerBulletLayer).size(),
                      childrenOf(onClient.controller->playerBulletLayer).size())
                << "type " << type << " level " << level;
            EXPECT_EQ(childrenOf(ship.first->weapon).size(), childrenOf(ship.second->weapon).size());
            frames(4, FRAME);
        }
    }
}
