#include "player/Weapon.h"
#include "app/Global.h"
#include "app/ProfileData.h"
#include "engine/ContextManager.h"
#include "engine/ClientScope.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/PlayerInfo.h"
#include "player/BulletFast.h"
#include "player/PlayerObject.h"
#include "player/WeaponBoronRailgun.h"
#include "player/WeaponVulcanChaingun.h"

const RuntimeClassRecord Weapon::classRecord = registeredClassById<Weapon, GameObject, gameclassid::WEAPON>();

using namespace gameclassid;
struct RpcWeaponSetOwner : RemoteCall<WEAPON_SETOWNER, &Weapon::local_setOwner, RPC::RPC_LOCAL> {};
struct RpcWeaponFire : RemoteCall<WEAPON_FIRE, &Weapon::local_fire, RPC::RPC_LOCAL> {};
struct RpcWeaponSetPowerLevel : RemoteCall<WEAPON_SETPOWERLEVEL, &Weapon::local_setPowerLevel, RPC::RPC_LOCAL> {};

namespace {

// The weapon classes by type; the types whose guns this build has not got
// make nothing.
Weapon* makeWeapon(int type)
{
    switch (type) {
    case 3:
        return new WeaponVulcanChaingun;
    case 7:
        return new WeaponBoronRailgun;
    default:
        return nullptr;
    }
}

// The record of the current profile for the current difficulty and wave.
Statistics* profileWaveStatistics()
{
    GameController* gc = GameController::current();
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

PlayerObject* Weapon::getShip()
{
    PlayerInfo* owner = getPlayerOwner();
    return static_cast<PlayerObject*>(owner->ship.get());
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
    ServerScope server;
    PlayerObject* ship = getShip();
    bool wasFiring = bFiring;
    float cost = energyCost;
    bFiring = false;
    bool shoot = false;
    if (ship && ship->isPlaying(true) && ship->isFireHeld()) {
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
            shoot = heldTime >= repeatInterval;
        }
    }
    if (wasFiring && !bFiring)
        stopFiring();
    if (!wasFiring && bFiring)
        startFiring();
    if (shoot) {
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
    statsTime += dt;
    if (statsTime < statsInterval)
        return;
    statsTime = 0.0;
    Statistics* record = profileWaveStatistics();
    if (!record || weaponType < 0 || weaponType >= TYPES)
        return;
    record->counters[weaponType] += 1;
    record->counters[TYPES] += 1;
    record->total248 += global->contextManager ? global->contextManager->fpsValue : 0.0;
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
    rpc_local_setPlayerOwner(owner);
    rpc_local_setPowerLevel(0);
}

void Weapon::local_setPowerLevel(int level) { powerLevel = level; }

void Weapon::barrelPhases(int counter, int& alt, int& sweep)
{
    alt = 2 * (counter & 1) - 1;
    sweep = (counter & 3) - 1;
    if (sweep == 2)
        sweep = 0;
}

void Weapon::launchStreak(BulletFast* streak, const Vector3& from, float angle, float forward, float left, float speed)
{
    Vector3 at = from + Vector3{forward, left, 0.0f}.rotate(angle);
    theRole()->registerObject(streak, 0);
    streak->rpc_local_launch(static_cast<PlayerInfo*>(playerOwner.get()), at.x, at.y, at.z, angle, speed);
    streak->rpc_netPostReplicate();
    streak->rpc_local_onLoaded();
    GameController* gc = GameController::current();
    if (gc && gc->playerBulletLayer)
        gc->playerBulletLayer->rpc_local_addChild(streak);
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
    int level = powerLevel;
    packet->doInt(level);
    powerLevel = level;
    packet->doFloat16(energyCost);
}

void Weapon::rpc_local_setOwner(PlayerInfo* owner) { RpcWeaponSetOwner::send(this, owner); }

void Weapon::rpc_local_fire(float x, float y, float z, float angle) { RpcWeaponFire::send(this, x, y, z, angle); }

void Weapon::rpc_local_setPowerLevel(int level) { RpcWeaponSetPowerLevel::send(this, level); }
