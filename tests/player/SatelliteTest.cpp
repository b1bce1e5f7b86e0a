/*
 * Tests satellites on a server and a client together: a free satellite's drift, bounce and expiry,
 * and docking into the ship's docks with their display states. It also covers each kind's firing
 * cadence and ammunition, the client-only sounds of the microgun, how ship destruction throws
 * satellites out, saved-game round trips and refusals, and what rocket and flame bullets do to
 * enemies and enemy bullets. The fixture's release and docked helpers make a satellite on the
 * server and return it with its client twin. save and load run the player's saved-game
 * serialization in each direction. Time advances in frames of 1/64 second.
 */
#include "engine/NetRole.h"
#include "engine/SavePacket.h"
#include "game/CollisionVolume.h"
#include "game/GameController.h"
#include "game/PlayerInfo.h"
#include "player/BulletFlamethrower.h"
#include "player/BulletFluGlop.h"
#include "player/BulletMicrogun.h"
#include "player/BulletRocket.h"
#include "player/Dock.h"
#include "player/PlayerObject.h"
#include "player/SatelliteArmed.h"
#include "player/SatelliteFlamethrower.h"
#include "player/SatelliteMicrogun.h"
#include "player/SatelliteRocket.h"
#include "player/Shockwave.h"
#include "player/Weapon.h"
#include "render/Flare.h"
#include "render/Sound.h"
#include "support/GeneratedArchive.h"
#include "support/ShipFixture.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Every time in these tests is counted in frames of this length, so 64 frames make one second.
constexpr double FRAME = 1.0 / 64.0;

// Children still linked but flagged bRemoved are not counted, so an object dying this frame no
// longer shows. isKindOf also counts subclasses of kind.
int countKind(QelBase* layer, const RuntimeClassRecord* kind)
{
    int n = 0;
    for (BasicLink* node = layer->firstChild; node; node = node->nextSibling)
        n += !node->bRemoved && static_cast<QelBase*>(node)->getClass()->isKindOf(kind) ? 1 : 0;
    return n;
}

template <class T> int countOf(QelBase* layer) { return countKind(layer, &T::classRecord); }

