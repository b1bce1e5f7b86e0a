#include "game/PlayerInfo.h"
#include "app/Global.h"
#include "engine/ClientScope.h"
#include "engine/ContextManager.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/OutsideText.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/RefusedCall.h"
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
#include "net/Node.h"
#include "net/ReportLimiter.h"
#include "effects/BonusLabel.h"
#include "player/PlayerObject.h"
#include "player/Satellite.h"
#include "player/Weapon.h"
#include "render/FloatingTextLabel.h"
#include "text/Language.h"
#include "text/TextIds.h"
#include "render/Sound.h"
#include <algorithm>
#include <iterator>
#include <cstdint>
#include <unordered_map>

const RuntimeClassRecord PlayerInfo::classRecord =
    registeredClassById<PlayerInfo, QelBase, gameclassid::PLAYERINFO>("PlayerInfo");

using namespace gameclassid;
struct RpcPlayerInfoAddScore : RemoteCall<PLAYERINFO_ADDSCORE, &PlayerInfo::local_addScore, RPC::RPC_LOCAL> {};
struct RpcPlayerInfoConstruct
    : RemoteCall<PLAYERINFO_CONSTRUCT, &PlayerInfo::local_construct, RPC::RPC_LOCAL, PlayerInfo::NAME_LENGTH> {};
struct RpcPlayerInfoGiveBonus : RemoteCall<PLAYERINFO_GIVEBONUS, &PlayerInfo::local_giveBonus, RPC::RPC_LOCAL> {};
struct RpcPlayerInfoSetFood : RemoteCall<PLAYERINFO_SETFOOD, &PlayerInfo::local_setFood, RPC::RPC_LOCAL> {};
struct RpcPlayerInfoSetLives : RemoteCall<PLAYERINFO_SETLIVES, &PlayerInfo::local_setLives, RPC::RPC_LOCAL> {};
struct RpcPlayerInfoSetMissiles : RemoteCall<PLAYERINFO_SETMISSILES, &PlayerInfo::local_setMissiles, RPC::RPC_LOCAL> {};
struct RpcPlayerInfoSetPeer
    : RemoteCall<PLAYERINFO_SETPEER, &PlayerInfo::local_setPeer, RPC::RPC_LOCAL, PlayerInfo::NAME_LENGTH> {};
struct RpcPlayerInfoSetPing : RemoteCall<PLAYERINFO_SETPING, &PlayerInfo::local_setPing, RPC::RPC_LOCAL> {};
struct RpcPlayerInfoSendChatMessage
    : RemoteCall<PLAYERINFO_SENDCHATMESSAGE, &PlayerInfo::local_sendChatMessage, RPC::RPC_FROM_CLIENT,
                 PlayerInfo::CHAT_LENGTH> {};
struct RpcPlayerInfoServerSetInput
    : RemoteCall<PLAYERINFO_SERVERSETINPUT, &PlayerInfo::server_setInput, RPC::RPC_FROM_CLIENT> {};
struct RpcPlayerInfoSetPointer : RemoteCall<PLAYERINFO_SETPOINTER, &PlayerInfo::local_setPointer, RPC::RPC_LOCAL> {};
struct RpcPlayerInfoSetScoreThresholds
    : RemoteCall<PLAYERINFO_SETSCORETHRESHOLDS, &PlayerInfo::local_setScoreThresholds, RPC::RPC_LOCAL> {};

