/*
 * Runs the shared logic of a ship's primary gun. On the server, each tick decides from the fire
 * button and timing whether to shoot, takes the energy, and sends the fire call. That call runs
 * local_fire of the concrete class. The helpers here build volley tables, place shots and send
 * each bullet through registration, launch, announcement and the bullet layer. Power level and
 * energy cost are replicated, and local one-player games also feed per-second statistics into the
 * profile.
 */
#include "player/Weapon.h"
#include "app/Global.h"
#include "app/ProfileLastPowerLevel.h"
#include "app/ProfileData.h"
#include "engine/ClientScope.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ResourceManager.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/PlayerInfo.h"
#include "player/BulletFast.h"
#include "player/PlayerObject.h"
#include "render/Sound.h"
#include "player/WeaponBoronRailgun.h"
#include "player/WeaponIonBlaster.h"
#include "player/WeaponLaserCannon.h"
#include "player/WeaponLightningFryer.h"
#include "player/WeaponNeutronGun.h"
#include "player/WeaponPhotonSwarm.h"
#include "player/WeaponPlasmaRifle.h"
#include "player/WeaponPositronStream.h"
#include "player/WeaponUtensilPoker.h"
#include "player/WeaponVulcanChaingun.h"
#include <algorithm>
#include <numbers>

const RuntimeClassRecord Weapon::classRecord = registeredClassById<Weapon, GameObject, gameclassid::WEAPON>("Weapon");

using namespace gameclassid;
// Binds each remote call id to the local function it runs on arrival.
struct RpcWeaponSetOwner : RemoteCall<WEAPON_SETOWNER, &Weapon::local_setOwner, RPC::RPC_LOCAL> {};
struct RpcWeaponFire : RemoteCall<WEAPON_FIRE, &Weapon::fireAt<Weapon>, RPC::RPC_LOCAL> {};
struct RpcWeaponSetPowerLevel : RemoteCall<WEAPON_SETPOWERLEVEL, &Weapon::local_setPowerLevel, RPC::RPC_LOCAL> {};

namespace {

// The weapon classes by type; any other type makes nothing.
Weapon* makeWeapon(int type)
{
    // Type numbers 0 to 9; these are the only values isKnownType accepts.
    switch (type) {
    case 0:
        return new WeaponIonBlaster;
    case 1:
        return new WeaponNeutronGun;
    case 2:
        return new WeaponLaserCannon;
    case 3:
        return new WeaponVulcanChaingun;
    case 4:
        return new WeaponLightningFryer;
    case 5:
        return new WeaponPlasmaRifle;
    case 6:
        return new WeaponUtensilPoker;
    case 7:
        return new WeaponBoronRailgun;
    case 8:
        return new WeaponPhotonSwarm;
    case 9:
        return new WeaponPositronStream;
    default:
        return nullptr;
    }
}

// The record of the current profile for the current difficulty and wave.
Statistics* profileWaveStatistics()
{
    GameController* gc = GameController::current();
    // Returns no record when there is no game or when the difficulty or wave falls outside the
    // profile's tables.
    if (!global || !gc || gc->difficulty < 0 || gc->difficulty >= ProfileData::DIFFICULTIES || gc->wave < 0 ||
        gc->wave >= ProfileData::WAVES)
        return nullptr;
    return &global->profileManager.current().waveStats[gc->difficulty][gc->wave];
}

}

const RuntimeClassRecord* Weapon::getClass() const { return &classRecord; }

Weapon::Weapon() = default;

Weapon::~Weapon() = default;

bool Weapon::isKnownType(int type)
{
    // A weapon is made just to test the type and is deleted at once; for an unknown type nothing
    // is made.
    Weapon* weapon = makeWeapon(type);
    delete weapon;
    return weapon != nullptr;
}

Weapon* Weapon::createByType(int type)
{
    Weapon* weapon = makeWeapon(type);
    if (!weapon)
        fatalError("Weapon::createByType", "Unknown weapon type.");
    return weapon;
}

// A weapon that no player owns (yet) has no ship to fire from.
PlayerObject* Weapon::getShip()
{
    auto* owner = static_cast<PlayerInfo*>(playerOwner.get());
    return owner ? static_cast<PlayerObject*>(owner->ship.get()) : nullptr;
}

void Weapon::tick(double time, double dt)
{
    NetRole* role = theRole();
    if (role && role->isServer())
        serverTick(time, dt);
    GameObject::tick(time, dt);
}