// Planar speed: z is left out, matching the plane the game runs in.
float speedOf(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

class SatelliteTest : public ShipFixture {
protected:
    // This stops early when the base setup skipped or failed, since the ship may not exist then.
    // Sounds are loaded so Sound::find can name the expected loops. docks and clientDocks are used
    // index for index as the same dock on both machines.
    void SetUp() override
    {
        ShipFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        GeneratedArchive::loadSounds();
        docks = ship.first->getDocks();
        clientDocks = ship.second->getDocks();
    }

    // A free satellite of the type at the point, at rest, on both machines.
    std::pair<SatelliteArmed*, SatelliteArmed*> release(int type, const Vector3& at)
    {
        use(*server);
        auto* made = static_cast<SatelliteArmed*>(Satellite::releaseOfType(type, at.x, at.y, at.z));
        made->rpc_local_setMotion(at.x, at.y, at.z, 0.0f, 0.0f, 0.0f);
        toClient();
        use(*server);
        auto* twin = static_cast<SatelliteArmed*>(client->findObject(made->objectUID));
        EXPECT_NE(twin, nullptr);
        EXPECT_EQ(twin ? twin->getClass() : nullptr, made->getClass());
        return {made, twin};
    }
    // The satellite is released at the origin and then put in the dock directly, so no docking by
    // distance is needed. It returns after delivery with the server current.
    std::pair<SatelliteArmed*, SatelliteArmed*> docked(int type, int dock)
    {
        auto satellite = release(type, {0.0f, 0.0f, 0.0f});
        docks[static_cast<size_t>(dock)]->rpc_local_setSatellite(satellite.first);
        toClient();
        use(*server);
        return satellite;
    }
    // Only the server player's control is set. The tests rely on the server's firing reaching the
    // client.
    void holdSatelliteFire(bool bHeld) { player.first->controls[PlayerInfo::CONTROL_SATELLITE].bHeld = bHeld; }
    bool existsOnBoth(int id) { return server->findObject(id) && client->findObject(id); }
    bool goneFromBoth(int id) { return !server->findObject(id) && !client->findObject(id); }

    // The record is written to a write packet with no size limit. Its bytes are returned for
    // reading back or for comparing two saves.
    std::vector<uint8_t> save()
    {
        SavePacket packet(0, -1);
        player.first->serializeSavegame(1, &packet);
        EXPECT_FALSE(packet.hasError());
        const uint8_t* bytes = packet.getData();
        return {bytes, bytes + packet.getLength()};
    }
    // Reads the record back as a saved game is read: a refused one takes
    // along what it made. The packet's error, or an empty text.
    std::string load(const std::vector<uint8_t>& bytes)
    {
        use(*server);
        SavePacket packet(0, static_cast<int>(bytes.size()));
        packet.doBytes(const_cast<uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
        packet.rewindToRead();
        player.first->serializeSavegame(1, &packet);
        if (!packet.hasError())
            return "";
        packet.discardCreatedObjects();
        return packet.getError();
    }

    std::vector<Dock*> docks;
    std::vector<Dock*> clientDocks;
};

}

TEST_F(SatelliteTest, AFreeSatelliteDriftsBouncesOnlyOutwardsAndExpiresAfterFifteenSeconds)
{
    use(*server);
    auto* made = Satellite::releaseOfType(Satellite::TYPE_MICROGUN, 0.0f, 0.0f, 0.0f);
    toClient();
    use(*server);
    auto* twin = static_cast<Satellite*>(client->findObject(made->objectUID));
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(countOf<Satellite>(onServer.controller->satelliteLayer), 1);
    EXPECT_EQ(countOf<Satellite>(onClient.controller->satelliteLayer), 1);
    // A released satellite drifts at a speed of at least 100 and below 200.
    EXPECT_GE(speedOf(made->velocity), 100.0f);
    EXPECT_LT(speedOf(made->velocity), 200.0f);
    EXPECT_EQ(twin->velocity.x, made->velocity.x) << "the drift is drawn alike on every machine";
    EXPECT_EQ(twin->velocity.y, made->velocity.y);

    // The bounce cases place the satellite 10 units left of the visible area's left edge.
    const FloatRect& view = onServer.controller->visibleRect;
    struct Case {
        float vx;
        float expected;
    };
    // Left of the view: one moving back in keeps its way, one moving out turns.
    for (Case c : {Case{50.0f, 50.0f}, Case{-50.0f, 50.0f}}) {
        made->rpc_local_setMotion(view.x0 - 10.0f, 0.0f, 0.0f, c.vx, 0.0f, 0.0f);
        frame(FRAME);
        EXPECT_EQ(made->velocity.x, c.expected);
        EXPECT_EQ(twin->velocity.x, c.expected);
    }
    int id = made->objectUID;
    // The count starts at 2 for the two frames the bounce cases already ran. The 2000-frame cap,
    // about 31 seconds, ends the loop if the satellite never expires.
    int frames = 2;
    while (existsOnBoth(id) && frames < 2000) {
        frame(FRAME);
        ++frames;
    }
    // It vanishes within two frames of FREE_LIFETIME on both machines.
    EXPECT_NEAR(frames * FRAME, Satellite::FREE_LIFETIME, 2 * FRAME);
    EXPECT_TRUE(goneFromBoth(id));
    // The fade effect is made only on the client. The server's effect layer stays empty.
    EXPECT_GE(countOf<Flare>(onClient.controller->frontEffectLayer), 1) << "the clients see it fade";
    EXPECT_EQ(countOf<Flare>(onServer.controller->frontEffectLayer), 0);
}

TEST_F(SatelliteTest, DockingLightsTheNearestFreeDockAndTakesTheSatelliteInsideIt)
{
    untilPlaying();
    ASSERT_EQ(docks.size(), 6u);
    // At the start docks 1, 3, 4 and 5 are disabled, and both machines agree.
    const bool disabled[6] = {false, true, false, true, true, true};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(docks[i]->bDisabled, disabled[i]) << i;
        EXPECT_EQ(clientDocks[i]->bDisabled, disabled[i]) << i;
    }
    use(*server);
    // Enabling dock 1 gives two inner docks that can take the satellite.
    docks[1]->rpc_local_setDisabled(false);
    auto near = release(Satellite::TYPE_MICROGUN, docks[0]->position + Vector3{0.0f, 40.0f, 0.0f});
    frame(FRAME);
    // Both inner docks can take it, the nearer one brightest; the outer one
    // waits for its inner dock, the disabled ones never light.
    const int lit[6] = {Dock::DISPLAY_HIGHLIGHTED, Dock::DISPLAY_HIDDEN, Dock::DISPLAY_FREE,
                        Dock::DISPLAY_HIDDEN,      Dock::DISPLAY_HIDDEN, Dock::DISPLAY_HIDDEN};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(docks[i]->displayState, lit[i]) << i;
        EXPECT_EQ(clientDocks[i]->displayState, lit[i]) << i;
    }
    EXPECT_EQ(docks[0]->getSatellite(), nullptr) << "near is not inside";

    Vector3 at = docks[0]->position;
    // Moving the satellite onto dock 0 docks it. Two frames let the docking happen and reach the
    // client.
    near.first->rpc_local_setMotion(at.x, at.y, at.z, 0.0f, 0.0f, 0.0f);
    frames(2, FRAME);
    EXPECT_EQ(docks[0]->getSatellite(), near.first);
    EXPECT_EQ(clientDocks[0]->getSatellite(), near.second);
    EXPECT_EQ(near.second->getDock(), clientDocks[0]);
    EXPECT_EQ(near.first->playerOwner.get(), player.first);
    EXPECT_EQ(near.second->playerOwner.get(), player.second);
    // A docked satellite leaves the free-satellite layer on both machines.
    EXPECT_EQ(countOf<Satellite>(onServer.controller->satelliteLayer), 0);
    EXPECT_EQ(countOf<Satellite>(onClient.controller->satelliteLayer), 0);
    EXPECT_TRUE(ship.first->hasDockedSatellite());

    // Now the outer dock takes the next one; a disabled dock stays dark even
    // with a satellite right on it.
    auto outer = release(Satellite::TYPE_FLUGUN, docks[1]->position + Vector3{0.0f, 30.0f, 0.0f});
    frame(FRAME);
    EXPECT_EQ(docks[1]->displayState, Dock::DISPLAY_HIGHLIGHTED);
    // Dock 4 is disabled. A satellite sitting right on it neither lights it nor is taken by it.
    at = docks[4]->position;
    outer.first->rpc_local_setMotion(at.x, at.y, at.z, 0.0f, 0.0f, 0.0f);
    frames(2, FRAME);
    EXPECT_EQ(docks[4]->displayState, Dock::DISPLAY_HIDDEN);
    EXPECT_EQ(docks[4]->getSatellite(), nullptr);
    EXPECT_NE(outer.first->getDock(), docks[4]);

    // A docked satellite glides into its dock and then follows it.
    frames(64, FRAME);
    for (auto [dock, satellite] : {std::pair{docks[0], near.first}, std::pair{clientDocks[0], near.second}}) {
        EXPECT_NEAR(satellite->position.x, dock->position.x, 0.5f);
        EXPECT_NEAR(satellite->position.y, dock->position.y, 0.5f);
    }
}