namespace {

// The 32-bit value nearest to a wide one.
int32_t saturated(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

// The score between extra lives, by difficulty.
constexpr int EXTRA_LIFE_INTERVAL[3] = {1000000, 3000000, 10000000};
constexpr UColor PLAYER_COLORS[4] = {0xFFFF00FF, 0xFF80FF00, 0xFFFF8000, 0xFF0080FF};
// The plate colour of each bonus kind.
constexpr UColor BONUS_COLOURS[PlayerInfo::BONUS_TYPES] = {
    0x800080FF, 0x80FF0000, 0x80FF0000, 0x80FFFFFF, 0x80FF8000, 0x80FF8000, 0x80FF00FF,
    0x80808080, 0x80FFFF00, 0x8000FF00, 0x8000FFFF, 0xCC0000FF, 0xFFFFD000, 0xCCFF8000,
};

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

// Calls for another player that a peer may send before it is dropped, and
// the peers whose count is kept.
constexpr int FORGERIES_TOLERATED = 16;
constexpr size_t MAX_FORGING_PEERS = 64;

// The player ids that have a colour.
constexpr int PLAYER_IDS_IN_USE = 4;
bool isPlayerIdInUse(int id) { return id >= 0 && id < PLAYER_IDS_IN_USE; }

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
    QelBase* own = ship.get();
    ship.set(nullptr);
    // A record that a message put below its own ship goes while the ship
    // ends (or is marked to end), which must not be ended a second time.
    if (own && !own->isAncestorOf(this))
        own->destroy();
}

void PlayerInfo::local_construct(uint32_t newPeerId, int newPlayerID, const std::string& newName)
{
    int interval = EXTRA_LIFE_INTERVAL[difficultyOf("PlayerInfo::local_construct")];
    nextExtraLifeScore.set(interval);
    extraLifeInterval.set(interval);
    peerId = newPeerId;
    playerID = isPlayerIdInUse(newPlayerID) ? newPlayerID : 0;
    if (playerID != newPlayerID)
        qelLog("PlayerInfo::local_construct", "WARNING: player id %d refused.", newPlayerID);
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
    // Both scores stop at the ends of the range instead of wrapping round,
    // which would turn a huge gain into a loss.
    score.set(saturated(int64_t{score.get()} + amount));
    gc.waveStats.score.set(saturated(int64_t{gc.waveStats.score.get()} + amount));
    // The threshold stops at the top of the range instead of overflowing into
    // negative scores, which would hand out lives for ever. The points of an
    // extra life's own bonus come back here: the lives they earn are given by
    // the loop already running, one after another, and not by a nested loop
    // for each, which a huge score would nest thousands deep.
    if (!bAwardingLives) {
        bAwardingLives = true;
        while (score.get() >= nextExtraLifeScore.get() && extraLifeInterval.get() > 0 &&
               nextExtraLifeScore.get() < INT32_MAX) {
            rpc_local_setScoreThresholds(nextExtraLifeAfter(nextExtraLifeScore.get(), extraLifeInterval.get()),
                                         extraLifeInterval.get());
            rpc_local_giveBonus(BONUS_EXTRALIFE, 0);
            rpc_local_setLives(lives.get() + 1);
        }
        bAwardingLives = false;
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

// Worked out wide and saturated: the value comes from a message, where it may
// be any integer.
int PlayerInfo::bonusPoints(int type, int value) const
{
    const int64_t v = value;
    switch (type) {
    case BONUS_PECKINGORDER:
        return saturated(v * 500);
    case BONUS_EXTRALIFE:
        return 50000;
    case BONUS_MAXPOWER:
        return 100000;
    case BONUS_WEAPON:
        return saturated((v + 1) * 1000);
    case BONUS_FIREPOWER:
        return saturated((v + 10) * 100);
    case BONUS_MULTIKILL:
        return saturated(v * 100);
    case BONUS_CLEANSWEEP:
        return saturated(v * 50);
    case BONUS_EARLYBIRD:
        return saturated((int64_t{controller("PlayerInfo::bonusPoints").planet} + 1) * 1000);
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
    int points = bonusPoints(type, value);
    if (points > 0)
        rpc_local_addScore(points);
    if (!isLocal())
        return;
    GameController* gc = GameController::current();
    if (gc && gc->bonusLabels && qel && qel->pLanguage)
        gc->bonusLabels->addChild(new BonusLabel(bonusCaption(type, value), bonusValueText(type, value, points),
                                                 BONUS_COLOURS[type], gc->hudSide));
    clientPlaySound(Sound::find(bonusSound(type)));
}

// The bonus's own name, a weapon's or a satellite's name for those two kinds.
std::string PlayerInfo::bonusCaption(int type, int value)
{
    int id = textid::BONUSNAME0 + type;
    if (type == BONUS_WEAPON && Weapon::isKnownType(value))
        id = textid::WEAPONNAME0 + value;
    else if (type == BONUS_SATELLITE && Satellite::isKnownType(value))
        id = textid::SATELLITENAME0 + value;
    if (id < 0 || id >= Language::NUMTEXTS)
        return "";
    return qel->pLanguage->text(id);
}

// The points with thousands separators; medals and keys show their count
// after the symbol glyph 12.
std::string PlayerInfo::bonusValueText(int type, int value, int points)
{
    if (type == BONUS_MEDALS || type == BONUS_KEY)
        return formatString("(\x0c%d)", value);
    return points > 0 ? formatThousands(points) : "";
}

void PlayerInfo::local_setPing(float seconds) { ping = seconds; }

bool PlayerInfo::isSentByOwner(const char* function) const
{
    NetRole* role = theRole();
    Node* source = role ? role->getMessageSource() : nullptr;
    if (!source || source->nodeUID == peerId)
        return true;
    // A few lines a second per peer reach the log; a peer that keeps speaking
    // for another player is dropped.
    static ReportLimiter reports;
    static std::unordered_map<uint32_t, int> forgeries;
    if (reports.allow(source->address, qel->getTime()))
        qelLog(function, "Dropped a call for player %u sent by peer %u.", peerId, source->nodeUID);
    if (forgeries.size() > MAX_FORGING_PEERS)
        forgeries.clear();
    if (++forgeries[source->nodeUID] > FORGERIES_TOLERATED) {
        forgeries.erase(source->nodeUID);
        refuseCall(function, "peer %u keeps sending calls for player %u", source->nodeUID, peerId);
    }
    return false;
}

void PlayerInfo::local_sendChatMessage(const std::string& text)
{
    if (!isSentByOwner("PlayerInfo::local_sendChatMessage"))
        return;
    NetRole* role = theRole();
    role->consoleLine("PlayerInfo::local_sendChatMessage",
                      formatString("Chat message: %s", OutsideText::escaped(text, CHAT_LENGTH).c_str()));
    if (MyRootObject* root = MyRootObject::current())
        root->rpc_local_addSystemMessage(formatString("%s: %s", name.c_str(), text.c_str()), true);
    // The message list of a game is hidden: the speaker's bubble is where chat is read.
    if (auto* own = static_cast<PlayerObject*>(ship.get()))
        own->rpc_client_say(0, text, 0.0);
}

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
    if (!role)
        return;
    if (role->isServer()) {
        tickKillChain();
        tickServerInput();
    } else if (isLocal()) {
        tickLocalInput(dt);
    }
}

void PlayerInfo::tickKillChain()
{
    if (killChain == 0 || qel->getTime() <= lastKillTime + KILL_CHAIN_GAP)
        return;
    GameController* gc = GameController::current();
    if (gc && gc->waveStats.missilesUsed.get() == 0) {
        if (killChain > MULTIKILL_CHAIN)
            rpc_local_giveBonus(BONUS_MULTIKILL, killChain);
        gc->waveStats.largestMultikill.set(std::max(gc->waveStats.largestMultikill.get(), killChain));
    }
    killChain = 0;
}

// The frame's input lives for one frame; held controls stay held until a
// message says otherwise.
void PlayerInfo::tickServerInput()
{
    NetRole* role = theRole();
    if (role->bNetTick && role->netTickCount % POINTER_TICKS == 0)
        rpc_local_setPointer(pointerPosition);
    if (role->bNetTick && role->netTickCount % PING_TICKS == 0 && peerId != MyRootObject::DUMMY_PEER_ID)
        if (Node* node = role->findNodeByUID(peerId))
            rpc_local_setPing(static_cast<float>(node->ping));
    if (!bInputLatch && inputFrame >= qel->frameCount)
        return;
    inputMovement = Vector3{};
    for (ControlState& control : controls)
        control.bPressed = control.bReleased = false;
    inputKey = 0;
    inputChar = 0;
    bInputLatch = false;
}

void PlayerInfo::server_setInput(const Vector3& pointer, const Vector3& movement, bool bFire, bool bSatellite,
                                 bool bMissile, int key, uint8_t character, bool bUnchanged)
{
    if (!isSentByOwner("PlayerInfo::server_setInput"))
        return;
    if (inputFrame < qel->frameCount) {
        inputMovement = Vector3{};
        for (ControlState& control : controls)
            control.bPreviouslyHeld = control.bHeld;
    }
    pointerPosition = pointer;
    inputMovement = inputMovement + movement;
    const bool held[CONTROLS] = {bFire, bSatellite, bMissile};
    for (int i = 0; i < CONTROLS; ++i) {
        ControlState& control = controls[i];
        control.bHeld = held[i];
        control.bPressed = control.bHeld && !control.bPreviouslyHeld;
        control.bReleased = !control.bHeld && control.bPreviouslyHeld;
    }
    inputKey = key;
    inputChar = character;
    bInputUnchanged = bUnchanged;
    inputFrame = qel->frameCount;
}

void PlayerInfo::local_setPointer(const Vector3& pointer) { pointerPosition = pointer; }

float PlayerInfo::keyboardAcceleration(int sensitivity)
{
    int step = std::clamp(sensitivity, 0, MAX_SENSITIVITY);
    return static_cast<float>(step) / MAX_SENSITIVITY * SENSITIVITY_ACCELERATION + BASE_ACCELERATION;
}

float PlayerInfo::integrateAxis(float velocity, bool bNegative, bool bPositive, float acceleration, double dt)
{
    float step = acceleration * static_cast<float>(dt);
    if (bNegative)
        velocity -= step;
    if (bPositive)
        velocity += step;
    float friction = step * 0.5f;
    if (velocity > 0.0f)
        return std::clamp(velocity - friction, 0.0f, MAX_KEYBOARD_SPEED);
    if (velocity < 0.0f)
        return std::clamp(velocity + friction, -MAX_KEYBOARD_SPEED, 0.0f);
    return velocity;
}

void PlayerInfo::tickLocalInput(double dt)
{
    sampleControls(dt);
    updateDelayedMovement(dt);
    if (theRole()->bNetTick)
        sendInput();
}

// The first player has the first key set and the mouse; the second player on
// a shared machine (the muted client role) has the second key set only.
void PlayerInfo::sampleControls(double dt)
{
    if (!global || !qel || !qel->pQelInput)
        return;
    QelInput& input = *qel->pQelInput;
    const Settings& settings = global->settings;
    int keySet = theRole()->bSilent ? 1 : 0;
    auto held = [&](int binding) { return input.isKeyDown(settings.keyBindings[binding * 2 + keySet]); };
    float acceleration = keyboardAcceleration(settings.sensitivity);
    keyboardVelocity.x = integrateAxis(keyboardVelocity.x, held(BINDING_LEFT), held(BINDING_RIGHT), acceleration, dt);
    keyboardVelocity.y = integrateAxis(keyboardVelocity.y, held(BINDING_DOWN), held(BINDING_UP), acceleration, dt);
    GameController* gc = GameController::current();
    float zoomRatio = gc ? gc->getZoomRatio() : 1.0f;
    localMovement = localMovement + keyboardVelocity * (static_cast<float>(dt) * zoomRatio);

    MyRootObject* root = MyRootObject::current();
    if (root && root->chatInput)
        return;
    bool bMouse = keySet == 0;
    if (bMouse) {
        localMovement.x += zoomRatio * input.pointerDelta.x;
        localMovement.y += zoomRatio * input.pointerDelta.y;
    }
    for (int control = 0; control < CONTROLS; ++control) {
        pending[control] |= held(BINDING_FIRE + control);
        if (bMouse)
            pending[control] |= input.isMouseButtonDown(settings.mouseButtons[control]);
    }
    if (settings.bSatelliteAutoFire)
        pending[CONTROL_SATELLITE] |= pending[CONTROL_FIRE];
    if (int key = input.getNewKey()) {
        pendingKey = key;
        pendingChar = static_cast<uint8_t>(input.keyToAscii(key));
    }
}

// Where the server's view of this player's movement stands: the movement as
// it was one round trip ago, from the history of what was sent.
void PlayerInfo::updateDelayedMovement(double dt)
{
    NetRole* role = theRole();
    Node* server = role->countNodes() > 0 ? role->getNode(0) : nullptr;
    if (!server)
        return;
    double now = qel->getTime();
    double t = now - server->ping;
    previousDelayedMovement = delayedMovement;
    delayedMovementStep = Vector3{};
    while (!inputHistory.empty() && inputHistory.front().time < t - HISTORY_KEPT)
        inputHistory.pop_front();
    if (inputHistory.empty())
        return;
    auto older = std::find_if(inputHistory.rbegin(), inputHistory.rend(), [t](const SentInput& r) { return r.time < t; });
    if (older == inputHistory.rend()) {
        delayedMovement = inputHistory.front().movement;
    } else {
        SentInput next = older == inputHistory.rbegin() ? SentInput{now, localMovement} : *std::prev(older);
        double span = next.time - older->time;
        float f = span > 0.0 ? static_cast<float>(std::clamp((t - older->time) / span, 0.0, 1.0)) : 1.0f;
        delayedMovement = older->movement + (next.movement - older->movement) * f;
    }
    delayedMovementStep = delayedMovement - previousDelayedMovement;
    if (dt <= 0.0)
        return;
    const float step[2] = {delayedMovementStep.x, delayedMovementStep.y};
    for (int axis = 0; axis < 2; ++axis)
        delayedVelocity[axis] = std::clamp(step[axis] / static_cast<float>(dt) / maxKeyboardSpeed, -1.0f, 1.0f);
}

void PlayerInfo::sendInput()
{
    inputHistory.push_back({qel->getTime(), localMovement});
    bool bUnchanged = localMovement == sentMovement;
    Vector3 pointer;
    if (global && global->contextManager)
        pointer = global->contextManager->pointerLayer->mousePosition;
    rpc_server_setInput(pointer, localMovement - sentMovement, pending[CONTROL_FIRE], pending[CONTROL_SATELLITE],
                        pending[CONTROL_MISSILE], pendingKey, pendingChar, bUnchanged);
    sentMovement = localMovement;
    for (bool& control : pending)
        control = false;
    pendingKey = 0;
    pendingChar = 0;
}

// The children; peer id as 4 raw bytes; the ship as an object id; the name;
// player id as a compact integer; out as a bit; then score, lives, food,
// missiles, next extra-life score and interval as compact signed integers.
void PlayerInfo::netCopy(Packet* packet)
{
    QelBase::netCopy(packet);
    packet->doInt32(peerId);
    QelBase* copiedShip = ship.get();
    packet->doPointer2(copiedShip);
    // The record ends its ship: only a ship, never a node above the record.
    if (!packet->bWriting && copiedShip && copiedShip != ship.get() &&
        (!copiedShip->getClass()->isKindOf(&PlayerObject::classRecord) || copiedShip->isAncestorOf(this)))
        packet->fail("player ship that is no ship of this record");
    else if (!packet->bWriting && !packet->hasError())
        ship.set(copiedShip);
    packet->doUString(name);
    packet->doInt(playerID);
    if (!packet->bWriting && !isPlayerIdInUse(playerID)) {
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

void PlayerInfo::rpc_local_sendChatMessage(const std::string& text) { RpcPlayerInfoSendChatMessage::send(this, text); }

void PlayerInfo::rpc_server_setInput(const Vector3& pointer, const Vector3& movement, bool bFire, bool bSatellite,
                                     bool bMissile, int key, uint8_t character, bool bUnchanged)
{
    RpcPlayerInfoServerSetInput::send(this, pointer, movement, bFire, bSatellite, bMissile, key, character,
                                      bUnchanged);
}

void PlayerInfo::rpc_local_setPointer(const Vector3& pointer) { RpcPlayerInfoSetPointer::send(this, pointer); }
