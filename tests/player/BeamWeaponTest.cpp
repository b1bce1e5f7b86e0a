/*
 * Checks the outlets each weapon level builds and how laser and continuous-beam weapons pick, hold
 * and drop targets, on a server and a client that the fixture runs side by side. Each test
 * installs a weapon through the server ship's setWeapon call, then steps frames. It places dummy
 * enemies relative to the ship's heading and fires with the held button. Results are read on both
 * machines: fixture pairs hold the server's object first and the client's second. Outlets are
 * compared as short strings, so a whole level's layout fits one expected row.
 */
#include "engine/NetRole.h"
#include "game/CollisionVolume.h"
#include "game/GameController.h"
#include "engine/Qel.h"
#include "platform/NullGraphicsDevice.h"
#include "player/OutletContinuous.h"
#include "player/OutletCrazyBeam.h"
#include "player/OutletLaser.h"
#include "player/OutletLaser2.h"
#include "player/OutletLaser3.h"
#include "player/OutletLaser4.h"
#include "player/OutletLightning.h"
#include "player/OutletPlasma.h"
#include "player/PlayerObject.h"
#include "player/Weapon.h"
#include "effects/BeamVisual.h"
#include "support/ShipFixture.h"
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

// One step at 64 frames a second; every frame and frames call in these tests advances by it.
constexpr double FRAME = 1.0 / 64.0;
// Single-precision pi, used to express angles in 128ths of pi in the outlet strings.
constexpr float PI = 3.14159265f;

class BeamWeaponTest : public ShipFixture {
protected:
    // Switches to the server, sets the weapon on its ship and steps one frame. That single frame
    // is all the tests wait before reading the client's outlets as well.
    void install(int type, int level)
    {
        use(*server);
        ship.first->rpc_local_setWeapon(type, level);
        frame(FRAME);
    }
    // The weapon's outlets on one machine, as "kind@(forward,left)" with the
    // turn in 128ths of pi, and for continuous ones the damage and power.
    static std::vector<std::string> outlets(PlayerObject* s)
    {
        std::vector<std::string> made;
        for (QelBase* child : childrenOf(s->weapon)) {
            auto* outlet = static_cast<BulletOutlet*>(child);
            // Positions are rounded to whole units, so an outlet at (4.6, -10.2) prints as
            // @(5,-10).
            std::string text = kindOf(outlet) + "@(" + std::to_string(std::lround(outlet->position.x)) + "," +
                               std::to_string(std::lround(outlet->position.y)) + ")";
            float angle = 0.0f;
            // Lasers keep their turn in angleOffset too; an outlet of neither kind prints no turn.
            if (auto* laser = dynamic_cast<OutletLaser*>(outlet))
                angle = laser->angleOffset;
            if (auto* beam = dynamic_cast<OutletContinuous*>(outlet)) {
                angle = beam->angleOffset;
                // Power is printed in hundredths and the cone in 128ths of pi: power 0.5 with a
                // cone of pi/16 gives " p50 c8".
                text += " d" + std::to_string(beam->damage) + " p" + std::to_string(std::lround(beam->power * 100)) +
                        " c" + std::to_string(std::lround(beam->coneAngle / (PI / 128)));
            }
            // A zero turn is left out; -pi/32 rounds to -4 and prints " -4", while +pi/128 prints
            // " +1".
            long turn = std::lround(angle / (PI / 128));
            if (turn != 0)
                text += (turn > 0 ? " +" : " ") + std::to_string(turn);
            made.push_back(text);
        }
        return made;
    }
    static std::string kindOf(QelBase* outlet)
    {
        // Matched on the exact runtime class rather than by inheritance, so each outlet gets the
        // name of its own class; an unlisted class prints "?".
        const std::pair<const RuntimeClassRecord*, const char*> kinds[] = {
            {&OutletLaser::classRecord, "L1"},    {&OutletLaser2::classRecord, "L2"},
            {&OutletLaser3::classRecord, "L3"},   {&OutletLaser4::classRecord, "L4"},
            {&OutletLightning::classRecord, "E"}, {&OutletPlasma::classRecord, "P"},
            {&OutletCrazyBeam::classRecord, "C"},
        };
        for (auto [kind, name] : kinds)
            if (outlet->getClass() == kind)
                return name;
        return "?";
    }
    // The outlets of every level, the same on both machines.
    void expectOutletsByLevel(int type, const std::vector<std::vector<std::string>>& rows)
    {
        // Reinstalls the weapon at each level from 0 to 25, so every layout comes from a fresh
        // install.
        for (int level = 0; level <= 25; ++level) {
            install(type, level);
            // Levels 0–9 read rows 0–9, levels 10–19 all read row 10, and 20–25 read row 11, so
            // rows needs twelve entries. For example, level 15 reads row 10 and level 22 reads row
            // 11.
            const auto& expected = rows[static_cast<size_t>(level >= 20 ? 11 : std::min(level, 10))];
            EXPECT_EQ(outlets(ship.first), expected) << "type " << type << " level " << level;
            EXPECT_EQ(outlets(ship.second), expected) << "type " << type << " level " << level;
        }
    }
    // An enemy ahead of the ship, to its left by side.
    std::pair<TargetDummy*, TargetDummy*> enemyAhead(float distance, float side, float radius)
    {
        Vector3 forward = ship.first->headingVector;
        // Left is forward turned a quarter turn counterclockwise: facing (0,1) gives left (-1,0),
        // so a positive side puts the enemy at smaller x.
        Vector3 left{-forward.y, forward.x, 0.0f};
        Vector3 at = ship.first->position + forward * distance + left * side;
        return addEnemy(at.x, at.y, radius);
    }
    // One shot of the held button, leaving the button down.
    void shoot()
    {
        setFire(true);
        // A shot shows as a change in lastShotTime; the loop waits up to 40 frames for one before
        // the assertion fails.
        double last = ship.first->weapon->lastShotTime;
        for (int i = 0; i < 40 && ship.first->weapon->lastShotTime == last; ++i)
            frame(FRAME);
        ASSERT_NE(ship.first->weapon->lastShotTime, last) << "no shot";
    }
    // Meaningful only for continuous weapons, whose first outlet is read as the beam.
    static OutletContinuous* outletOf(PlayerObject* s) { return static_cast<OutletContinuous*>(s->weapon->firstChild); }
    static CollisionVolume* volumeOf(GameObject* o)
    {
        return static_cast<CollisionVolume*>(o->collisionVolumes.firstChild);
    }
};

}