TEST_F(SatelliteTest, EachKindFiresAtItsCadenceUntilItsAmmunitionIsSpent)
{
    untilPlaying();
    struct Kind {
        // warmUp is the time to the first shot, repeat the time between shots and ammo the number
        // of shots. pressEvery is the period of pressing and releasing the fire control, where 0
        // means held down.
        int type;
        double warmUp;
        double repeat;
        int ammo;
        const RuntimeClassRecord* bullet;
        double pressEvery;
    };
    const Kind kinds[] = {
        {Satellite::TYPE_MICROGUN, 0.75, 0.095, 125, &BulletMicrogun::classRecord, 0.0},
        {Satellite::TYPE_FLAMETHROWER, 0.25, 0.095, 100, &BulletFlamethrower::classRecord, 0.0},
        {Satellite::TYPE_FLUGUN, 0.0, 1.0, 15, &BulletFluGlop::classRecord, 0.0},
        // Held down, the rocket launcher fires once: it wants fresh presses.
        {Satellite::TYPE_ROCKET, 0.0, 3.0, 3, &BulletRocket::classRecord, 0.5},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.type);
        auto satellite = docked(kind.type, 0);
        int id = satellite.first->objectUID;
        std::vector<int> shotFrames;
        int seen = 0;
        bool bBulletsAlike = true;
        // The cap of 2560 frames, 40 seconds, ends a kind that never runs out.
        for (int f = 1; existsOnBoth(id) && f < 64 * 40; ++f) {
            // With pressEvery 0.5, pressFrames is 32, so fire is held while f % 32 < 16: 16 frames
            // down, then 16 up. With pressEvery 0 it is always held.
            int pressFrames = static_cast<int>(kind.pressEvery / FRAME);
            holdSatelliteFire(pressFrames == 0 || f % pressFrames < pressFrames / 2);
            frame(FRAME);
            // Once the server no longer finds the satellite, its pointer is not read. The count is
            // taken as ammo so the last shot still counts.
            int fired = server->findObject(id) ? satellite.first->shotsFired : kind.ammo;
            if (fired > seen) {
                shotFrames.push_back(f);
                seen = fired;
                int flying = countKind(onServer.controller->playerBulletLayer, kind.bullet);
                // At each new shot, bullets of the kind must be flying and the server and client
                // counts must match.
                bBulletsAlike = bBulletsAlike && flying > 0 &&
                                flying == countKind(onClient.controller->playerBulletLayer, kind.bullet);
            }
        }
        holdSatelliteFire(false);
        ASSERT_EQ(static_cast<int>(shotFrames.size()), kind.ammo) << "one shot per round of ammunition";
        EXPECT_TRUE(goneFromBoth(id)) << "used up, it vanishes";
        EXPECT_EQ(docks[0]->getSatellite(), nullptr);
        EXPECT_EQ(clientDocks[0]->getSatellite(), nullptr);
        EXPECT_TRUE(bBulletsAlike) << "every machine flies the same bullets";
        // The first shot lands within 1.5 frames of the warm-up.
        EXPECT_NEAR(shotFrames[0] * FRAME, kind.warmUp, 1.5 * FRAME) << "the first shot after the warm-up";
        double gap = (shotFrames[1] - shotFrames[0]) * FRAME;
        if (kind.pressEvery > 0.0) {
            EXPECT_GE(gap, kind.repeat);
            EXPECT_LT(gap, kind.repeat + kind.pressEvery + FRAME);
        } else {
            // Repeats are rounded up to whole frames. For the microgun, 0.095 × 64 = 6.08 frames,
            // so the gap is 7 frames or about 0.109 s. The -1e-6 keeps an exact multiple such as
            // the flugun's 64 frames from rounding up to 65.
            EXPECT_NEAR(gap, std::ceil(kind.repeat / FRAME - 1e-6) * FRAME, 1.5 * FRAME);
        }
        frames(64 * 4, FRAME);
    }
    // The wave statistics count satellite shots, so the total is positive after all kinds have
    // fired.
    EXPECT_GT(onServer.controller->waveStats.satelliteShotsFired.get(), 0) << "satellite shots are counted";
}

