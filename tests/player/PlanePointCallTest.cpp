/*
 * Checks that every remote call carrying a point sends only x and y, each as a 16-bit float, and
 * that the receiver puts the point at z 0. The first test runs one table of cases on the server.
 * Each case clears the outgoing packet, makes one call, compares the bytes with a layout built by
 * ForgedMessage, delivers it to the client and then checks the client's copy. The other two tests
 * read forged layouts on the client through readsExactly, without running them. A layout with one
 * extra 16-bit value must then fail, which proves that no z is expected. The `.first` of each pair
 * is the server's object and `.second` is the client's.
 */
#include "engine/NetRole.h"
#include "engine/RPC.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIds.h"
#include "game/GameClassIdsEggCannon.h"
#include "game/PlayerInfo.h"
#include "player/Bullet.h"
#include "player/BulletFast.h"
#include "player/BulletFlamethrower.h"
#include "player/BulletFluGlop.h"
#include "player/BulletFork.h"
#include "player/BulletGatling.h"
#include "player/BulletIon.h"
#include "player/BulletMachineGun.h"
#include "player/BulletMicrogun.h"
#include "player/BulletNeutron.h"
#include "player/BulletRocket.h"
#include "player/BulletRovuzid.h"
#include "player/BulletSwarm.h"
#include "player/BulletThickLaser.h"
#include "player/Dock.h"
#include "player/OutletContinuous.h"
#include "player/OutletCrazyBeam.h"
#include "player/OutletLaser.h"
#include "player/OutletLightning.h"
#include "player/OutletPlasma.h"
#include "player/PlayerObject.h"
#include "player/Satellite.h"
#include "player/SatelliteFlamethrower.h"
#include "player/SatelliteFlugun.h"
#include "player/SatelliteMicrogun.h"
#include "player/SatelliteRocket.h"
#include "player/Shockwave.h"
#include "player/Weapon.h"
#include "player/WeaponBoronRailgun.h"
#include "player/WeaponIonBlaster.h"
#include "player/WeaponLaserCannon.h"
#include "player/WeaponNeutronGun.h"
#include "player/WeaponPhotonSwarm.h"
#include "player/WeaponUtensilPoker.h"
#include "player/WeaponVulcanChaingun.h"
#include "support/ForgedMessage.h"
#include "support/ShipFixture.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace gameclassid;

namespace {

// Points in the playing field travel as x and y, 16-bit floats each; the
// sender's z is not on the wire and every receiver takes 0. The values below
// are exact in 16 bits, so that what arrives can be compared as it was sent.
constexpr float X = 12.5f;
// Y is negative so that the sign goes through the 16-bit encoding.
constexpr float Y = -40.0f;
// Z is nonzero, so a receiver that took the sender's z would fail the z == 0 checks.
constexpr float Z = 7.0f;
// HEADING and SPEED are exact in 16-bit floats too, so layouts that carry them compare byte for
// byte.
constexpr float HEADING = 0.5f;
constexpr float SPEED = 256.0f;

// The fixture adds helpers that read back the server's outgoing bytes and read a forged call on
// the client.
class PlanePointCallTest : public ShipFixture {
protected:
    // The tests clear outgoingPacket before each call, so these bytes hold only that call's
    // message.
    std::vector<uint8_t> sent() {
        const Packet &packet = server->outgoingPacket;
        return std::vector<uint8_t>(packet.getData(), packet.getData() + packet.getLength());
    }

    // Reads one call on the client without running it: true when it reads
    // without an error and takes every byte.
    bool readsExactly(const ForgedMessage &message) {
        // The call is read with the client as the current machine. The server is made current
        // again before returning, because the tests expect the server to be current.
        use(*client);
        std::vector<uint8_t> bytes = message.bytes();
        // The forged bytes are copied into a fresh packet and rewound, so reading starts at the
        // first bit.
        Packet packet(Packet::PACKET_NETWORK, -1);
        packet.doBytes(bytes.data(), static_cast<int>(bytes.size()));
        packet.rewindToRead();
        // The two command bits come before the call. They must add up to CMD_RPC, or the bytes do
        // not form a call message at all.
        uint8_t code = 0;
        packet.doBit(0, code);
        packet.doBit(1, code);
        std::unique_ptr<RPC> call = RPC::readCall(&packet);
        // A layout with too few values fails through hasError, and one with an extra value fails
        // because bytes remain. Only an exact match passes.
        bool bExact = code == NetRole::CMD_RPC && call && !packet.hasError() && packet.remaining() == 0;
        use(*server);
        return bExact;
    }