TEST_F(BeamWeaponTest, LaserCannonOutletsByLevel)
{
    // Each side outlet turns toward its own side: the front pair at y ±10 by 1/128 pi, the rear
    // pair at y ±20 by 2/128 pi.
    const std::string pair1 = "@(5,-10) -1", pair2 = "@(5,10) +1", outer1 = "@(-10,-20) -2", outer2 = "@(-10,20) +2";
    // Rows 4–7: a side pair of the given kind around a central L4 at (12,0).
    auto four = [&](const char* k) { return std::vector<std::string>{k + pair1, k + pair2, "L4@(12,0)"}; };
    auto five = [&](const char* k) {
        return std::vector<std::string>{k + outer1, k + outer2, "L4" + pair1, "L4" + pair2, "L4@(12,0)"};
    };
    // Rows 0–3 upgrade the single central outlet from L1 to L4. Levels 10–19 keep five("L3"), and
    // only levels 20 and up reach five("L4").
    expectOutletsByLevel(2, {{"L1@(12,0)"}, {"L2@(12,0)"}, {"L3@(12,0)"}, {"L4@(12,0)"}, four("L1"), four("L2"),
                             four("L3"), four("L4"), five("L1"), five("L2"), five("L3"), five("L4")});
}

TEST_F(BeamWeaponTest, ContinuousBeamOutletsByLevel)
{
    auto single = [](int damage, int power) {
        return std::vector<std::string>{"E@(20,0) d" + std::to_string(damage) + " p" + std::to_string(power) + " c8"};
    };
    auto pair = [](int damage, int power) {
        std::string tail = " d" + std::to_string(damage) + " p" + std::to_string(power) + " c8";
        return std::vector<std::string>{"E@(10,-10)" + tail + " -4", "E@(10,10)" + tail + " +4"};
    };
    // Type 4 fires one forward outlet for rows 0–5, then two side outlets angled 4/128 pi outward.
    // At that switch the damage per outlet drops from 390 to 245, though two outlets fire. The
    // last row adds a forward outlet ahead of a rear pair.
    expectOutletsByLevel(4, {single(40, 50), single(90, 60), single(150, 70), single(220, 80), single(300, 90),
                             single(390, 100), pair(245, 60), pair(300, 70), pair(360, 80), pair(425, 90),
                             pair(495, 100),
                             {"E@(20,0) d500 p100 c8", "E@(-15,-18) d500 p100 c8 -4", "E@(-15,18) d500 p100 c8 +4"}});
    auto row = [](const char* kind, int damage, int power) {
        return std::vector<std::string>{std::string(kind) + "@(20,0) d" + std::to_string(damage) + " p" +
                                        std::to_string(power) + " c16"};
    };
    // Each row is {damage, power in hundredths}; both kinds keep a single outlet at (20,0) with a
    // 16/128 pi cone.
    const int plasma[][2] = {{200, 30},  {400, 40},  {550, 50},  {700, 60},   {800, 70},   {900, 75},
                             {1000, 80}, {1100, 85}, {1200, 90}, {1300, 95}, {1400, 100}, {1600, 125}};
    const int positron[][2] = {{200, 30}, {240, 40}, {280, 50}, {320, 60}, {360, 70},  {400, 75},
                               {440, 80}, {480, 85}, {520, 90}, {560, 95}, {600, 100}, {650, 110}};
    std::vector<std::vector<std::string>> plasmaRows, positronRows;
    for (int i = 0; i < 12; ++i) {
        plasmaRows.push_back(row("P", plasma[i][0], plasma[i][1]));
        positronRows.push_back(row("C", positron[i][0], positron[i][1]));
    }
    expectOutletsByLevel(5, plasmaRows);
    expectOutletsByLevel(9, positronRows);
}