TEST_F(SatelliteTest, TheMicrogunBarrelsFireInTurnWithItsLoopsOnTheClientOnly)
{
    untilPlaying();
    auto gun = docked(Satellite::TYPE_MICROGUN, 2);
    // The barrel offset cycles -4, 0, 4, 0 and starts over at -4 on the fifth shot.
    const float barrels[] = {-4.0f, 0.0f, 4.0f, 0.0f, -4.0f};
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(SatelliteMicrogun::barrelOffset(n), barrels[n]) << n;
    auto* onServerGun = static_cast<SatelliteMicrogun*>(gun.first);
    auto* onClientGun = static_cast<SatelliteMicrogun*>(gun.second);
    holdSatelliteFire(true);
    // Eight frames after fire is held, the client is spinning up with the spin-up loop and no fire
    // loop yet.
    frames(8, FRAME);
    EXPECT_EQ(onClientGun->spinState, SatelliteMicrogun::SPIN_UP);
    EXPECT_EQ(onClientGun->spinLoop.getSound(), Sound::find("satelliteMicrogunSpinUp"));
    EXPECT_EQ(onClientGun->fireLoop.getSound(), nullptr);
    EXPECT_EQ(onServerGun->spinLoop.getSound(), nullptr) << "the server stays silent";
    // After another second the client is in the firing state. Its shot counter matches the
    // server's, so the barrel turns agree.
    frames(64, FRAME);
    EXPECT_EQ(onClientGun->spinState, SatelliteMicrogun::SPIN_FIRING);
    EXPECT_EQ(onClientGun->fireLoop.getSound(), Sound::find("satelliteMicrogunFireLoop"));
    EXPECT_EQ(onClientGun->shotCounter, onServerGun->shotCounter);
    EXPECT_GT(onServerGun->shotCounter, 0);
    // Releasing fire stops both loops at once, while the state moves to SPIN_DOWN.
    holdSatelliteFire(false);
    frame(FRAME);
    EXPECT_EQ(onClientGun->fireLoop.getSound(), nullptr);
    EXPECT_EQ(onClientGun->spinLoop.getSound(), nullptr);
    EXPECT_EQ(onClientGun->spinState, SatelliteMicrogun::SPIN_DOWN) << "the barrels run on";
    // After 65 more frames the spin-down has ended.
    frames(65, FRAME);
    EXPECT_EQ(onClientGun->spinState, SatelliteMicrogun::SPIN_IDLE);
}