    // This takes the first child of the object's collision volume list, so the object must have at
    // least one volume.
    static CollisionVolume *volumeOf(GameObject *object) {
        return static_cast<CollisionVolume *>(object->collisionVolumes.firstChild);
    }
    // The comparison is exact, which the exact-in-16-bits constants above allow.
    static bool inPlane(const Vector3 &at) { return at == Vector3{X, Y, 0.0f}; }
};

} // namespace

TEST_F(PlanePointCallTest, EachPointTravelsAsXAndYAndArrivesInThePlane) {
    // The pair holds the enemy's server and client copies. Each copy records the hits it takes.
    auto enemy = addEnemy(0.0f, 100.0f, 20.0f);
    CollisionVolume *volume = volumeOf(enemy.first);
    auto bullet = twins<Bullet>();
    auto swarm = twins<BulletSwarm>();
    auto streak = twins<BulletGatling>();
    auto ion = twins<BulletIon>();
    auto neutron = twins<BulletNeutron>();
    auto fork = twins<BulletFork>();
    auto swarmLaunch = twins<BulletSwarm>();
    auto glop = twins<BulletFluGlop>();
    auto rocket = twins<BulletRocket>();
    auto flame = twins<BulletFlamethrower>();
    auto dock = twins<Dock>();
    auto satellite = twins<Satellite>();
    auto armed = twins<SatelliteRocket>();
    auto laser = twins<OutletLaser>();
    auto beam = twins<OutletContinuous>();
    auto wave = twins<Shockwave>();
    syncIds();
    Weapon *weapon = ship.first->weapon;
    ASSERT_NE(weapon, nullptr);
    // owner and struck are the ids that the layouts write wherever a call names the player or the
    // struck volume.
    const int owner = player.first->objectUID;
    const int struck = volume->objectUID;
    // Every hit case strikes the same client enemy, so count is cumulative: 1 after Bullet onHit,
    // 2 after BulletSwarm onHit and 3 after Shockwave hit. It is captured by value because the
    // check runs after hitAt has returned.
    auto hitAt = [&](size_t count) {
        return [&, count] {
            ASSERT_EQ(enemy.second->hits.size(), count);
            EXPECT_EQ(enemy.second->hits.back().x, X);
            EXPECT_EQ(enemy.second->hits.back().y, Y);
            EXPECT_EQ(enemy.second->hits.back().z, 0.0f);
        };
    };
    // Every bullet the client made in the call stands in the plane.
    auto clientBulletsInPlane = [&] {
        std::vector<QelBase *> made = childrenOf(onClient.controller->playerBulletLayer);
        // Without this check, a fire call that made no bullets would pass the loop below with
        // nothing to test.
        ASSERT_FALSE(made.empty());
        for (QelBase *child : made)
            EXPECT_EQ(static_cast<GameObject *>(child)->position.z, 0.0f) << child->getClass()->name;
    };

    // arrived may be null for calls whose effect on the client is not checked. Those cases still
    // compare bytes and delivery.
    struct Case {
        const char *call;
        std::function<void()> send;
        std::vector<uint8_t> layout;
        std::function<void()> arrived;
    };
    // The order of the table matters, because the hitAt counts depend on the hit cases that came
    // before.
    Case cases[] = {
        {"Bullet onHit", [&] { bullet.first->rpc_local_onHit(volume, X, Y, Z); },
         ForgedMessage().call(BULLET_ONHIT, bullet.first->objectUID).object(struck).xy16(X, Y).bytes(), hitAt(1)},
        {"BulletSwarm onHit", [&] { swarm.first->rpc_local_onHit(volume, X, Y, Z); },
         ForgedMessage().call(BULLETSWARM_ONHIT, swarm.first->objectUID).object(struck).xy16(X, Y).bytes(), hitAt(2)},
        {"BulletFast launch", [&] { streak.first->rpc_local_launch(player.first, X, Y, Z, HEADING, SPEED); },
         ForgedMessage()
             .call(BULLETFAST_LAUNCH, streak.first->objectUID)
             .object(owner)
             .xy16(X, Y)
             .f16(HEADING)
             .f16(SPEED)
             .bytes(),
         [&] { EXPECT_TRUE(inPlane(streak.second->position)); }},
        {"BulletIon launch", [&] { ion.first->rpc_local_launch(player.first, X, Y, Z, HEADING); },
         ForgedMessage().call(BULLETION_LAUNCH, ion.first->objectUID).object(owner).xy16(X, Y).f16(HEADING).bytes(),
         [&] { EXPECT_TRUE(inPlane(ion.second->position)); }},
        {"BulletNeutron launch", [&] { neutron.first->rpc_local_launch(player.first, X, Y, Z, HEADING); },
         ForgedMessage()
             .call(BULLETNEUTRON_LAUNCH, neutron.first->objectUID)
             .object(owner)
             .xy16(X, Y)
             .f16(HEADING)
             .bytes(),
         [&] { EXPECT_TRUE(inPlane(neutron.second->position)); }},
        {"BulletFork launch", [&] { fork.first->rpc_local_launch(player.first, X, Y, Z, HEADING); },
         ForgedMessage().call(BULLETFORK_LAUNCH, fork.first->objectUID).object(owner).xy16(X, Y).f16(HEADING).bytes(),
         [&] { EXPECT_TRUE(inPlane(fork.second->position)); }},
        {"BulletSwarm launch", [&] { swarmLaunch.first->rpc_local_launch(player.first, X, Y, Z, HEADING, SPEED); },
         ForgedMessage()
             .call(BULLETSWARM_LAUNCH, swarmLaunch.first->objectUID)
             .object(owner)
             .xy16(X, Y)
             .f16(HEADING)
             .f16(SPEED)
             .bytes(),
         [&] { EXPECT_TRUE(inPlane(swarmLaunch.second->origin)); }},
        {"BulletFluGlop launch", [&] { glop.first->rpc_local_launch(player.first, X, Y, Z, HEADING, SPEED); },
         ForgedMessage()
             .call(BULLETFLUGLOP_LAUNCH, glop.first->objectUID)
             .object(owner)
             .xy16(X, Y)
             .f16(HEADING)
             .f16(SPEED)
             .bytes(),
         [&] { EXPECT_TRUE(inPlane(glop.second->position)); }},
        {"BulletRocket launch", [&] { rocket.first->rpc_local_launch(player.first, X, Y, Z, HEADING, SPEED); },
         ForgedMessage()
             .call(BULLETROCKET_LAUNCH, rocket.first->objectUID)
             .object(owner)
             .xy16(X, Y)
             .f16(HEADING)
             .f16(SPEED)
             .bytes(),
         [&] { EXPECT_TRUE(inPlane(rocket.second->position)); }},
        {"BulletFlamethrower launch", [&] { flame.first->rpc_local_launch(player.first, X, Y, Z, HEADING); },
         ForgedMessage()
             .call(BULLETFLAMETHROWER_LAUNCH, flame.first->objectUID)
             .object(owner)
             .xy16(X, Y)
             .f16(HEADING)
             .bytes(),
         nullptr},
        {"PlayerObject setPosition", [&] { ship.first->rpc_local_setPosition(X, Y, Z); },
         ForgedMessage().call(PLAYEROBJECT_SETPOSITION, ship.first->objectUID).xy16(X, Y).bytes(),
         [&] { EXPECT_TRUE(inPlane(ship.second->basePosition)); }},
        {"PlayerObject correctPosition", [&] { ship.first->rpc_local_correctPosition(X, Y, Z, true); },
         ForgedMessage().call(PLAYEROBJECT_CORRECTPOSITION, ship.first->objectUID).xy16(X, Y).bit(true).bytes(),
         nullptr},
        {"Weapon fire", [&] { weapon->rpc_local_fire(X, Y, Z, HEADING); },
         ForgedMessage().call(WEAPON_FIRE, weapon->objectUID).xy16(X, Y).f16(HEADING).bytes(), clientBulletsInPlane},
        {"Dock setup", [&] { dock.first->rpc_local_setup(2, player.first, nullptr, X, Y, Z); },
         ForgedMessage().call(DOCK_SETUP, dock.first->objectUID).integer(2).object(owner).object(0).xy16(X, Y).bytes(),
         [&] { EXPECT_TRUE(inPlane(dock.second->offset)); }},
        {"Satellite spawnAt", [&] { satellite.first->rpc_local_spawnAt(X, Y, Z); },
         ForgedMessage().call(SATELLITE_SPAWNAT, satellite.first->objectUID).xy16(X, Y).bytes(),
         [&] { EXPECT_TRUE(inPlane(satellite.second->position)); }},
        {"Satellite setMotion", [&] { satellite.first->rpc_local_setMotion(Y, X, Z, X, Y, Z); },
         ForgedMessage().call(SATELLITE_SETMOTION, satellite.first->objectUID).xy16(Y, X).xy16(X, Y).bytes(),
         [&] {
             // The position is sent as (Y, X) and the velocity as (X, Y). If the two pairs were
             // swapped on reading, one of these checks would fail.
             EXPECT_EQ(satellite.second->position, (Vector3{Y, X, 0.0f}));
             EXPECT_TRUE(inPlane(satellite.second->velocity));
         }},
        {"SatelliteArmed fire", [&] { armed.first->rpc_local_fire(X, Y, Z, HEADING); },
         ForgedMessage().call(SATELLITEARMED_FIRE, armed.first->objectUID).xy16(X, Y).f16(HEADING).bytes(),
         clientBulletsInPlane},
        {"OutletLaser attach", [&] { laser.first->rpc_local_attach(player.first, X, Y, Z, HEADING); },
         ForgedMessage().call(OUTLETLASER_ATTACH, laser.first->objectUID).object(owner).xy16(X, Y).f16(HEADING).bytes(),
         [&] { EXPECT_TRUE(inPlane(laser.second->position)) << "the offset's third component is lost"; }},
        {"OutletContinuous attach",
         [&] { beam.first->rpc_local_attach(player.first, X, Y, Z, HEADING, 0.25f, 300, 0.5f); },
         ForgedMessage()
             .call(OUTLETCONTINUOUS_ATTACH, beam.first->objectUID)
             .object(owner)
             .xy16(X, Y)
             .f16(HEADING)
             .f16(0.25f)
             .integer(300)
             .f16(0.5f)
             .bytes(),
         [&] { EXPECT_TRUE(inPlane(beam.second->position)) << "the offset's third component is lost"; }},
        {"Shockwave construct",
         [&] { wave.first->rpc_local_construct(player.first, X, Y, Z, 250.0f, 700, 100, 0x80000080u, 1.0); },
         ForgedMessage()
             .call(SHOCKWAVE_CONSTRUCT, wave.first->objectUID)
             .object(owner)
             .xy16(X, Y)
             .f16(250.0f)
             .integer(700)
             .integer(100)
             .integer(static_cast<int>(0x80000080u))
             .d16(1.0)
             .bytes(),
         [&] {
             EXPECT_TRUE(inPlane(wave.second->position));
             // 0x80000080 sets both the top bit and a low bit. The layout writes it through a
             // signed int, so a lost sign bit or a cut-off width would show here.
             EXPECT_EQ(wave.second->damageKinds, 0x80000080u) << "every bit of the kinds arrives";
         }},
        {"Shockwave hit", [&] { wave.first->rpc_local_hit(volume, 300, X, Y, Z); },
         ForgedMessage().call(SHOCKWAVE_HIT, wave.first->objectUID).object(struck).integer(300).xy16(X, Y).bytes(),
         hitAt(3)},
    };
    // Each case starts from an empty outgoing packet with the server current. The test expects
    // exactly one call to reach the client.
    for (Case &c : cases) {
        use(*server);
        server->outgoingPacket.clear();
        c.send();
        EXPECT_EQ(sent(), c.layout) << c.call;
        EXPECT_EQ(toClient(), 1) << c.call;
        if (c.arrived) {
            // SCOPED_TRACE names the case on any failure inside arrived, whose own messages do not
            // name it.
            SCOPED_TRACE(c.call);
            c.arrived();
        }
    }
    // readsExactly and the cases may change which machine is current, so the server is made
    // current before the test ends.
    use(*server);
}