TEST_F(BeamWeaponTest, ALaserHitsOnlyTheNearerEnemyInLineAndAMissFlashesAcrossTheField)
{
    untilPlaying();
    install(2, 0);
    frames(20, FRAME);
    auto far = enemyAhead(200.0f, 0.0f, 15.0f);
    // Both enemies lie straight ahead with radius 15, the near one 100 units closer; only it may
    // be hit.
    auto near = enemyAhead(100.0f, 0.0f, 15.0f);
    // Baselines taken before the shot: the server's shots-fired statistic and the size of the
    // client's effect layer.
    int fired = onServer.controller->waveStats.shotsFired.get();
    size_t flashes = childrenOf(onClient.controller->playerEffectLayer).size();
    shoot();
    setFire(false);
    ASSERT_EQ(near.first->hits.size(), 1u);
    EXPECT_EQ(near.second->hits.size(), 1u) << "the hit runs on the client too";
    // Type 2 at level 0 deals 100 with kind 2.
    EXPECT_EQ(near.first->hits[0].amount, 100);
    EXPECT_EQ(near.first->hits[0].kinds, 2);
    EXPECT_TRUE(far.first->hits.empty());
    EXPECT_EQ(onServer.controller->waveStats.shotsFired.get(), fired + 1);
    EXPECT_GT(childrenOf(onClient.controller->playerEffectLayer).size(), flashes) << "the client shows the flash";
    // The laser shot leaves no bullet object in the server's bullet layer.
    EXPECT_TRUE(childrenOf(onServer.controller->playerBulletLayer).empty());
}

TEST_F(BeamWeaponTest, ABeamHoldsTheNearestEnemyInItsConeAndTheEarlierOfTwoAtOneDistance)
{
    untilPlaying();
    install(5, 0);
    frames(20, FRAME);
    // The enemy behind, and the one 150 to the left at only 60 ahead, both lie outside the beam.
    // First and second sit 150 ahead and 10 to either side, at one distance, with first added
    // earlier.
    auto behind = enemyAhead(-100.0f, 0.0f, 10.0f);
    auto aside = enemyAhead(60.0f, 150.0f, 10.0f);
    auto first = enemyAhead(150.0f, 10.0f, 10.0f);
    auto second = enemyAhead(150.0f, -10.0f, 10.0f);
    shoot();
    EXPECT_EQ(outletOf(ship.first)->targetVolume(), volumeOf(first.first));
    EXPECT_EQ(outletOf(ship.second)->targetVolume(), volumeOf(first.second));
    EXPECT_TRUE(outletOf(ship.second)->bFiring);
    ASSERT_EQ(first.first->hits.size(), 1u);
    EXPECT_EQ(first.second->hits.size(), 1u);
    // 200 is the damage in the first row of the type 5 table.
    EXPECT_EQ(first.first->hits[0].amount, 200);
    EXPECT_EQ(first.first->hits[0].kinds, 8);
    for (TargetDummy* missed : {second.first, behind.first, aside.first})
        EXPECT_TRUE(missed->hits.empty());
    // Letting go switches the beam off and lets go of the target everywhere.
    setFire(false);
    // One frame after release is enough for both machines to drop the beam and its target.
    frame(FRAME);
    EXPECT_FALSE(outletOf(ship.second)->bFiring);
    EXPECT_EQ(outletOf(ship.first)->targetVolume(), nullptr);
    EXPECT_EQ(outletOf(ship.second)->targetVolume(), nullptr);
}

