#include "game/PlayerInfo.h"
#include "app/Global.h"
#include "engine/ClientScope.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ResourceManager.h"
#include "engine/SavePacket.h"
#include "engine/Utilities.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/GameObject.h"
#include "game/MyRootObject.h"
#include "player/PlayerObject.h"
#include "player/Weapon.h"
#include "render/FloatingTextLabel.h"
#include "render/Sound.h"
#include <algorithm>
#include <cstdint>

const RuntimeClassRecord PlayerInfo::classRecord =
    registeredClassById<PlayerInfo, QelBase, gameclassid::PLAYERINFO>();

using namespace gameclassid;
struct RpcPlayerInfoAddScore : RemoteCall<PLAYERINFO_ADDSCORE, &PlayerInfo::local_addScore, RPC::RPC_LOCAL> {};
struct RpcPlayerInfoConstruct : RemoteCall<PLAYERINFO_CONSTRUCT, &PlayerInfo::local_construct, RPC::RPC_LOCAL> {};
struct RpcPlayerInfoGiveBonus : RemoteCall<PLAYERINFO_GIVEBONUS, &PlayerInfo::local_giveBonus, RPC::RPC_LOCAL> {};
struct RpcPlayerInfoSetFood : RemoteCall<PLAYERINFO_SETFOOD, &PlayerInfo::local_setFood, RPC::RPC_LOCAL> {};
struct RpcPlayerInfoSetLives : RemoteCall<PLAYERINFO_SETLIVES, &PlayerInfo::local_setLives, RPC::RPC_LOCAL> {};
struct RpcPlayerInfoSetMissiles : RemoteCall<PLAYERINFO_SETMISSILES, &PlayerInfo::local_setMissiles, RPC::RPC_LOCAL> {};
struct RpcPlayerInfoSetPeer : RemoteCall<PLAYERINFO_SETPEER, &PlayerInfo::local_setPeer, RPC::RPC_LOCAL> {};
struct RpcPlayerInfoSetPing : RemoteCall<PLAYERINFO_SETPING, &PlayerInfo::local_setPing, RPC::RPC_LOCAL> {};
struct RpcPlayerInfoSetScoreThresholds
    : RemoteCall<PLAYERINFO_SETSCORETHRESHOLDS, &PlayerInfo::local_setScoreThresholds, RPC::RPC_LOCAL> {};

namespace {

// The score between extra lives, by difficulty.
constexpr int EXTRA_LIFE_INTERVAL[3] = {1000000, 3000000, 10000000};
constexpr UColor PLAYER_COLORS[4] = {0xFFFF00FF, 0xFF80FF00, 0xFFFF8000, 0xFF0080FF};

GameController& controller(const char* function)
{
    GameController* gc = GameController::current();
    qelAssert(gc != nullptr, "GC!=NULL", function);
    return *gc;
}

int difficultyOf(const char* function)
{
    GameController& gc = controller(function);
    qelAssert(gc.difficulty >= 0 && gc.difficulty <= 2, "GC->difficulty<=2", function);
    return gc.difficulty;
}

const char* bonusSound(int type)
{
    switch (type) {
    case PlayerInfo::BONUS_EXTRALIFE:
        return "extraLife";
    case PlayerInfo::BONUS_EXTRAMISSILE:
        return "extraMissile";
    default:
        return "bonusBeep";
    }
}

Sound* findSound(const char* name)
{
    QelBase* resource = qel && qel->pResourceManager ? qel->pResourceManager->find(name, false) : nullptr;
    return resource && resource->getClass()->isKindOf(&Sound::classRecord) ? static_cast<Sound*>(resource) : nullptr;
}

// "+points" rising from the ship on the owner's screen.
void showPointsLabel(GameController& gc, QelBase* ship, int points)
{
    if (!ship || !ship->getClass()->isKindOf(&Renderable::classRecord) || !gc.frontEffectLayer || !global)
        return;
    const Vector3& at = static_cast<Renderable*>(ship)->position;
    float ratio = gc.getZoomRatio();
    auto* label = new FloatingTextLabel(at.x, at.y, at.z, formatString("+%d", points), global->fontSmallOutline,
                                        0xFF00FF00, 0.0f, 64.0f * ratio, 0.0f, 0.75);
    label->setScale(ratio);
    gc.frontEffectLayer->addChild(label);
}

// A counter of a saved game: read values must not be negative.
void serializeCounter(SavePacket* packet, ProtectedInt& counter)
{
    int value = counter.get();
    packet->doInt(value);
    if (packet->bWriting)
        return;
    if (value < 0)
        packet->fail("negative player counter");
    counter.set(std::max(value, 0));
}

}

const RuntimeClassRecord* PlayerInfo::getClass() const { return &classRecord; }

PlayerInfo::PlayerInfo()
{
    score.set(0);
    lives.set(START_LIVES);
    food.set(0);
    missiles.set(0);
    nextExtraLifeScore.set(0);
    extraLifeInterval.set(0);
}