// A missile's or mine's blast names its point to the controller as x and y:
// 8 bytes after the target, the layout a client reads to the last byte. The
// hit it makes on the enemy's volume carries the same point in the plane.
TEST_F(PlanePointCallTest, TheBlastOnEveryEnemyTravelsAsXAndYAndHitsInThePlane) {
    // The enemy sits in the plane, so the blast below reaches it and makes a hit.
    auto enemy = addEnemy(0.0f, 100.0f, 20.0f);
    GameController *gc = onServer.controller;
    const int owner = ship.first->objectUID;
    const int struck = volumeOf(enemy.first)->objectUID;
    constexpr int AMOUNT = 300;
    constexpr int KINDS = 5;
    // Both forged messages share the blast's layout: target, owner, amount, kinds, then x and y.
    auto blastCall = [&](ForgedMessage &message) -> ForgedMessage & {
        return message.call(GAMECONTROLLER_DAMAGEALLENEMIES, gc->objectUID)
            .object(owner)
            .integer(AMOUNT)
            .integer(KINDS)
            .xy16(X, Y);
    };
    ForgedMessage blast;
    blastCall(blast);
    ForgedMessage blastAndHit;
    // The server is expected to send the blast and then the volume's damage call in one packet, in
    // that order.
    blastCall(blastAndHit).call(COLLISIONVOLUME_DAMAGE, struck).object(owner).integer(AMOUNT).integer(KINDS).xy16(X, Y);

    use(*server);
    server->outgoingPacket.clear();
    gc->rpc_local_damageAllEnemies(ship.first, AMOUNT, KINDS, X, Y, Z);
    EXPECT_EQ(sent(), blastAndHit.bytes());
    // The server's own copy records the hit straight away, before anything is delivered.
    ASSERT_EQ(enemy.first->hits.size(), 1u);
    EXPECT_EQ(enemy.first->hits.back().z, 0.0f) << "the server's hit stands in the plane too";
    // Two calls reach the client, but only the damage call hits the client's copy, as checked
    // next.
    EXPECT_EQ(toClient(), 2);
    ASSERT_EQ(enemy.second->hits.size(), 1u) << "the hit, not the blast, strikes the client's copy";
    EXPECT_EQ(enemy.second->hits.back().amount, AMOUNT);
    EXPECT_EQ(enemy.second->hits.back().kinds, KINDS);
    EXPECT_EQ(enemy.second->hits.back().x, X);
    EXPECT_EQ(enemy.second->hits.back().y, Y);
    EXPECT_EQ(enemy.second->hits.back().z, 0.0f);

    // Reading the blast alone proves its layout ends after x and y.
    EXPECT_TRUE(readsExactly(blast));
    // f16 appends to blast itself, so the message now carries one value more than the call takes.
    EXPECT_FALSE(readsExactly(blast.f16(Z))) << "a third value is left over";
    use(*server);
}