void Weapon::serverTick(double time, double dt)
{
    // The whole decision runs inside a server scope.
    ServerScope server;
    PlayerObject* ship = getShip();
    bool wasFiring = bFiring;
    float cost = energyCost;
    bFiring = false;
    bool shoot = false;
    if (ship && ship->isPlaying(true) && ship->isFireHeld()) {
        // First shot: it waits until firstShotDelay after the last shot and costs half. With a
        // last shot at 10.0, pressing fire again fires at 10.15 at the earliest.
        if (!wasFiring) {
            if (lastShotTime + firstShotDelay <= time) {
                bFiring = true;
                heldTime = 0.0;
                shoot = true;
                cost *= 0.5f;
            }
        } else {
            bFiring = true;
            heldTime += dt;
            // While held, heldTime adds up each tick, and a shot fires once it reaches
            // repeatInterval.
            shoot = heldTime >= repeatInterval;
        }
    }
    // The stop and start hooks run before the shot, so a first shot comes after startFiring.
    if (wasFiring && !bFiring)
        stopFiring();
    if (!wasFiring && bFiring)
        startFiring();
    if (shoot) {
        // The energy is lowered through the ship's replicated call, then the fire call goes out.
        ship->rpc_local_setEnergy(ship->energy - cost);
        fire();
        lastShotTime = time;
        heldTime = 0.0;
    }
    if (theRole()->gameType == NetRole::GAME_LOCAL)
        countStatistics(dt);
}

// Per second of the weapon's life: the seconds of use of its type, the
// seconds counter, and the sums of frame rates and power levels.
void Weapon::countStatistics(double dt)
{
    // Counted once per statsInterval of server ticks, not every tick.
    statsTime += dt;
    if (statsTime < statsInterval)
        return;
    statsTime = 0.0;
    Statistics* record = profileWaveStatistics();
    if (!record || weaponType < 0 || weaponType >= TYPES)
        return;
    record->counters[weaponType] += 1;
    // The slot after the weapon types counts the seconds for all types together.
    record->counters[TYPES] += 1;
    record->total248 += qel->frameRate;
    record->total256 += powerLevel;
}

void Weapon::fire()
{
    PlayerObject* ship = getShip();
    if (!ship)
        return;
    rpc_local_fire(ship->position.x, ship->position.y, ship->position.z, ship->heading);
}

void Weapon::local_setOwner(PlayerInfo* owner)
{
    // Changing owner resets the power level to 0 on every machine.
    rpc_local_setPlayerOwner(owner);
    rpc_local_setPowerLevel(0);
}

// The server of a one-player game notes every level above 0 in the profile.
void Weapon::local_setPowerLevel(int level)
{
    powerLevel = level;
    ServerScope server;
    NetRole* role = theRole();
    if (server.isActive() && level > 0 && role && role->gameType == NetRole::GAME_LOCAL && global)
        profileLastPowerLevel(global->profileManager.current()) = static_cast<uint32_t>(level);
}

void Weapon::barrelPhases(int counter, int& alt, int& sweep)
{
    // counter 4 gives alt −1 and sweep −1; counters 5, 6 and 7 give alt +1, −1, +1 and sweep 0,
    // +1, 0.
    alt = 2 * (counter & 1) - 1;
    sweep = (counter & 3) - 1;
    if (sweep == 2)
        sweep = 0;
}

void Weapon::enterRole(Bullet* bullet) { theRole()->registerObject(bullet, 0); }

void Weapon::enterLayer(Bullet* bullet)
{
    announce(bullet);
    addToBulletLayer(bullet);
}

void Weapon::announce(Bullet* bullet)
{
    bullet->rpc_netPostReplicate();
    bullet->rpc_local_onLoaded();
}

void Weapon::addToBulletLayer(Bullet* bullet)
{
    GameController* gc = GameController::current();
    if (gc && gc->playerBulletLayer)
        gc->playerBulletLayer->rpc_local_addChild(bullet);
}

int Weapon::volleyRow(int level)
{
    if (level < 0)
        return -1;
    if (level >= 20)
        return 11;
    // For example, level 7 gives row 7, level 15 gives row 10 and level 25 gives row 11.
    return std::min(level, 10);
}