PlayerInfo::~PlayerInfo()
{
    if (QelBase* own = ship.get()) {
        ship.set(nullptr);
        own->destroy();
    }
}

void PlayerInfo::local_construct(uint32_t newPeerId, int newPlayerID, const std::string& newName)
{
    int interval = EXTRA_LIFE_INTERVAL[difficultyOf("PlayerInfo::local_construct")];
    nextExtraLifeScore.set(interval);
    extraLifeInterval.set(interval);
    peerId = newPeerId;
    playerID = newPlayerID;
    name = newName.substr(0, NAME_LENGTH);
    createShip();
}

// The ship, made inside the replicated call so that it has the same id on
// every machine, starts with the Boron Railgun at power level 0. It flies in
// the controller's ship layer, so a record without a game around it has none.
void PlayerInfo::createShip()
{
    NetRole* role = theRole();
    GameController* gc = GameController::current();
    if (!role || ship.get() || !gc || !gc->shipLayer)
        return;
    auto* newShip = new PlayerObject;
    role->registerObject(newShip, 0);
    newShip->rpc_local_construct(this);
    newShip->rpc_netPostReplicate();
    newShip->rpc_local_onLoaded();
    gc->shipLayer->rpc_local_addChild(newShip);
    ship.set(newShip);
    newShip->rpc_local_setWeapon(Weapon::STARTING_TYPE, Weapon::STARTING_LEVEL);
}

void PlayerInfo::local_setPeer(uint32_t newPeerId, const std::string& newName)
{
    peerId = newPeerId;
    name = newName.substr(0, NAME_LENGTH);
}

bool PlayerInfo::isLocal() const
{
    NetRole* role = theRole();
    return role && peerId == role->hostUID;
}

UColor PlayerInfo::playerID2color() const
{
    qelAssert(playerID >= 0 && playerID < 4, "playerID<4", "PlayerInfo::playerID2color");
    return PLAYER_COLORS[playerID];
}

int PlayerInfo::nextExtraLifeAfter(int threshold, int interval)
{
    return threshold > INT32_MAX - interval ? INT32_MAX : threshold + interval;
}

void PlayerInfo::local_addScore(int amount)
{
    if (bOut)
        return;
    GameController& gc = controller("PlayerInfo::local_addScore");
    score.add(amount);
    gc.waveStats.scoreUnits.add(amount);
    // The threshold stops at the top of the range instead of overflowing into
    // negative scores, which would hand out lives for ever.
    while (score.get() >= nextExtraLifeScore.get() && extraLifeInterval.get() > 0 &&
           nextExtraLifeScore.get() < INT32_MAX) {
        rpc_local_setScoreThresholds(nextExtraLifeAfter(nextExtraLifeScore.get(), extraLifeInterval.get()),
                                     extraLifeInterval.get());
        rpc_local_giveBonus(BONUS_EXTRALIFE, 0);
        rpc_local_setLives(lives.get() + 1);
    }
    ClientScope client;
    if (client.isActive() && amount > 0 && gc.unlocks[GameController::UNLOCKABLEPOINTSINDICATOR])
        showPointsLabel(gc, ship.get(), amount);
}

void PlayerInfo::local_setLives(int value)
{
    if (bOut)
        return;
    lives.set(value);
    NetRole* role = theRole();
    if (role && role->isServer() && role->gameType == NetRole::GAME_LOCAL && global)
        global->profileManager.current().savedLives = value;
    if (value <= 0)
        bOut = true;
}

void PlayerInfo::local_setFood(int value)
{
    food.set(value);
    if (value < FOOD_PER_MISSILE)
        return;
    rpc_local_setMissiles(missiles.get() + 1);
    rpc_local_giveBonus(BONUS_EXTRAMISSILE, 0);
    food.set(0);
}

void PlayerInfo::local_setMissiles(int value) { missiles.set(std::clamp(value, 0, MAX_MISSILES)); }

void PlayerInfo::local_setScoreThresholds(int next, int interval)
{
    nextExtraLifeScore.set(next);
    extraLifeInterval.set(interval);
}

int PlayerInfo::bonusPoints(int type, int value) const
{
    switch (type) {
    case BONUS_PECKINGORDER:
        return value * 500;
    case BONUS_EXTRALIFE:
        return 50000;
    case BONUS_MAXPOWER:
        return 100000;
    case BONUS_WEAPON:
        return (value + 1) * 1000;
    case BONUS_FIREPOWER:
        return (value + 10) * 100;
    case BONUS_MULTIKILL:
        return value * 100;
    case BONUS_CLEANSWEEP:
        return value * 50;
    case BONUS_EARLYBIRD:
        return (controller("PlayerInfo::bonusPoints").planet + 1) * 1000;
    default:
        return 0;
    }
}

