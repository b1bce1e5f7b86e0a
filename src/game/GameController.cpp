/*
 * Runs one game session as a replicated context. local_setup builds the starfield, world and HUD
 * contexts, a holding node kept outside the tree, and eleven layers under the world context, then
 * enters STATE_START. Each frame tickContents refreshes the play-field rectangles and ticks the
 * current wave during STATE_WAVE. On the server it also releases parked objects, handles cheat
 * keys, and checks for game over and for the wave's end. The public rpc_ methods send remote
 * calls. Their local_ and client_ handlers check what arrives before acting, and netCopy and
 * serializeSavegame fail the packet on any value out of range.
 */
#include "game/GameController.h"
#include "engine/TreeLimits.h"
#include "enemies/LootPickups.h"
#include "enemies/CollectibleGift.h"
#include "enemies/Enemy.h"
#include "effects/ContextHud.h"
#include "engine/Utilities.h"
#include "platform/GraphicsDevice.h"
#include "player/AlliedGunship.h"
#include "player/PlayerObject.h"
#include "player/Weapon.h"
#include "app/Global.h"
#include "effects/ContextStarfield.h"
#include "effects/MessageArea.h"
#include "engine/ContextBlender.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/PartHolder.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/SavePacket.h"
#include "engine/ServerScope.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIds.h"
#include "game/GameObject.h"
#include "game/MyRootObject.h"
#include "game/ObjectLinkNode.h"
#include "game/PlayerInfo.h"
#include "game/SlideCamera.h"
#include "render/ColourMarkup.h"
#include "render/FontQuad.h"
#include "render/MovingCamera.h"
#include "render/QelAudio.h"
#include "render/QelGraphics.h"
#include "text/Language.h"
#include "waves/Wave.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

// The runtime class record, registered under the GAMECONTROLLER id with Context as its base;
// getClass returns it, and kind checks go through it.
const RuntimeClassRecord GameController::classRecord =
    registeredClassById<GameController, Context, gameclassid::GAMECONTROLLER>("GameController");

using namespace gameclassid;
// Each call binds one id to the member that handles it and to the mode the engine sends it with.
struct RpcGameControllerSetup : RemoteCall<GAMECONTROLLER_SETUP, &GameController::local_setup, RPC::RPC_LOCAL> {};
struct RpcGameControllerSetWave : RemoteCall<GAMECONTROLLER_SETWAVE, &GameController::local_setWave, RPC::RPC_LOCAL> {};
struct RpcGameControllerSetMusic : RemoteCall<GAMECONTROLLER_SETMUSIC, &GameController::local_setMusic, RPC::RPC_LOCAL> {};
struct RpcGameControllerStopMusic
    : RemoteCall<GAMECONTROLLER_STOPMUSIC, &GameController::local_stopMusic, RPC::RPC_LOCAL> {};
struct RpcGameControllerShakeCamera
    : RemoteCall<GAMECONTROLLER_SHAKECAMERA, &GameController::client_shakeCamera, RPC::RPC_CLIENTS> {};
struct RpcGameControllerSetMessage : RemoteCall<GAMECONTROLLER_SETMESSAGE, &GameController::local_setMessage,
                                                RPC::RPC_CLIENTS, GameController::MESSAGE_LENGTH> {};
struct RpcGameControllerSetMessageForPlayer
    : RemoteCall<GAMECONTROLLER_SETMESSAGEFORPLAYER, &GameController::client_setMessageForPlayer, RPC::RPC_CLIENTS,
                 GameController::MESSAGE_LENGTH> {};
struct RpcGameControllerParkObject
    : RemoteCall<GAMECONTROLLER_PARKOBJECT, &GameController::local_parkObject, RPC::RPC_LOCAL> {};
struct RpcGameControllerOnStateChange
    : RemoteCall<GAMECONTROLLER_ONSTATECHANGE, &GameController::local_onStateChange, RPC::RPC_LOCAL> {};
struct RpcGameControllerCreateGunship
    : RemoteCall<GAMECONTROLLER_CREATEGUNSHIP, &GameController::local_createGunship, RPC::RPC_LOCAL> {};
struct RpcGameControllerRemoveGunship
    : RemoteCall<GAMECONTROLLER_REMOVEGUNSHIP, &GameController::local_removeGunship, RPC::RPC_LOCAL> {};

// Makers of the catch-up powerup and the allied gunship, held as std::function so that another
// maker can be assigned. They start as LootPickups::makeReservedPowerup and AlliedGunship::create.
std::function<QelBase*(Vector3, PlayerInfo*)> GameController::makeCatchUpPowerup = LootPickups::makeReservedPowerup;
std::function<QelBase*(PlayerInfo*)> GameController::makeGunship = AlliedGunship::create;