TEST_F(SatelliteTest, ADestroyedShipThrowsItsSatellitesOutAndTheyKeepTheirShots)
{
    untilPlaying();
    auto flamer = docked(Satellite::TYPE_FLAMETHROWER, 0);
    holdSatelliteFire(true);
    // 48 frames are 0.75 s, past the flamethrower's 0.25 s warm-up, so shots have been fired and
    // the client's fire loop is playing.
    frames(48, FRAME);
    int fired = flamer.first->shotsFired;
    ASSERT_GT(fired, 0);
    EXPECT_EQ(flamer.second->fireLoop.getSound(), Sound::find("satelliteFlamethrowerFireLoop"));

    use(*server);
    // Destroying the ship must release its docked satellite on both machines within two frames.
    ship.first->gotoState(PlayerObject::STATE_DESTROYED, 0.0);
    frames(2, FRAME);
    holdSatelliteFire(false);
    // On each machine the satellite has left its dock and returned to the satellite layer with no
    // owner. It has a fresh free lifetime, keeps its shot count and drifts at about the free
    // speed.
    for (auto [satellite, dock, layer] :
         {std::tuple{flamer.first, docks[0], onServer.controller->satelliteLayer.get()},
          std::tuple{flamer.second, clientDocks[0], onClient.controller->satelliteLayer.get()}}) {
        EXPECT_EQ(dock->getSatellite(), nullptr);
        EXPECT_EQ(satellite->parent, layer);
        EXPECT_EQ(satellite->playerOwner.get(), nullptr);
        EXPECT_NEAR(satellite->lifetime, Satellite::FREE_LIFETIME, 3 * FRAME);
        EXPECT_EQ(satellite->shotsFired, fired);
        EXPECT_GE(speedOf(satellite->velocity), 99.0f);
        EXPECT_LT(speedOf(satellite->velocity), 201.0f);
        Vector3 away = satellite->position - ship.first->position;
        // A positive dot product of the offset from the ship with the velocity means it moves away
        // from the ship.
        EXPECT_GT(away.x * satellite->velocity.x + away.y * satellite->velocity.y, 0.0f) << "thrown away from the ship";
    }
    // The client's drift stays within 0.25 of the server's.
    EXPECT_NEAR(flamer.second->velocity.x, flamer.first->velocity.x, 0.25f);
    EXPECT_EQ(flamer.second->fireLoop.getSound(), nullptr) << "the flame loop fades out";
    EXPECT_FALSE(flamer.first->bFiring);
}