TEST_F(BeamWeaponTest, AKillHoldsTheNextEnemyAtOnceWithoutDamagingIt)
{
    untilPlaying();
    install(9, 0);
    frames(20, FRAME);
    auto victim = enemyAhead(100.0f, 0.0f, 10.0f);
    // The nearer enemy dies on its first hit, which leaves the one 200 ahead.
    victim.first->bDiesOnHit = true;
    auto next = enemyAhead(200.0f, 0.0f, 10.0f);
    shoot();
    EXPECT_EQ(victim.first->hits.size(), 1u);
    // The next enemy becomes the target within the same shot, yet takes no damage from it.
    EXPECT_TRUE(next.first->hits.empty());
    EXPECT_EQ(outletOf(ship.first)->targetVolume(), volumeOf(next.first));
    EXPECT_EQ(outletOf(ship.second)->targetVolume(), volumeOf(next.second));
    setFire(false);
}

TEST_F(BeamWeaponTest, AnEnemyWhoseNearSideIsBeyondThePlayFieldIsNotHeld)
{
    untilPlaying();
    install(5, 0);
    frames(20, FRAME);
    FloatRect field = onServer.controller->getPlayfieldRect();
    // The ship's x keeps the enemy straight ahead once the ship faces up. Its centre sits 15 past
    // y0 with radius 10, so even its near side lies 5 past the border.
    Vector3 at = ship.first->position;
    // Straight ahead, its near side past the top border.
    auto beyond = addEnemy(at.x, field.y0 + 15.0f, 10.0f);
    // The placement depends on an upward heading; any other heading would not put the enemy ahead.
    ASSERT_GT(ship.first->headingVector.y, 0.9f) << "the ship faces up";
    shoot();
    setFire(false);
    EXPECT_TRUE(beyond.first->hits.empty());
    EXPECT_EQ(outletOf(ship.first)->targetVolume(), nullptr);
}

TEST_F(BeamWeaponTest, TheDebugViewShowsTheSearchConeOnClientsOnly)
{
    untilPlaying();
    install(5, 0);
    frames(4, FRAME);
    auto drawsOf = [&](OutletContinuous* outlet, int debugLevel) {
        // The debug level is raised only around one render and then reset to 0, so every other
        // render stays plain. The change in the device's draw counter is what that render drew.
        qel->debugLevel = debugLevel;
        int before = device->draws;
        outlet->render();
        qel->debugLevel = 0;
        return device->draws - before;
    };
    use(*client);
    OutletContinuous* onClient = outletOf(ship.second);
    ASSERT_NE(onClient->beamVisual.get(), nullptr);
    // Baseline draw count without the debug flag.
    int plain = drawsOf(onClient, 0);
    EXPECT_EQ(drawsOf(onClient, GameController::DEBUG_STATISTICS), plain + 1);
    // lastDraw is the cone, the one extra draw that the debug render just made.
    const NullGraphicsDevice::Draw& cone = device->lastDraw;
    EXPECT_EQ(cone.type, PrimitiveType::TRIANGLELIST);
    EXPECT_EQ(cone.vertexCount, 3);
    EXPECT_EQ(cone.firstVertex.color, 0x2000FFFFu) << "the apex";
    // The cone's apex sits at the beam visual's position.
    EXPECT_FLOAT_EQ(cone.firstVertex.x, onClient->beamVisual->position.x);
    EXPECT_FLOAT_EQ(cone.firstVertex.y, onClient->beamVisual->position.y);
    EXPECT_EQ(drawsOf(onClient, 0), plain) << "and not without the flag";
    use(*server);
    OutletContinuous* onServerSide = outletOf(ship.first);
    // On the server, the debug level changes nothing that is drawn.
    EXPECT_EQ(drawsOf(onServerSide, GameController::DEBUG_STATISTICS), drawsOf(onServerSide, 0))
        << "the server draws no cone";
}