namespace {

// False for a value that is not a number.
bool isWithin(float value, float low, float high) { return value >= low && value <= high; }

// A zoom the cameras and the starfield can take.
bool isSaneZoom(float value) { return isWithin(value, GameController::MIN_ZOOM, GameController::MAX_ZOOM); }

// The rate of a zoom or turn: how much of it is done per second.
bool isSaneViewRate(float rate)
{
    return isWithin(rate, GameController::MIN_VIEW_RATE, GameController::MAX_VIEW_RATE);
}

// The zoom travels as 4 raw bytes, the rate as a 16-bit float.
void setZoomInPlace(GameController& target, uint32_t zoomBits, float rate)
{
    // The bits are copied rather than cast, so any pattern, NaN included, becomes a float without
    // breaking aliasing rules. local_setZoom then refuses anything outside MIN_ZOOM..MAX_ZOOM.
    float newZoom;
    std::memcpy(&newZoom, &zoomBits, sizeof newZoom);
    target.local_setZoom(newZoom, rate);
}

void setScrollAngleInPlace(GameController& target, uint32_t angleBits, float rate)
{
    // Same rebuild as for the zoom; local_setScrollAngle refuses a non-finite angle.
    float angle;
    std::memcpy(&angle, &angleBits, sizeof angle);
    target.local_setScrollAngle(angle, rate);
}

// The blast's point travels as x and y; z arrives as 0.
void damageAllEnemiesInPlace(GameController& target, GameObject* attacker, int amount, int damageKinds, Vector3 at)
{
    // Unpacks the call's single Vector3 back into the three coordinates the member takes.
    target.local_damageAllEnemies(attacker, amount, damageKinds, at.x, at.y, at.z);
}

// Reads or writes the float's bytes unchanged, so it round-trips bit for bit; the reader must
// range-check it afterwards.
void doRawFloat(Packet& packet, float& value) { packet.doBytes(&value, sizeof value); }

// The sending half of setZoomInPlace: the float's 32 bits as an integer. For example, 1.0f gives
// 0x3f800000.
uint32_t bitsOf(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Inclusive on both ends; NaN fails both comparisons and so is refused.
bool isProgress(float value) { return value >= 0.0f && value <= 1.0f; }

// A record read from a file: no counter below zero, a real flight time.
bool isPlausible(const Statistics& record)
{
    // Every counter the file may carry; a single negative one rejects the whole record.
    const MaskedInt* counters[] = {
        &record.score, &record.scoreBillions, &record.missionsFlown, &record.missionsCompleted,
        &record.wavesFlown, &record.shotsFired, &record.shotsImpacted, &record.satelliteShotsFired,
        &record.missilesUsed, &record.livesLost, &record.powerupsSpawned, &record.powerupsCollected,
        &record.foodSpawned, &record.foodCollected, &record.coinsSpawned, &record.coinsCollected,
        &record.keysAvailable, &record.keysSpawned, &record.keysCollected, &record.enemiesSpawned,
        &record.enemiesKilled, &record.hitPointsSpawned, &record.damageDealt, &record.largestMultikill,
    };
    for (const MaskedInt* counter : counters)
        if (counter->get() < 0)
            return false;
    // NaN and infinity fail isfinite before the sign is checked.
    return std::isfinite(record.flightTime) && record.flightTime >= 0.0;
}

constexpr UColor DEBUG_TEXT = 0xFFFFFFFFu;

// The HUD's message lines by number, in the order of its areas.
constexpr int MESSAGE_LINE_NUMBERS[GameController::MESSAGE_LINES] = {1, 2, 3, 9};

int messengerIndex(int line)
{
    const int* end = MESSAGE_LINE_NUMBERS + GameController::MESSAGE_LINES;
    const int* found = std::find(MESSAGE_LINE_NUMBERS, end, line);
    return found == end ? -1 : static_cast<int>(found - MESSAGE_LINE_NUMBERS);
}

int screenWidth() { return qel->pQelGraphics->logicalWidth; }

// An object reference of the controller's copy. A part the controller holds
// is named once; a copy naming another in its place would hand the
// controller's part to whatever sent it.
template <class T> void copyPart(Packet* packet, TypedPointer<T>& member)
{
    // On writing, the member's current object is sent. On reading, the packet's object replaces it
    // unless the member holds its part, the copy names something different, and either the member
    // already has an object or the named one is held by another part. So a layer already set to A
    // and copied as B fails the packet and keeps A. An empty holding member may take a free
    // object.
    T* object = member.get();
    packet->doPointer2(object);
    if (packet->bWriting)
        return;
    bool bOther = object != member.get();
    if (member.bHolds && bOther && (member.get() || PartHolder::isHeldPart(object))) {
        packet->fail("copy names other parts of the game controller");
        return;
    }
    // Reached for a member that does not hold, for an unchanged object, or for an accepted new
    // one; a null from the copy clears a non-holding member.
    member = object;
}

// A plain container registered with the role and added as a replicated child.
QelBase* addReplicatedChild(QelBase* parent, QelBase* child)
{
    // Registered with the role before the add call puts it under the parent. The child is returned
    // so that the caller can store it in the same expression.
    theRole()->registerObject(child, 0);
    parent->rpc_local_addChild(child);
    return child;
}

}

// These three go through free functions because their arguments travel in other forms: zoom and
// angle as raw bits, and the blast point as one Vector3.
struct RpcGameControllerSetZoom : RemoteCall<GAMECONTROLLER_SETZOOM, &setZoomInPlace, RPC::RPC_LOCAL> {};
struct RpcGameControllerSetScrollAngle
    : RemoteCall<GAMECONTROLLER_SETSCROLLANGLE, &setScrollAngleInPlace, RPC::RPC_LOCAL> {};
struct RpcGameControllerDamageAllEnemies
    : RemoteCall<GAMECONTROLLER_DAMAGEALLENEMIES, &damageAllEnemiesInPlace, RPC::RPC_LOCAL> {};

const RuntimeClassRecord* GameController::getClass() const { return &classRecord; }

// Both volume lists are kept by the controller under treelimits. The cheat count starts at zero,
// and the scroll angle starts at ContextStarfield::HALF_PI.
GameController::GameController() : scrollAngle(5, 1.0f, true, true)
{
    treelimits::keep(this, &enemyVolumeList);
    treelimits::keep(this, &playerVolumeList);
    cheatCount.set(0);
    scrollAngle.setValue(ContextStarfield::HALF_PI);
}

GameController::~GameController()
{
    // The parts go with the controller: let go of them first, so that their
    // ends are not refused as a lone part's would be.
    for (ObjectPointer* part : heldParts())
        part->set(nullptr);
    // Each link is cleared before its node is destroyed, so the link never names an object that is
    // being torn down.
    if (QelBase* node = holdingLink.get()) {
        holdingLink.set(nullptr);
        node->destroy();
    }
    if (QelBase* waveObject = waveLink.get()) {
        waveLink.set(nullptr);
        waveObject->destroy();
    }
    // Audio is stopped only if the engine and its audio still exist at teardown.
    if (qel && qel->pQelAudio)
        qel->pQelAudio->stopAll();
}

GameController* GameController::current()
{
    // Null when there is no root object; callers must check it.
    MyRootObject* root = MyRootObject::current();
    return root ? root->gameController : nullptr;
}

FloatRect GameController::getPlayfieldRect() const
{
    // The logical size is halved in integers and then scaled by zoom, with y0 at the top and y1 at
    // the bottom. For example, 1280x720 at zoom 1.5 gives {-960, 540, 960, -540}.
    float w = static_cast<float>(qel->pQelGraphics->logicalWidth / 2);
    float h = static_cast<float>(qel->pQelGraphics->logicalHeight / 2);
    return {-w * zoom, h * zoom, w * zoom, -h * zoom};
}

float GameController::getZoomRatio() const
{
    // With no world camera, only the debug view scale counts.
    if (!worldContext || !worldContext->pCamera)
        return 1.0f / viewScale;
    float halfWidth = static_cast<float>(qel->pQelGraphics->logicalWidth / 2);
    // The camera's distance over half the screen width, divided by viewScale. moveCamerasToZoom
    // puts the world eye at -w*zoom/2, so once the camera arrives the ratio equals zoom when
    // viewScale is 1. For example, w 1280 and zoom 1.5 put the eye at -960, and -960 / -640 = 1.5.
    return worldContext->pCamera->position.z / -halfWidth / viewScale;
}

FloatRect GameController::getVisibleRect() const
{
    // Until updateRectangles has produced a rectangle with positive width and height, the play
    // field is returned instead.
    bool bWorkedOut = visibleRect.x1 > visibleRect.x0 && visibleRect.y0 > visibleRect.y1;
    return bWorkedOut ? visibleRect : getPlayfieldRect();
}

void GameController::pruneVolumeLists()
{
    ObjectLinkNode::discardDeadLinks(enemyVolumeList);
    ObjectLinkNode::discardDeadLinks(playerVolumeList);
}

bool GameController::rollKeyCarrier(const std::function<int()>& rand15)
{
    static constexpr float BLOCK_SPREAD[3] = {60.0f, 30.0f, 15.0f};
    // Keys never drop once any cheat key has been pressed, nor while the block set by the last
    // success is still running.
    if (cheatCount.get() != 0 || keyBlockTime > totalTime)
        return false;
    // Taken before the roll, so the first success only starts a block and returns false.
    bool bFirst = keyBlockTime == 0.0;
    // About one draw in a hundred passes; a failed draw leaves keyBlockTime untouched.
    if (rand15() % 100 != 0)
        return false;
    // u = (rand15() & 0xFFFF) / 32768, so a 15-bit draw gives a value in [0, 1). For example, at
    // difficulty 1 with u 0.5 the block lasts 30 + 0.5*30 = 45 seconds; higher difficulties get
    // shorter spreads.
    float u = static_cast<float>(rand15() & 0xFFFF) / 32768.0f;
    keyBlockTime = totalTime + 30.0 + u * BLOCK_SPREAD[std::clamp(difficulty, 0, 2)];
    return !bFirst;
}

// The margin grows with the zoom ratio. At ratio 1 the edge sits 2*BOTTOM_EDGE_MARGIN above the
// visible bottom.
float GameController::getBottomEdge() const { return visibleRect.y1 + BOTTOM_EDGE_MARGIN * (getZoomRatio() + 1.0f); }

bool GameController::hintsEnabled() const
{
    NetRole* role = theRole();
    // Hints need a game on this single machine as well as the player's setting; they are false
    // without global settings.
    return role && role->gameType == NetRole::GAME_LOCAL && global && global->settings.bShowHints;
}

bool GameController::isProgressIndicatorShown() const
{
    // Shown only during a wave that has spawned hit points, and only for boss waves or once
    // UNLOCKABLEPROGRESSINDICATOR is unlocked.
    return state == STATE_WAVE && waveStats.hitPointsSpawned.get() > 0 &&
           ((currentWave && currentWave->bBoss) || unlocks[UNLOCKABLEPROGRESSINDICATOR]);
}

void GameController::showHint(int textId, const std::string& text, double seconds)
{
    if (hintsEnabled())
        rpc_local_setMessage(9, textId, text, static_cast<float>(seconds));
}

void GameController::showPlayerSpeech(int textId, const std::string& text, double seconds)
{
    NetRole* role = theRole();
    MyRootObject* root = MyRootObject::current();
    // Speech is only for a local game with exactly one player; the line goes to that player's ship
    // as a client call.
    if (!role || role->gameType != NetRole::GAME_LOCAL || !root || root->countPlayers() != 1)
        return;
    PlayerInfo* player = root->findVadePlayerInfo();
    if (auto* ship = player ? static_cast<PlayerObject*>(player->ship.get()) : nullptr)
        ship->rpc_client_say(textId, text, seconds);
}

MessageArea* GameController::findMessenger(int line) const
{
    auto* hud = dynamic_cast<ContextHud*>(hudContext.get());
    if (!hud)
        return nullptr;
    MessageArea* lines[MESSAGE_LINES] = {hud->messenger1.get(), hud->messenger2.get(), hud->messenger3.get(),
                                         hud->messenger9.get()};
    int index = messengerIndex(line);
    return index < 0 ? nullptr : lines[index];
}

TypedPointer<QelBase>& GameController::layer(int index)
{
    // Index order here is the order in which local_setup adds the layers under the world context.
    // The index must lie in 0..LAYERS-1.
    TypedPointer<QelBase>* layers[LAYERS] = {&backEffectLayer, &pickupLayer,     &enemyBulletLayer, &trackLayer,
                                             &enemyLayer,      &playerBulletLayer, &playerEffectLayer, &wingmanLayer,
                                             &satelliteLayer,  &shipLayer,       &frontEffectLayer};
    return *layers[index];
}

std::vector<ObjectPointer*> GameController::heldParts()
{
    // Every part the destructor lets go of: the three contexts, the holding node and each layer.
    std::vector<ObjectPointer*> parts = {&starfieldContext, &worldContext, &hudContext, &holdingNode};
    for (int i = 0; i < LAYERS; ++i)
        parts.push_back(&layer(i));
    return parts;
}

void GameController::local_setup()
{
    // Without a profile, difficulty is 0 and nothing is unlocked; a profile's difficulty is
    // clamped to 0..2.
    ProfileData* profile = global ? &global->profileManager.current() : nullptr;
    difficulty = profile ? std::clamp(profile->difficulty, 0, 2) : 0;
    for (int i = 0; i < UNLOCKABLES; ++i)
        unlocks[i] = profile && profile->unlockEnabled[i] != 0;
    NetRole* role = theRole();
    // Needs a role. The wingman is only offered in a game on this single machine with the setting
    // on.
    bWingmanEnabled = role->gameType == NetRole::GAME_LOCAL && global && global->settings.bAllowWingman;
    rpc_local_setWave(0);

    // The contexts come first, because the layers below go under worldContext.
    starfieldContext = static_cast<ContextStarfield*>(addReplicatedChild(this, new ContextStarfield));
    worldContext = static_cast<ContextBlender*>(addReplicatedChild(this, new ContextBlender));
    auto* hud = static_cast<ContextHud*>(addReplicatedChild(this, new ContextHud));
    hudContext = hud;
    takeHudParts();

    // The holding node is registered but never added to the tree; holdingNode, holdingLink and
    // treelimits keep it alive.
    auto* node = new QelBase;
    role->registerObject(node, 0);
    holdingNode = node;
    holdingLink.set(node);
    treelimits::keep(this, node);
    for (int i = 0; i < LAYERS; ++i)
        layer(i) = addReplicatedChild(worldContext, new QelBase);
    // Entered last, once every part exists.
    rpc_local_gotoState(STATE_START, 0.0);
}

// The HUD's bonus column and side, also on a machine that received the
// controller and its HUD as copies.
void GameController::takeHudParts()
{
    auto* hud = dynamic_cast<ContextHud*>(hudContext.get());
    // Without a HUD the previous bonus labels and side are left as they were.
    if (!hud)
        return;
    bonusLabels = &hud->bonusLabels;
    hudSide = hud->side;
}

void GameController::local_setWave(int newWave)
{
    // Clamped to 0..NUMPLANETS*WAVES_PER_PLANET. The top value gives planet NUMPLANETS with wave
    // in planet 0, which netCopy accepts and netPostReplicate skips for the starfield style.
    wave = std::clamp(newWave, 0, NUMPLANETS * PlanetData::WAVES_PER_PLANET);
    planet = wave / PlanetData::WAVES_PER_PLANET;
    waveInPlanet = wave % PlanetData::WAVES_PER_PLANET;
}

void GameController::moveCamerasToZoom(double seconds)
{
    float w = static_cast<float>(screenWidth());
    // The starfield eye moves half as far as the world's. For example, at w 1280 and zoom 3 the
    // starfield goes to -1280 and the world to -1920; at zoom 1 both are at -640.
    const std::pair<Context*, float> eyes[] = {{starfieldContext, -w * ((zoom - 1.0f) * 0.5f + 1.0f) * 0.5f},
                                               {worldContext, -w * zoom * 0.5f}};
    for (auto [context, eyeZ] : eyes) {
        if (!context || !context->pCamera)
            continue;
        auto* camera = static_cast<MovingCamera*>(context->pCamera);
        // A zero or negative duration jumps at once; otherwise a SlideCamera child moves the
        // camera over the given seconds.
        if (seconds <= 0.0) {
            camera->jumpTo(0.0f, 0.0f, eyeZ);
            continue;
        }
        auto* move = new SlideCamera(0.0f, 0.0f, eyeZ);
        move->duration = seconds;
        camera->addChild(move);
    }
}

void GameController::local_setZoom(float newZoom, float rate)
{
    // A refused call changes nothing.
    if (!isSaneZoom(newZoom) || !isSaneViewRate(rate)) {
        qelLog("GameController::local_setZoom", "Zoom %g at rate %g refused.", newZoom, rate);
        return;
    }
    zoom = newZoom;
    // The rate is the share done per second, so rate 0.5 slides over 2 seconds.
    moveCamerasToZoom(1.0 / rate);
}

void GameController::local_setScrollAngle(float angle, float rate)
{
    if (!std::isfinite(angle) || !isSaneViewRate(rate)) {
        qelLog("GameController::local_setScrollAngle", "Scroll angle %g at rate %g refused.", angle, rate);
        return;
    }
    // The angle turns at the given rate toward its target, and the starfield is told the new
    // direction straight away.
    scrollAngle.speed = rate;
    scrollAngle.setTarget(angle, 0.0f);
    if (starfieldContext)
        starfieldContext->rpc_local_setDirection(angle);
}

void GameController::local_setMusic(int newMusic)
{
    // Checked before storing, so music always stays a valid index for musicEnum2SoundStream.
    if (newMusic < 0 || newMusic >= PlanetData::MUSIC_NUMBERS) {
        qelLog("GameController::local_setMusic", "Unknown music %d ignored.", newMusic);
        return;
    }
    music = newMusic;
    NetRole* role = theRole();
    // The number is kept on every machine, but it plays only on a client that is not silent, has
    // in-game music on and has audio.
    if (!isClientRole() || role->bSilent || !global || !global->settings.bInGameMusic || !qel->pQelAudio)
        return;
    qel->pQelAudio->playMusic(planetData.musicEnum2SoundStream(music));
}

void GameController::local_stopMusic(float seconds)
{
    // music is reset to 0 on every machine; only a client actually fades.
    if (isClientRole() && qel->pQelAudio)
        qel->pQelAudio->fadeMusic(0.0f, seconds);
    music = 0;
}

void GameController::client_shakeCamera(float strength, float seconds)
{
    // Both limits are checked before any camera is touched; NaN fails isWithin.
    if (!isWithin(strength, 0.0f, MAX_SHAKE_STRENGTH) || !isWithin(seconds, 0.0f, MAX_SHAKE_SECONDS)) {
        qelLog("GameController::client_shakeCamera", "Shake of %g for %g seconds refused.", strength, seconds);
        return;
    }
    for (Context* context : {static_cast<Context*>(starfieldContext), static_cast<Context*>(worldContext)})
        if (context && context->pCamera)
            static_cast<MovingCamera*>(context->pCamera)->shake(strength, seconds);
}

// A client runs only what the server sent: a line or text it does not know
// drops the message.
void GameController::local_setMessage(int line, int textId, const std::string& text, float seconds)
{
    // The line must be 1, 2, 3 or 9, and textId must be within 0..NUMTEXTS-1; textId 0 means the
    // text travels in the call itself.
    if (messengerIndex(line) < 0 || textId < 0 || textId >= Language::NUMTEXTS) {
        qelLog("GameController::local_setMessage", "Message for line %d, text %d ignored.", line, textId);
        return;
    }
    MessageArea* area = findMessenger(line);
    if (!area)
        return;
    // Only the text table is the program's own; a text the server wrote may
    // carry player names or anything a peer typed.
    if (textId >= 1)
        area->addMessage(qel->pLanguage->text(textId), seconds);
    else
        area->addMessage(ColourMarkup::prepare(text, TextOrigin::OUTSIDE), seconds);
}

void GameController::client_setMessageForPlayer(uint32_t playerId, int line, int textId, const std::string& text,
                                                float seconds)
{
    MyRootObject* root = MyRootObject::current();
    // Sent to every client; each one finds its own player through the role's hostUID and shows the
    // message only if that player's id matches.
    PlayerInfo* local = root && isClientRole() ? root->findPlayerInfo(theRole()->hostUID) : nullptr;
    if (local && static_cast<uint32_t>(local->playerID) == playerId)
        local_setMessage(line, textId, text, seconds);
}

void GameController::local_parkObject(GameObject* object)
{
    if (!object || !holdingNode)
        return;
    // A parked object sits outside the tree and cannot be hurt. The next server tick moves it to
    // the enemy layer, and until then checkWaveComplete holds the wave open.
    holdingNode->rpc_local_addChild(object);
    object->rpc_local_setInvulnerable(true);
}

// Neighbouring volumes of one owner take one hit between them.
void GameController::local_damageAllEnemies(GameObject* attacker, int amount, int damageKinds, float x, float y,
                                            float z)
{
    NetRole* role = theRole();
    if (!role || !role->isServer())
        return;
    // The hits go out to every machine, as a bullet's do: a client that missed
    // them would keep hit points, stages and prizes the server no longer has.
    ServerScope server;
    GameObject* lastOwner = nullptr;
    for (BasicLink* node = enemyVolumeList.firstChild; node; node = node->nextSibling) {
        QelBase* target = static_cast<ObjectLinkNode*>(node)->get();
        if (!target || !target->getClass()->isKindOf(&CollisionVolume::classRecord))
            continue;
        auto* volume = static_cast<CollisionVolume*>(target);
        GameObject* owner = volume->getOwner();
        if (!volume->bEnabled || !volume->bInsidePlayfield || !owner || !owner->canBeHit())
            continue;
        // Only consecutive volumes are compared. A run A, A, B hits A once and B once, but A, B, A
        // hits A twice.
        if (owner != lastOwner)
            volume->rpc_local_damage(attacker, amount, damageKinds, x, y, z);
        lastOwner = owner;
    }
}

void GameController::updateRectangles()
{
    // At ratio 1 and 1280x720 the visible rect is {-640, 360, 640, -360}. The ship area is inset
    // from it, the grown area is pushed out by SHIP_AREA_GROWTH on each side, and the outer rect
    // is the visible one scaled by OUTER_SCALE.
    float w = static_cast<float>(qel->pQelGraphics->logicalWidth / 2);
    float h = static_cast<float>(qel->pQelGraphics->logicalHeight / 2);
    float r = getZoomRatio();
    visibleRect = {-w * r, h * r, w * r, -h * r};
    shipArea = {visibleRect.x0 + SHIP_AREA_SIDE * r, visibleRect.y0 - SHIP_AREA_TOP * (1.0f + r),
                visibleRect.x1 - SHIP_AREA_SIDE * r, visibleRect.y1 + SHIP_AREA_BOTTOM * (1.0f + r)};
    shipAreaGrown = {shipArea.x0 - SHIP_AREA_GROWTH, shipArea.y0 + SHIP_AREA_GROWTH,
                     shipArea.x1 + SHIP_AREA_GROWTH, shipArea.y1 - SHIP_AREA_GROWTH};
    outerRect = {visibleRect.x0 * OUTER_SCALE, visibleRect.y0 * OUTER_SCALE, visibleRect.x1 * OUTER_SCALE,
                 visibleRect.y1 * OUTER_SCALE};
}

void GameController::tickContents(double time, double dt)
{
    // A wave that its role has already let go is no longer ours to tick.
    if (currentWave && waveLink.get() != currentWave)
        currentWave = nullptr;
    // Done before the wave ticks, so the wave and the children work with this frame's rectangles.
    updateRectangles();
    // essentialCount is read and then zeroed here, so this uses the previous frame's tally. With
    // zero and dt 0.016 the time grows by 0.016; any count resets it to 0.
    timeWithoutEssential = essentialCount == 0 ? timeWithoutEssential + dt : 0.0;
    essentialCount = 0;
    nonEssentialCount = 0;
    if (currentWave && state == STATE_WAVE)
        currentWave->tick(time, dt);
    tickDebugView();
    NetRole* role = theRole();
    if (role && role->isServer()) {
        // Server-only steps. Parked objects are released before the wave's end is checked, so an
        // object parked last frame is back in the world first.
        releaseParkedObjects();
        tickCheatKeys();
        checkAllPlayersOut();
        waveStats.flightTime += dt;
    }
    scrollAngle.tick(time, dt);
    Context::tickContents(time, dt);
    // Dead links are dropped after the children tick, so this frame's deaths leave the lists
    // before the next walk over them.
    pruneVolumeLists();
    if (role && role->isServer())
        checkWaveComplete();
}

// The wave ends in the first server frame in which no enemy counted itself
// and nothing waits in the holding node.
void GameController::checkWaveComplete()
{
    // Only while staying in the wave: a pending move to another state skips the check.
    if (state != STATE_WAVE || stateGoto != STATE_WAVE)
        return;
    qelAssert(currentWave != nullptr, "currentWave!=NULL", "GameController::tickContents");
    if (currentWave->isComplete() && (!holdingNode || !holdingNode->firstChild))
        gotoState(STATE_WAVE_DONE, 0.0);
}

// The debug overview shows twice the play field while F1 is held.
void GameController::tickDebugView()
{
    if (!qel->pQelInput || qel->bDebugLocked || !worldContext || !worldContext->pCamera)
        return;
    QelInput& input = *qel->pQelInput;
    bool bDown = input.wasKeyPressed(DIK_F1);
    if (!bDown && !input.wasKeyReleased(DIK_F1))
        return;
    float w = static_cast<float>(screenWidth());
    // Pressing F1 slides the world camera instantly to twice its normal distance, and releasing it
    // slides the camera back. viewScale is set alongside so that getZoomRatio divides the camera's
    // new distance by it.
    auto* move = new SlideCamera(0.0f, 0.0f, bDown ? -zoom * w : -w * zoom * 0.5f);
    move->duration = 0.0;
    worldContext->pCamera->addChild(move);
    viewScale = bDown ? DEBUG_VIEW_SCALE : 1.0f;
}

// A parked object rejoins the world one frame after it was parked.
void GameController::releaseParkedObjects()
{
    // Needs the enemy layer, because every parked object goes there whatever its class.
    if (!holdingNode || !enemyLayer)
        return;
    // Collected first, because removing children while walking the sibling chain would break the
    // walk.
    std::vector<QelBase*> parked;
    for (BasicLink* child = holdingNode->firstChild; child; child = child->nextSibling)
        parked.push_back(static_cast<QelBase*>(child));
    for (QelBase* object : parked) {
        holdingNode->rpc_local_removeChild(object);
        enemyLayer->rpc_local_addChild(object);
        // Invulnerability is cleared only for GameObjects, the kind local_parkObject made
        // invulnerable.
        if (object->getClass()->isKindOf(&GameObject::classRecord))
            static_cast<GameObject*>(object)->rpc_local_setInvulnerable(false);
    }
}

namespace {

// The weapons a cheat gift may hold.
constexpr int CHEAT_GIFT_WEAPONS = 10;

// A random point along the top of the play field, within nine tenths of its
// half width.
Vector3 cheatDropPoint(const FloatRect& field)
{
    // For a field from -640 to 640 with u 0.25, the span is -576 to 576 and x is -288; y is 50
    // above the top.
    float u = LootTable::drawFraction(Enemy::rand15);
    float left = 0.9f * field.x0, right = 0.9f * field.x1;
    return {left + (right - left) * u, field.y0 + 50.0f, 0.0f};
}

QelBase* makeCheatGift(Vector3 at)
{
    auto* gift = new CollectibleGift;
    theRole()->registerObject(gift, 0);
    // The weapon is drawn from 0..CHEAT_GIFT_WEAPONS-1. The gift then runs postReplicate and
    // onLoaded before it is returned.
    gift->rpc_local_construct(Enemy::rand15() % CHEAT_GIFT_WEAPONS, at);
    gift->rpc_netPostReplicate();
    gift->rpc_local_onLoaded();
    return gift;
}

}

// Cheats need the settings' switch and a game on this machine or its network.
void GameController::tickCheatKeys()
{
    NetRole* role = theRole();
    // Needs a role. Every key below also raises cheatCount, which stops rollKeyCarrier and travels
    // in netCopy and savegames.
    if (!global || !global->settings.cheatFlag || role->gameType > NetRole::GAME_LAN || !qel->pQelInput)
        return;
    QelInput& input = *qel->pQelInput;
    MyRootObject* root = MyRootObject::current();
    int records = root && root->playerInfoList ? root->playerInfoList->countChildren() : 0;
    // Applies a change to every PlayerInfo record; with no records, or no list, it does nothing.
    auto forEachPlayer = [&](auto change) {
        for (BasicLink* node = records ? root->playerInfoList->firstChild : nullptr; node; node = node->nextSibling)
            if (auto* player = dynamic_cast<PlayerInfo*>(node))
                change(*player);
    };
    if (input.wasKeyPressed(DIK_F5)) {
        cheatCount.add(1);
        forEachPlayer([](PlayerInfo& player) { player.rpc_local_setLives(player.lives.get() + 1); });
    }
    if (input.wasKeyPressed(DIK_F6)) {
        cheatCount.add(1);
        forEachPlayer([](PlayerInfo& player) { player.rpc_local_setMissiles(player.missiles.get() + 1); });
    }
    if (input.wasKeyPressed(DIK_F7) && pickupLayer) {
        cheatCount.add(1);
        FloatRect field = getPlayfieldRect();
        pickupLayer->rpc_local_addChild(LootPickups::makeReservedPowerup(cheatDropPoint(field), nullptr));
        // With debug locked, F7 drops only the powerup, not the weapon boost and the gift.
        if (!qel->bDebugLocked) {
            forEachPlayer([](PlayerInfo& player) {
                auto* ship = static_cast<PlayerObject*>(player.ship.get());
                if (ship && ship->weapon)
                    ship->rpc_local_setWeapon(ship->weapon->weaponType, ship->weapon->powerLevel + 1);
            });
            pickupLayer->rpc_local_addChild(makeCheatGift(cheatDropPoint(field)));
        }
    }
    if (input.wasKeyPressed(DIK_F8)) {
        cheatCount.add(1);
        // F8 counts as a cheat even outside a wave, where it changes no state.
        if (state == STATE_WAVE)
            gotoState(STATE_WAVE_DONE, 0.0);
    }
}

void GameController::checkAllPlayersOut()
{
    // Only in the wave states and after a planet is done; it needs at least one player record.
    if (state != STATE_WAVE && state != STATE_WAVE_DONE && state != STATE_PLANET_DONE)
        return;
    MyRootObject* root = MyRootObject::current();
    if (!root || root->countPlayers() < 1 || !root->playerInfoList)
        return;
    for (BasicLink* node = root->playerInfoList->firstChild; node; node = node->nextSibling)
        if (auto* player = dynamic_cast<PlayerInfo*>(node); player && !node->bRemoved && !player->bOut)
            return;
    gotoState(STATE_GAME_OVER, 0.0);
}

void GameController::renderContents()
{
    NetRole* role = theRole();
    // A silent local two-player role draws only the HUD and never the debug overlay.
    if (role && role->gameType == NetRole::GAME_LOCAL_TWO_PLAYERS && role->bSilent) {
        if (hudContext)
            hudContext->render();
        return;
    }
    Context::renderContents();
    if (qel->debugLevel & DEBUG_STATISTICS)
        renderDebugOverlay();
}

// The volumes, on the server the three statistics records side by side, and
// the outlines of the play field's rectangles.
void GameController::renderDebugOverlay()
{
    GraphicsDevice* device = qel->platform.graphicsDevice.get();
    // Saves the view transform, lets the world camera set its own, draws, then restores the saved
    // view so that later drawing is unaffected.
    auto withWorldCamera = [&](auto draw) {
        if (!device || !worldContext || !worldContext->pCamera)
            return;
        Matrix savedView = device->getTransform(TransformType::VIEW);
        worldContext->pCamera->render();
        draw();
        device->setTransform(TransformType::VIEW, savedView);
    };
    withWorldCamera([&] {
        for (QelBase* list : {&enemyVolumeList, &playerVolumeList})
            for (BasicLink* node = list->firstChild; node; node = node->nextSibling)
                if (QelBase* target = static_cast<ObjectLinkNode*>(node)->get();
                    target && target->getClass()->isKindOf(&CollisionVolume::classRecord))
                    static_cast<CollisionVolume*>(target)->drawDebug();
    });
    NetRole* role = theRole();
    FontQuad* font = global ? global->fontTiny : nullptr;
    if (role && role->isServer() && font) {
        // Three flight times, 20 apart from y 0, then one row per counter every 10 from y -100.
        // The wave's value is labelled at x 0, with the planet's at -50 and the game's at -100.
        const Statistics* records[] = {&waveStats, &planetStats, &gameStats};
        const char* times[] = {"wave time: %.3lf", "planet time: %.3lf", "game time: %.3lf"};
        for (int i = 0; i < 3; ++i)
            font->print(0.0f, -20.0f * i, 0.0f, DEBUG_TEXT, formatString(times[i], records[i]->flightTime), 0);
        const struct {
            const char* label;
            // A member pointer, so one row reads the same counter from each of the three records.
            MaskedInt Statistics::*counter;
        } rows[] = {
            {"score: %d", &Statistics::score},
            {"shotsFired: %d", &Statistics::shotsFired},
            {"shotsImpacted: %d", &Statistics::shotsImpacted},
            {"missilesUsed: %d", &Statistics::missilesUsed},
            {"livesLost: %d", &Statistics::livesLost},
            {"powerupsSpawned: %d", &Statistics::powerupsSpawned},
            {"powerupsCollected: %d", &Statistics::powerupsCollected},
            {"foodSpawned: %d", &Statistics::foodSpawned},
            {"foodCollected: %d", &Statistics::foodCollected},
            {"coinsSpawned: %d", &Statistics::coinsSpawned},
            {"coinsCollected: %d", &Statistics::coinsCollected},
            {"keysAvailable: %d", &Statistics::keysAvailable},
            {"keysSpawned: %d", &Statistics::keysSpawned},
            {"keysCollected: %d", &Statistics::keysCollected},
            {"enemiesSpawned: %d", &Statistics::enemiesSpawned},
            {"enemiesKilled: %d", &Statistics::enemiesKilled},
            {"largestMultikill: %d", &Statistics::largestMultikill},
            {"wavesFlown: %d", &Statistics::wavesFlown},
            {"satelliteShotsFired: %d", &Statistics::satelliteShotsFired},
        };
        float y = -100.0f;
        for (const auto& row : rows) {
            font->print(0.0f, y, 0.0f, DEBUG_TEXT, formatString(row.label, (waveStats.*row.counter).get()), 0);
            font->print(-50.0f, y, 0.0f, DEBUG_TEXT, formatString("%d", (planetStats.*row.counter).get()), 0);
            font->print(-100.0f, y, 0.0f, DEBUG_TEXT, formatString("%d", (gameStats.*row.counter).get()), 0);
            y -= 10.0f;
        }
    }
    withWorldCamera([&] {
        getPlayfieldRect().drawOutline(0xff00ff00u);
        visibleRect.drawOutline(0xffff00ffu);
        shipArea.drawOutline(0x80ff00ffu);
        shipAreaGrown.drawOutline(0x40ff00ffu);
        outerRect.drawOutline(0x80ff00ffu);
    });
}

namespace {

// A copy names the node for a place the controller keeps outside the tree
// (the holding node, a plain node, or the wave): the one kept there, none, or
// a free node that it may keep, which takes the place of the one before.
bool keepCopied(GameController& gc, QelBase* before, QelBase* named, bool bPlainNode)
{
    // An unchanged or null name is always accepted and leaves the keeper as it was.
    if (named == before || !named)
        return true;
    // For the holding node, the class must be exactly QelBase, not merely a kind of it.
    if (bPlainNode && named->getClass() != &QelBase::classRecord)
        return false;
    if (!treelimits::canKeep(&gc, named))
        return false;
    // The previous node is let go only if this controller kept it.
    if (before && treelimits::keeperOf(before) == &gc)
        treelimits::letGo(before);
    treelimits::keep(&gc, named);
    return true;
}

}

// The children, the state and its age; the contexts, holding node, layers,
// gunship and wave as object ids; zoom as 4 raw bytes and the scroll angle's
// own state; the unlockables, wingman and resumed flags as bits; wave, planet,
// wave in planet and difficulty as compact ints; the two progress values as 4
// raw bytes; music and cheat count as compact ints; the wave's hit points
// spawned and damage dealt as compact ints.
void GameController::netCopy(Packet* packet)
{
    // Reading follows the same sequence as writing, so any change here must be made on both ends
    // at once.
    Context::netCopy(packet);
    serializeState(packet);
    copyPart(packet, starfieldContext);
    copyPart(packet, worldContext);
    copyPart(packet, hudContext);
    copyPart(packet, holdingNode);
    // The layers travel in this list's order, not in layer()'s.
    for (TypedPointer<QelBase>* member : {&enemyBulletLayer, &pickupLayer, &backEffectLayer, &trackLayer, &enemyLayer,
                                          &playerBulletLayer, &playerEffectLayer, &wingmanLayer, &satelliteLayer,
                                          &shipLayer, &frontEffectLayer})
        copyPart(packet, *member);
    copyPart(packet, gunship);
    copyPart(packet, currentWave);
    // Kept so that a refused zoom can be restored.
    float copiedFrom = zoom;
    doRawFloat(*packet, zoom);
    scrollAngle.serialize(packet);
    for (bool& unlock : unlocks)
        packet->doBool(unlock);
    packet->doBool(bWingmanEnabled);
    packet->doBool(bResumed);
    for (int32_t* value : {&wave, &planet, &waveInPlanet, &difficulty})
        packet->doInt(*value);
    doRawFloat(*packet, waveProgress);
    doRawFloat(*packet, planetProgress);
    packet->doInt(music);
    // Round-tripped through a plain int; the masked counter is set only after a read.
    int cheats = cheatCount.get();
    packet->doInt(cheats);
    // Read or written through a plain int and then stored back, which on writing sets the same
    // value again.
    for (MaskedInt* counter : {&waveStats.hitPointsSpawned, &waveStats.damageDealt}) {
        int value = counter->get();
        packet->doInt(value);
        counter->set(value);
    }
    if (packet->bWriting)
        return;
    cheatCount.set(cheats);
    // On a refused node, both pointers go back to what the links still keep.
    if (!keepCopied(*this, holdingLink.get(), holdingNode, true) ||
        !keepCopied(*this, waveLink.get(), currentWave, false)) {
        holdingNode = holdingLink.get();
        currentWave = static_cast<Wave*>(waveLink.get());
        packet->fail("node that is not the controller's own");
        return;
    }
    // From here on, the links keep what the copy named.
    holdingLink.set(holdingNode);
    waveLink.set(currentWave);
    if (!isSaneZoom(zoom)) {
        zoom = copiedFrom;
        packet->fail("zoom out of range");
        return;
    }
    // planet may equal NUMPLANETS, matching local_setWave's clamp, but waveInPlanet must stay
    // below WAVES_PER_PLANET.
    bool bValid = wave >= 0 && wave <= NUMPLANETS * PlanetData::WAVES_PER_PLANET && planet >= 0 &&
                  planet <= NUMPLANETS && waveInPlanet >= 0 && waveInPlanet < PlanetData::WAVES_PER_PLANET &&
                  difficulty >= 0 && difficulty <= 2 && music >= 0 && music < PlanetData::MUSIC_NUMBERS;
    if (!bValid)
        packet->fail("game controller values out of range");
}

// wave, planet, wave in planet, difficulty: compact ints; wave and planet
// progress: 4 raw bytes each; cheat count: compact int; kind 0 only: the
// planet's and the game's statistics, 264 raw bytes each.
void GameController::serializeSavegame(int kind, SavePacket* packet)
{
    // Reading and writing follow this same sequence. Statistics go as raw bytes, so the record's
    // size must stay what existing files hold.
    for (int32_t* value : {&wave, &planet, &waveInPlanet, &difficulty})
        packet->doInt(*value);
    doRawFloat(*packet, waveProgress);
    doRawFloat(*packet, planetProgress);
    int cheats = cheatCount.get();
    packet->doInt(cheats);
    if (kind == 0) {
        packet->doBytes(&planetStats, sizeof planetStats);
        packet->doBytes(&gameStats, sizeof gameStats);
    }
    if (packet->bWriting)
        return;
    cheatCount.set(cheats);
    // Stricter than netCopy: wave must be below WAVES, and planet and waveInPlanet must be exactly
    // what local_setWave would derive from it.
    bool bPosition = wave >= 0 && wave < WAVES && planet == wave / PlanetData::WAVES_PER_PLANET &&
                     waveInPlanet == wave % PlanetData::WAVES_PER_PLANET;
    // Checks run in order, so a file bad in several ways reports only the first problem.
    if (!bPosition || difficulty < 0 || difficulty > 2)
        packet->fail("saved campaign position out of range");
    else if (!isProgress(waveProgress) || !isProgress(planetProgress) || cheats < 0)
        packet->fail("saved progress values out of range");
    else if (kind == 0 && (!isPlausible(planetStats) || !isPlausible(gameStats)))
        packet->fail("saved statistics out of range");
}

void GameController::netPostReplicate()
{
    // Also runs on a machine that received a copy, so the HUD parts and camera positions come from
    // the copied values.
    takeHudParts();
    moveCamerasToZoom(0.0);
    if (!isClientRole())
        return;
    // Only a client restarts the music and the starfield style. local_setMusic rechecks the copied
    // number, and a planet equal to NUMPLANETS gets no style.
    local_setMusic(music);
    if (starfieldContext && planet < NUMPLANETS)
        starfieldContext->setStyle(planetData.getStarfieldStyle(planet));
}

// Each wrapper sends its call through the matching struct; the handler does the work.
void GameController::rpc_local_setup() { RpcGameControllerSetup::send(this); }
void GameController::rpc_local_onStateChange() { RpcGameControllerOnStateChange::send(this); }
void GameController::rpc_local_createGunship() { RpcGameControllerCreateGunship::send(this); }
void GameController::rpc_local_removeGunship() { RpcGameControllerRemoveGunship::send(this); }
void GameController::rpc_local_setWave(int newWave) { RpcGameControllerSetWave::send(this, newWave); }

void GameController::rpc_local_setZoom(float newZoom, float rate)
{
    // The zoom goes as its raw bits; setZoomInPlace rebuilds it on arrival.
    RpcGameControllerSetZoom::send(this, bitsOf(newZoom), rate);
}

void GameController::rpc_local_setScrollAngle(float angle, float rate)
{
    RpcGameControllerSetScrollAngle::send(this, bitsOf(angle), rate);
}

void GameController::rpc_local_setMusic(int newMusic) { RpcGameControllerSetMusic::send(this, newMusic); }
void GameController::rpc_local_stopMusic(float seconds) { RpcGameControllerStopMusic::send(this, seconds); }

void GameController::rpc_client_shakeCamera(float strength, float seconds)
{
    RpcGameControllerShakeCamera::send(this, strength, seconds);
}

void GameController::rpc_local_setMessage(int line, int textId, const std::string& text, float seconds)
{
    // A bad line is fatal on the sending side; receivers would only drop the message.
    if (messengerIndex(line) < 0)
        fatalError("GameController::rpc_local_setMessage", "Unknown messenger.");
    RpcGameControllerSetMessage::send(this, line, textId, text, seconds);
}

void GameController::rpc_client_setMessageForPlayer(uint32_t playerId, int line, int textId, const std::string& text,
                                                    float seconds)
{
    if (messengerIndex(line) < 0)
        fatalError("GameController::rpc_client_setMessageForPlayer", "Unknown messenger.");
    RpcGameControllerSetMessageForPlayer::send(this, playerId, line, textId, text, seconds);
}

void GameController::rpc_local_parkObject(GameObject* object) { RpcGameControllerParkObject::send(this, object); }

void GameController::rpc_local_damageAllEnemies(GameObject* attacker, int amount, int damageKinds, float x, float y,
                                                float z)
{
    // x, y and z are packed into one Vector3 for the call.
    RpcGameControllerDamageAllEnemies::send(this, attacker, amount, damageKinds, Vector3{x, y, z});
}