TEST_F(SatelliteTest, ASavedGameRecreatesDockedSatellitesAndRefusesAnythingElse)
{
    untilPlaying();
    auto gun = docked(Satellite::TYPE_MICROGUN, 0);
    auto rockets = docked(Satellite::TYPE_ROCKET, 2);
    holdSatelliteFire(true);
    // Firing until five shots makes the saved count nonzero. Four frames after release let the
    // firing stop before the save.
    while (gun.first->shotsFired < 5)
        frame(FRAME);
    holdSatelliteFire(false);
    frames(4, FRAME);
    int fired = gun.first->shotsFired;
    int rocketsFired = rockets.first->shotsFired;
    std::vector<uint8_t> bytes = save();

    // The record is loaded into the same player, replacing its docked satellites with new ones.
    ASSERT_EQ(load(bytes), "");
    auto* loaded = static_cast<SatelliteMicrogun*>(docks[0]->getSatellite());
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded, gun.first) << "made anew from the saved game";
    EXPECT_EQ(loaded->getClass(), &SatelliteMicrogun::classRecord);
    EXPECT_EQ(loaded->shotsFired, fired);
    // After loading, shotCounter equals shotsFired.
    EXPECT_EQ(loaded->shotCounter, fired);
    EXPECT_EQ(loaded->getDock(), docks[0]);
    EXPECT_EQ(loaded->playerOwner.get(), player.first);
    EXPECT_TRUE(loaded->isValidUID());
    ASSERT_NE(docks[2]->getSatellite(), nullptr);
    EXPECT_EQ(static_cast<SatelliteArmed*>(docks[2]->getSatellite())->shotsFired, rocketsFired);
    // Saving the loaded state writes the same bytes as before.
    EXPECT_EQ(save(), bytes) << "written again byte for byte";

    // Bad records: another object in a dock, spent ammunition, a satellite
    // that names another dock. Each is refused and the ship keeps what it had.
    QelBase* weapon = ship.first->weapon;
    Shockwave stray;
    auto spend = [&] { loaded->shotsFired = loaded->ammo; };
    auto misplace = [&] { loaded->dock.set(docks[2]); };
    auto notSatellite = [&] { docks[4]->satellite.set(&stray); };
    const std::pair<const char*, std::function<void()>> corruptions[] = {
        {"not a satellite", notSatellite}, {"spent", spend}, {"another dock", misplace}};
    // Each corruption is written into a record, then undone before the bad record is loaded. The
    // checks after the refused load then compare against the intact state.
    for (const auto& [what, corrupt] : corruptions) {
        SCOPED_TRACE(what);
        corrupt();
        SavePacket packet(0, -1);
        player.first->serializeSavegame(1, &packet);
        ASSERT_FALSE(packet.hasError()) << packet.getError();
        std::vector<uint8_t> bad(packet.getData(), packet.getData() + packet.getLength());
        // The corrupted record must differ, or the refusal would test nothing.
        ASSERT_NE(bad, bytes);
        docks[4]->satellite.set(nullptr);
        loaded->dock.set(docks[0]);
        loaded->shotsFired = fired;
        // Loading the bad record must fail with an error text.
        EXPECT_NE(load(bad), "");
        EXPECT_EQ(docks[0]->getSatellite(), loaded);
        EXPECT_EQ(docks[4]->getSatellite(), nullptr);
        EXPECT_EQ(ship.first->weapon, weapon);
    }
}

TEST_F(SatelliteTest, ARocketImpactClearsEnemyBulletsEverywhereAndAnOwnedOneShakesWithAWave)
{
    untilPlaying();
    // The rocket runs once with the player as owner and once with no owner. The second run uses x
    // 300 so it hits a fresh enemy.
    for (bool bOwned : {true, false}) {
        SCOPED_TRACE(bOwned);
        float x = bOwned ? 0.0f : 300.0f;
        auto enemy = addEnemy(x, 100.0f, 20.0f);
        // Two enemy bullets are placed for the impact to clear.
        placed<Bullet>(&GameController::enemyBulletLayer);
        placed<Bullet>(&GameController::enemyBulletLayer);
        use(*server);
        auto* rocket = new BulletRocket;
        Weapon::enterRole(rocket);
        // The rocket starts at y 60 heading straight up at speed 100, toward the enemy at y 100.
        rocket->rpc_local_launch(bOwned ? player.first : nullptr, x, 60.0f, 0.0f, 3.14159265f / 2.0f, 100.0f);
        Weapon::enterLayer(rocket);
        toClient();
        use(*server);
        // Frames run until the server has no enemy bullets, up to one second, then one more frame
        // lets the clearing reach the client.
        for (int i = 0; i < 64 && countOf<Bullet>(onServer.controller->enemyBulletLayer) > 0; ++i)
            frame(FRAME);
        frame(FRAME);
        EXPECT_EQ(countOf<Bullet>(onServer.controller->enemyBulletLayer), 0);
        EXPECT_EQ(countOf<Bullet>(onClient.controller->enemyBulletLayer), 0);
        ASSERT_EQ(enemy.first->hits.size(), 1u);
        // The impact hits the enemy once for 5000 on the server, and the client copy gets one hit
        // as well.
        EXPECT_EQ(enemy.first->hits[0].amount, 5000);
        EXPECT_EQ(enemy.second->hits.size(), 1u);
        // Only an owned rocket makes a shockwave, on both machines.
        int waves = bOwned ? 1 : 0;
        EXPECT_EQ(countOf<Shockwave>(onServer.controller->playerBulletLayer), waves);
        EXPECT_EQ(countOf<Shockwave>(onClient.controller->playerBulletLayer), waves);
        // Three seconds pass before the next run.
        frames(64 * 3, FRAME);
    }
}