// The kinds' copies of the hit and fire calls are registered on every machine
// with the same arguments: x and y read back exactly, and a third
// value would be left over.
TEST_F(PlanePointCallTest, EveryKindsCopyReadsThePointAsXAndY) {
    // Each listed call is read against a fresh client instance of its class, so no server copy or
    // delivery is involved.
    auto enemy = addEnemy(0.0f, 100.0f, 20.0f);
    // The client enemy's volume is used because the forged calls are read on the client.
    const int struck = volumeOf(enemy.second)->objectUID;
    struct Copy {
        uint32_t call;
        // kind is a class record that can create an instance by itself.
        const RuntimeClassRecord &kind;
        bool bHit; // the hit's arguments, else the fire call's
    };
    const Copy copies[] = {
        {BULLETGATLING_ONHIT, BulletGatling::classRecord, true},
        {BULLETMACHINEGUN_ONHIT, BulletMachineGun::classRecord, true},
        {BULLETROVUZID_ONHIT, BulletRovuzid::classRecord, true},
        {BULLETMICROGUN_ONHIT, BulletMicrogun::classRecord, true},
        {BULLETTHICKLASER_ONHIT, BulletThickLaser::classRecord, true},
        {BULLETION_ONHIT, BulletIon::classRecord, true},
        {BULLETNEUTRON_ONHIT, BulletNeutron::classRecord, true},
        {BULLETSWARM_ONHIT, BulletSwarm::classRecord, true},
        {BULLETFLUGLOP_ONHIT, BulletFluGlop::classRecord, true},
        {BULLETROCKET_ONHIT, BulletRocket::classRecord, true},
        {OUTLETPLASMA_ONHIT, OutletPlasma::classRecord, true},
        {OUTLETLIGHTNING_ONHIT, OutletLightning::classRecord, true},
        {OUTLETCRAZYBEAM_ONHIT, OutletCrazyBeam::classRecord, true},
        {WEAPONBORONRAILGUN_FIRE, WeaponBoronRailgun::classRecord, false},
        {WEAPONVULCANCHAINGUN_FIRE, WeaponVulcanChaingun::classRecord, false},
        {WEAPONIONBLASTER_FIRE, WeaponIonBlaster::classRecord, false},
        {WEAPONNEUTRONGUN_FIRE, WeaponNeutronGun::classRecord, false},
        {WEAPONUTENSILPOKER_FIRE, WeaponUtensilPoker::classRecord, false},
        {WEAPONPHOTONSWARM_FIRE, WeaponPhotonSwarm::classRecord, false},
        {WEAPONLASERCANNON_FIRE, WeaponLaserCannon::classRecord, false},
        {SATELLITEFLUGUN_FIRE, SatelliteFlugun::classRecord, false},
        {SATELLITEROCKET_FIRE, SatelliteRocket::classRecord, false},
        {SATELLITEFLAMETHROWER_FIRE, SatelliteFlamethrower::classRecord, false},
        {SATELLITEMICROGUN_FIRE, SatelliteMicrogun::classRecord, false},
    };
    for (const Copy &c : copies) {
        use(*client);
        // The unique_ptr owns the instance, and it is unregistered before it is destroyed at the
        // end of the iteration.
        std::unique_ptr<QelBase> target(c.kind.create<QelBase>());
        ASSERT_NE(target, nullptr) << c.kind.name;
        // Registering gives the instance the objectUID that the forged call is addressed to.
        client->registerObject(target.get(), 0);
        int id = target->objectUID;
        ForgedMessage layout;
        layout.call(c.call, id);
        // Hit calls name the struck volume before the point. Fire calls follow the point with a
        // heading.
        if (c.bHit)
            layout.object(struck);
        layout.xy16(X, Y);
        if (!c.bHit)
            layout.f16(HEADING);
        EXPECT_TRUE(readsExactly(layout)) << c.kind.name;
        // Appending f16 changes layout itself, but layout is rebuilt on each iteration.
        EXPECT_FALSE(readsExactly(layout.f16(Z))) << c.kind.name << ": a third value is left over";
        // readsExactly leaves the server current, so the client must be made current again before
        // unregistering.
        use(*client);
        client->unregisterObject(target.get());
    }
    use(*server);
}