// The bonus's label belongs to the heads-up display of the owner's screen;
// the owner hears its sound.
void PlayerInfo::local_giveBonus(int type, int value)
{
    if (type < 0 || type >= BONUS_TYPES) {
        // A client only ever runs what the server sent: it drops an unknown
        // bonus instead of ending the program over a message.
        NetRole* role = theRole();
        if (role && !role->isServer()) {
            qelLog("PlayerInfo::local_giveBonus", "Unknown bonus %d ignored.", type);
            return;
        }
        fatalError("PlayerInfo::local_giveBonus", "Unknown bonus");
    }
    if (int points = bonusPoints(type, value); points > 0)
        rpc_local_addScore(points);
    if (isLocal())
        clientPlaySound(findSound(bonusSound(type)));
}

void PlayerInfo::local_setPing(float seconds) { ping = seconds; }

void PlayerInfo::onEnemyKilled()
{
    lastKillTime = qel->getTime();
    ++killChain;
    ServerScope server;
    if (!server.isActive())
        return;
    const Statistics& wave = controller("PlayerInfo::onEnemyKilled").waveStats;
    if (wave.enemiesKilled.get() == 0 && wave.flightTime < EARLY_KILL_TIME)
        rpc_local_giveBonus(BONUS_EARLYBIRD, 0);
}

void PlayerInfo::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    NetRole* role = theRole();
    if (!role || !role->isServer() || killChain == 0 || qel->getTime() <= lastKillTime + KILL_CHAIN_GAP)
        return;
    GameController* gc = GameController::current();
    if (gc && gc->waveStats.missilesFired.get() == 0) {
        if (killChain > MULTIKILL_CHAIN)
            rpc_local_giveBonus(BONUS_MULTIKILL, killChain);
        gc->waveStats.bestValue.set(std::max(gc->waveStats.bestValue.get(), killChain));
    }
    killChain = 0;
}

// The children; peer id as 4 raw bytes; the ship as an object id; the name;
// player id as a compact integer; out as a bit; then score, lives, food,
// missiles, next extra-life score and interval as compact signed integers.
void PlayerInfo::netCopy(Packet* packet)
{
    QelBase::netCopy(packet);
    packet->doInt32(peerId);
    ship.serialize(packet);
    packet->doUString(name);
    packet->doInt(playerID);
    if (!packet->bWriting && (playerID < 0 || playerID >= MyRootObject::MAX_PLAYER_IDS)) {
        packet->fail("player id out of range");
        playerID = 0;
    }
    packet->doBool(bOut);
    for (ProtectedInt* counter : {&score, &lives, &food, &missiles, &nextExtraLifeScore, &extraLifeInterval}) {
        int value = counter->get();
        packet->doInt(value);
        counter->set(value);
    }
}

// The record's index; wave save only: score, lives (never more than the
// profile's stored lives), food, next extra-life score and interval; then the
// missiles; all compact signed integers.
void PlayerInfo::serializeSavegame(int kind, SavePacket* packet)
{
    packet->doObjectIndex(this);
    if (kind == 0) {
        serializeCounter(packet, score);
        int32_t* storedLives = global ? &global->profileManager.current().savedLives : nullptr;
        if (packet->bWriting && storedLives)
            *storedLives = lives.get();
        serializeCounter(packet, lives);
        if (!packet->bWriting && storedLives && lives.get() > *storedLives)
            lives.set(std::max(*storedLives, 0));
        serializeCounter(packet, food);
        serializeCounter(packet, nextExtraLifeScore);
        serializeCounter(packet, extraLifeInterval);
    }
    serializeCounter(packet, missiles);
    if (!packet->bWriting && missiles.get() > MAX_MISSILES)
        packet->fail("missiles out of range");
    // The ship's record comes last.
    if (auto* own = static_cast<PlayerObject*>(ship.get()))
        own->serializeSavegame(kind != 0, *packet);
}

void PlayerInfo::rpc_local_construct(uint32_t newPeerId, int newPlayerID, const std::string& newName)
{
    RpcPlayerInfoConstruct::send(this, newPeerId, newPlayerID, newName);
}

void PlayerInfo::rpc_local_setPeer(uint32_t newPeerId, const std::string& newName)
{
    RpcPlayerInfoSetPeer::send(this, newPeerId, newName);
}

void PlayerInfo::rpc_local_addScore(int amount) { RpcPlayerInfoAddScore::send(this, amount); }
void PlayerInfo::rpc_local_setLives(int value) { RpcPlayerInfoSetLives::send(this, value); }
void PlayerInfo::rpc_local_setFood(int value) { RpcPlayerInfoSetFood::send(this, value); }
void PlayerInfo::rpc_local_setMissiles(int value) { RpcPlayerInfoSetMissiles::send(this, value); }

void PlayerInfo::rpc_local_setScoreThresholds(int next, int interval)
{
    RpcPlayerInfoSetScoreThresholds::send(this, next, interval);
}

void PlayerInfo::rpc_local_giveBonus(int type, int value) { RpcPlayerInfoGiveBonus::send(this, type, value); }
void PlayerInfo::rpc_local_setPing(float seconds) { RpcPlayerInfoSetPing::send(this, seconds); }