TEST_F(SatelliteTest, OneFlamePulseBurnsEveryEnemyInReachAndTheFlameSnuffsEnemyBullets)
{
    untilPlaying();
    // Damage falls linearly from 700 at 0 to 100 at 1, so it is 400 at 0.5.
    EXPECT_EQ(BulletFlamethrower::damageAt(0.0f), 700);
    EXPECT_EQ(BulletFlamethrower::damageAt(0.5f), 400);
    EXPECT_EQ(BulletFlamethrower::damageAt(1.0f), 100);
    // Three enemies sit close together above x 0, in reach of the first flame.
    std::pair<TargetDummy*, TargetDummy*> enemies[] = {addEnemy(0.0f, 37.0f, 4.0f), addEnemy(12.0f, 40.0f, 4.0f),
                                                       addEnemy(-12.0f, 34.0f, 4.0f)};
    // The enemy bullet sits at x 200, in the path of the second flame, which has no enemies near
    // it.
    auto shot = placed<Bullet>(&GameController::enemyBulletLayer);
    shot.first->setPosition(200.0f, 60.0f, 0.0f);
    shot.second->setPosition(200.0f, 60.0f, 0.0f);
    use(*server);
    BulletFlamethrower* flames[2];
    const float xs[2] = {0.0f, 200.0f};
    for (int i = 0; i < 2; ++i) {
        flames[i] = new BulletFlamethrower;
        Weapon::enterRole(flames[i]);
        flames[i]->rpc_local_launch(player.first, xs[i], 0.0f, 0.0f, 3.14159265f / 2.0f);
        Weapon::enterLayer(flames[i]);
    }
    int ids[2] = {flames[0]->objectUID, flames[1]->objectUID};
    toClient();
    use(*server);
    // Frames run until both flames are gone from both machines, for up to one second.
    for (int i = 0; i < 64 && (existsOnBoth(ids[0]) || existsOnBoth(ids[1])); ++i)
        frame(FRAME);
    EXPECT_TRUE(goneFromBoth(ids[0]));
    EXPECT_TRUE(goneFromBoth(ids[1]));
    int amount = enemies[0].first->hits.empty() ? 0 : enemies[0].first->hits[0].amount;
    // The hit comes early in the flame's reach, so its damage lies between 600 and 700.
    EXPECT_GT(amount, 600);
    EXPECT_LT(amount, 700);
    // One pulse hits each enemy exactly once, with the same damage and kinds 2. Each client copy
    // gets the same single hit.
    for (auto [onServerEnemy, onClientEnemy] : enemies) {
        ASSERT_EQ(onServerEnemy->hits.size(), 1u) << "one pulse hits each once";
        EXPECT_EQ(onServerEnemy->hits[0].amount, amount) << "with the same damage";
        EXPECT_EQ(onServerEnemy->hits[0].kinds, 2);
        ASSERT_EQ(onClientEnemy->hits.size(), 1u);
        EXPECT_EQ(onClientEnemy->hits[0].amount, amount);
    }
    // The second flame removes the enemy bullet on both machines.
    EXPECT_EQ(countOf<Bullet>(onServer.controller->enemyBulletLayer), 0) << "snuffed without hitting anything";
    EXPECT_EQ(countOf<Bullet>(onClient.controller->enemyBulletLayer), 0);
}