std::vector<std::vector<Weapon::VolleyShot>> Weapon::fanVolleys(float firstAngle, const VolleyShot& widePair)
{
    constexpr float PI = std::numbers::pi_v<float>;
    const float a = firstAngle;
    // Kind 1 is the light shot, 2 the heavy one.
    std::vector<std::vector<VolleyShot>> rows = {
        {{1, 0, 0, a, false}},                                                          // 0
        {{1, 0, 7, a, true}},                                                           // 1
        {{1, 0, 0, 0, false}, {1, -5, 10, a, true}},                                    // 2
        {{1, 0, 0, 0, false}, {1, -5, 10, PI / 32, true}},                              // 3
        {{2, 0, 0, 0, false}, {1, -5, 10, PI / 32, true}},                              // 4
        {{1, 0, 0, 0, false}, {1, -5, 10, PI / 32, true}, {1, -10, 20, PI / 16, true}}, // 5
        {{2, 0, 0, 0, false}, {1, -5, 10, PI / 32, true}, {1, -10, 20, PI / 16, true}}, // 6
        {{1, 0, 0, 0, false}, {2, -5, 10, PI / 32, true}, {1, -10, 20, PI / 16, true}}, // 7
        {{2, 0, 0, 0, false}, {2, -5, 10, PI / 32, true}, {1, -10, 20, PI / 16, true}}, // 8
        {{1, 0, 0, 0, false}, {2, -5, 10, PI / 32, true}, {2, -10, 20, PI / 16, true}}, // 9
        {{2, 0, 0, 0, false}, {2, -5, 10, PI / 32, true}, {2, -10, 20, PI / 16, true}}, // 10 to 19
    };
    // Row 11 copies row 10 and adds the weapon's wide pair.
    std::vector<VolleyShot> top = rows.back();
    top.push_back(widePair);
    rows.push_back(top); // 20 and above
    return rows;
}

void Weapon::forEachPlacement(std::span<const VolleyShot> shots,
                              const std::function<void(int kind, float forward, float left, float angle)>& place,
                              float centreSpread, float pairSpread)
{
    for (const VolleyShot& shot : shots) {
        if (!shot.bPair) {
            place(shot.kind, shot.forward, shot.left, shot.angle * centreSpread);
            continue;
        }
        // The mirrored right member goes first, with its offset and angle negated.
        place(shot.kind, shot.forward, -shot.left, -shot.angle * pairSpread);
        place(shot.kind, shot.forward, shot.left, shot.angle * pairSpread);
    }
}

void Weapon::fireVolley(std::span<const VolleyShot> shots, const Vector3& from, float heading, MakeBullet make,
                        LaunchBullet launch, float centreSpread, float pairSpread)
{
    auto* owner = static_cast<PlayerInfo*>(playerOwner.get());
    auto shoot = [&](int kind, float forward, float left, float angle) {
        Bullet* bullet = make(kind);
        Vector3 at = from + Vector3{forward, left, 0.0f}.rotate(heading);
        // Order: register the bullet, send its launch, then announce it and put it in the layer.
        enterRole(bullet);
        launch(bullet, owner, at.x, at.y, at.z, heading + angle);
        enterLayer(bullet);
    };
    forEachPlacement(shots, shoot, centreSpread, pairSpread);
}

void Weapon::playFireSound(const char* name, float x, float y, float z, float spread)
{
    ClientScope client;
    if (!client.isActive())
        return;
    // Level 0 gives −0.25, level 5 gives 0, and level 10 or more gives 0.25; level −1 is clamped
    // like 0.
    float pitch = -0.25f + 0.5f * std::clamp(static_cast<float>(powerLevel) / 10.0f, 0.0f, 1.0f);
    clientPlaySoundAt(qel->pResourceManager->findLoadedAs<Sound>(name), x, y, z, pitch - spread,
                      pitch + spread);
}

void Weapon::recoil(float offset, float rate)
{
    if (PlayerObject* ship = getShip())
        ship->rpc_local_recoil(offset, rate);
}

void Weapon::addMuzzleEffect(QelBase* effect)
{
    GameController* gc = GameController::current();
    if (gc && gc->playerEffectLayer)
        gc->playerEffectLayer->addChild(effect);
    else
        delete effect;
}

// The GameObject part; powerLevel as a compact signed integer; energyCost as
// a 16-bit float.
void Weapon::netCopy(Packet* packet)
{
    GameObject::netCopy(packet);
    // doInt works on an int in place, so the level goes through a local for both reading and
    // writing.
    int level = powerLevel;
    packet->doInt(level);
    powerLevel = level;
    packet->doFloat16(energyCost);
}

// The Weapon part; the counter as a compact signed integer.
void Weapon::netCopyWithCounter(Packet* packet, int32_t& counter)
{
    // Qualified call, so it runs this class's netCopy rather than an override.
    Weapon::netCopy(packet);
    int value = counter;
    packet->doInt(value);
    counter = value;
}

// These send the remote calls bound above; every machine then runs the local function.
void Weapon::rpc_local_setOwner(PlayerInfo* owner) { RpcWeaponSetOwner::send(this, owner); }

void Weapon::rpc_local_fire(float x, float y, float z, float angle)
{
    RpcWeaponFire::send(this, Vector3{x, y, z}, angle);
}

void Weapon::rpc_local_setPowerLevel(int level) { RpcWeaponSetPowerLevel::send(this, level); }
