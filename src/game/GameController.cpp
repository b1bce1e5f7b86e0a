#include "game/GameController.h"
#include "effects/ContextHud.h"
#include "app/Global.h"
#include "effects/ContextStarfield.h"
#include "effects/MessageArea.h"
#include "engine/ContextBlender.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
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
#include "player/PlayerObject.h"
#include "render/Camera.h"
#include "render/MovingCamera.h"
#include "render/QelAudio.h"
#include "render/QelGraphics.h"
#include "text/Language.h"
#include <algorithm>
#include <cstring>
#include <vector>

const RuntimeClassRecord GameController::classRecord =
    registeredClassById<GameController, Context, gameclassid::GAMECONTROLLER>();

using namespace gameclassid;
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
struct RpcGameControllerDamageAllEnemies
    : RemoteCall<GAMECONTROLLER_DAMAGEALLENEMIES, &GameController::local_damageAllEnemies, RPC::RPC_LOCAL> {};

namespace {

// The zoom travels as 4 raw bytes, the rate as a 16-bit float.
void setZoomInPlace(GameController& target, uint32_t zoomBits, float rate)
{
    float newZoom;
    std::memcpy(&newZoom, &zoomBits, sizeof newZoom);
    target.local_setZoom(newZoom, rate);
}

void setScrollAngleInPlace(GameController& target, uint32_t angleBits, float rate)
{
    float angle;
    std::memcpy(&angle, &angleBits, sizeof angle);
    target.local_setScrollAngle(angle, rate);
}

void doRawFloat(Packet& packet, float& value) { packet.doBytes(&value, sizeof value); }

uint32_t bitsOf(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The HUD's message lines by number, in the order of its areas.
constexpr int MESSAGE_LINE_NUMBERS[GameController::MESSAGE_LINES] = {1, 2, 3, 9};

int messengerIndex(int line)
{
    const int* end = MESSAGE_LINE_NUMBERS + GameController::MESSAGE_LINES;
    const int* found = std::find(MESSAGE_LINE_NUMBERS, end, line);
    return found == end ? -1 : static_cast<int>(found - MESSAGE_LINE_NUMBERS);
}

int screenWidth() { return qel->pQelGraphics->logicalWidth; }

// A plain container registered with the role and added as a replicated child.
QelBase* addReplicatedChild(QelBase* parent, QelBase* child)
{
    theRole()->registerObject(child, 0);
    parent->rpc_local_addChild(child);
    return child;
}

}

struct RpcGameControllerSetZoom : RemoteCall<GAMECONTROLLER_SETZOOM, &setZoomInPlace, RPC::RPC_LOCAL> {};
struct RpcGameControllerSetScrollAngle
    : RemoteCall<GAMECONTROLLER_SETSCROLLANGLE, &setScrollAngleInPlace, RPC::RPC_LOCAL> {};

const RuntimeClassRecord* GameController::getClass() const { return &classRecord; }

GameController::GameController() : scrollAngle(5, 1.0f, true, true)
{
    cheatCount.set(0);
    scrollAngle.setValue(ContextStarfield::HALF_PI);
}

GameController::~GameController()
{
    if (QelBase* node = holdingLink.get()) {
        holdingLink.set(nullptr);
        node->destroy();
    }
    if (QelBase* waveObject = waveLink.get()) {
        waveLink.set(nullptr);
        waveObject->destroy();
    }
    if (qel && qel->pQelAudio)
        qel->pQelAudio->stopAll();
}

GameController* GameController::current()
{
    MyRootObject* root = MyRootObject::current();
    return root ? root->gameController : nullptr;
}

FloatRect GameController::getPlayfieldRect() const
{
    float w = static_cast<float>(qel->pQelGraphics->logicalWidth / 2);
    float h = static_cast<float>(qel->pQelGraphics->logicalHeight / 2);
    return {-w * zoom, h * zoom, w * zoom, -h * zoom};
}

float GameController::getZoomRatio() const
{
    if (!worldContext || !worldContext->pCamera)
        return 1.0f / viewScale;
    float halfWidth = static_cast<float>(qel->pQelGraphics->logicalWidth / 2);
    return worldContext->pCamera->position.z / -halfWidth / viewScale;
}

FloatRect GameController::getVisibleRect() const
{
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
    if (cheatCount.get() != 0 || keyBlockTime > totalTime)
        return false;
    bool bFirst = keyBlockTime == 0.0;
    if (rand15() % 100 != 0)
        return false;
    float u = static_cast<float>(rand15() & 0xFFFF) / 32768.0f;
    keyBlockTime = totalTime + 30.0 + u * BLOCK_SPREAD[std::clamp(difficulty, 0, 2)];
    return !bFirst;
}

float GameController::getBottomEdge() const { return visibleRect.y1 + BOTTOM_EDGE_MARGIN * (getZoomRatio() + 1.0f); }

bool GameController::hintsEnabled() const
{
    NetRole* role = theRole();
    return role && role->gameType == NetRole::GAME_LOCAL && global && global->settings.bShowHints;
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
    if (!role || role->gameType != NetRole::GAME_LOCAL || !root || root->countPlayers() != 1)
        return;
    PlayerInfo* player = root->findVadePlayerInfo();
    if (auto* ship = player ? static_cast<PlayerObject*>(player->ship.get()) : nullptr)
        ship->rpc_client_say(textId, text, seconds);
}

MessageArea* GameController::findMessenger(int line) const
{
    int index = messengerIndex(line);
    return index < 0 ? nullptr : messengers[index];
}

QelBase** GameController::layer(int index)
{
    QelBase** layers[LAYERS] = {&backEffectLayer, &pickupLayer,     &enemyBulletLayer, &trackLayer,
                                &enemyLayer,      &playerBulletLayer, &playerEffectLayer, &wingmanLayer,
                                &satelliteLayer,  &shipLayer,       &frontEffectLayer};
    return layers[index];
}

void GameController::local_setup()
{
    ProfileData* profile = global ? &global->profileManager.current() : nullptr;
    difficulty = profile ? std::clamp(profile->difficulty, 0, 2) : 0;
    for (int i = 0; i < UNLOCKABLES; ++i)
        unlocks[i] = profile && profile->unlockEnabled[i] != 0;
    NetRole* role = theRole();
    bWingmanEnabled = role->gameType == NetRole::GAME_LOCAL && global && global->settings.bAllowWingman;
    rpc_local_setWave(0);

    starfieldContext = static_cast<ContextStarfield*>(addReplicatedChild(this, new ContextStarfield));
    worldContext = static_cast<ContextBlender*>(addReplicatedChild(this, new ContextBlender));
    auto* hud = static_cast<ContextHud*>(addReplicatedChild(this, new ContextHud));
    hudContext = hud;
    MessageArea* lines[MESSAGE_LINES] = {hud->messenger1.get(), hud->messenger2.get(), hud->messenger3.get(),
                                         hud->messenger9.get()};
    std::copy(std::begin(lines), std::end(lines), messengers);
    bonusLabels = &hud->bonusLabels;
    hudSide = hud->side;

    holdingNode = new QelBase;
    role->registerObject(holdingNode, 0);
    holdingLink.set(holdingNode);
    for (int i = 0; i < LAYERS; ++i)
        *layer(i) = addReplicatedChild(worldContext, new QelBase);
    rpc_local_gotoState(STATE_START, 0.0);
}

void GameController::local_setWave(int newWave)
{
    wave = std::clamp(newWave, 0, NUMPLANETS * PlanetData::WAVES_PER_PLANET);
    planet = wave / PlanetData::WAVES_PER_PLANET;
    waveInPlanet = wave % PlanetData::WAVES_PER_PLANET;
}

void GameController::moveCamerasToZoom(double seconds)
{
    float w = static_cast<float>(screenWidth());
    const std::pair<Context*, float> eyes[] = {{starfieldContext, -w * ((zoom - 1.0f) * 0.5f + 1.0f) * 0.5f},
                                               {worldContext, -w * zoom * 0.5f}};
    for (auto [context, eyeZ] : eyes) {
        if (!context || !context->pCamera)
            continue;
        auto* camera = static_cast<MovingCamera*>(context->pCamera);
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
    if (!(newZoom > 0.0f) || !(rate > 0.0f))
        return;
    zoom = newZoom;
    moveCamerasToZoom(1.0 / rate);
}

void GameController::local_setScrollAngle(float angle, float rate)
{
    if (rate > 0.0f)
        scrollAngle.speed = rate;
    scrollAngle.setTarget(angle, 0.0f);
    if (starfieldContext)
        starfieldContext->rpc_local_setDirection(angle);
}

void GameController::local_setMusic(int newMusic)
{
    if (newMusic < 0 || newMusic >= PlanetData::MUSIC_NUMBERS) {
        qelLog("GameController::local_setMusic", "Unknown music %d ignored.", newMusic);
        return;
    }
    music = newMusic;
    NetRole* role = theRole();
    if (!isClientRole() || role->bSilent || !global || !global->settings.bInGameMusic || !qel->pQelAudio)
        return;
    qel->pQelAudio->playMusic(planetData.musicEnum2SoundStream(music));
}

void GameController::local_stopMusic(float seconds)
{
    if (isClientRole() && qel->pQelAudio)
        qel->pQelAudio->fadeMusic(0.0f, seconds);
    music = 0;
}

void GameController::client_shakeCamera(float strength, float seconds)
{
    for (Context* context : {static_cast<Context*>(starfieldContext), static_cast<Context*>(worldContext)})
        if (context && context->pCamera)
            static_cast<MovingCamera*>(context->pCamera)->shake(strength, seconds);
}

// A client runs only what the server sent: a line or text it does not know
// drops the message.
void GameController::local_setMessage(int line, int textId, const std::string& text, float seconds)
{
    if (messengerIndex(line) < 0 || textId < 0 || textId >= Language::NUMTEXTS) {
        qelLog("GameController::local_setMessage", "Message for line %d, text %d ignored.", line, textId);
        return;
    }
    MessageArea* area = findMessenger(line);
    if (!area)
        return;
    area->addMessage(textId >= 1 ? std::string(qel->pLanguage->text(textId)) : text, seconds);
}

void GameController::client_setMessageForPlayer(uint32_t playerId, int line, int textId, const std::string& text,
                                                float seconds)
{
    MyRootObject* root = MyRootObject::current();
    PlayerInfo* local = root && isClientRole() ? root->findPlayerInfo(theRole()->hostUID) : nullptr;
    if (local && static_cast<uint32_t>(local->playerID) == playerId)
        local_setMessage(line, textId, text, seconds);
}

void GameController::local_parkObject(GameObject* object)
{
    if (!object || !holdingNode)
        return;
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
    GameObject* lastOwner = nullptr;
    for (BasicLink* node = enemyVolumeList.firstChild; node; node = node->nextSibling) {
        QelBase* target = static_cast<ObjectLinkNode*>(node)->get();
        if (!target || !target->getClass()->isKindOf(&CollisionVolume::classRecord))
            continue;
        auto* volume = static_cast<CollisionVolume*>(target);
        GameObject* owner = volume->owner;
        if (!volume->bEnabled || !volume->bInsidePlayfield || !owner || owner->bInvulnerable)
            continue;
        if (owner != lastOwner)
            volume->rpc_local_damage(attacker, amount, damageKinds, x, y, z);
        lastOwner = owner;
    }
}

void GameController::updateRectangles()
{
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
    updateRectangles();
    timeWithoutEssential = essentialCount == 0 ? timeWithoutEssential + dt : 0.0;
    essentialCount = 0;
    nonEssentialCount = 0;
    if (currentWave && state == STATE_WAVE)
        currentWave->tick(time, dt);
    tickDebugView();
    NetRole* role = theRole();
    if (role && role->isServer()) {
        releaseParkedObjects();
        tickCheatKeys();
        checkAllPlayersOut();
        waveStats.flightTime += dt;
    }
    scrollAngle.tick(time, dt);
    Context::tickContents(time, dt);
    pruneVolumeLists();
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
    auto* move = new SlideCamera(0.0f, 0.0f, bDown ? -zoom * w : -w * zoom * 0.5f);
    move->duration = 0.0;
    worldContext->pCamera->addChild(move);
    viewScale = bDown ? DEBUG_VIEW_SCALE : 1.0f;
}

// A parked object rejoins the world one frame after it was parked.
void GameController::releaseParkedObjects()
{
    if (!holdingNode || !enemyLayer)
        return;
    std::vector<QelBase*> parked;
    for (BasicLink* child = holdingNode->firstChild; child; child = child->nextSibling)
        parked.push_back(static_cast<QelBase*>(child));
    for (QelBase* object : parked) {
        holdingNode->rpc_local_removeChild(object);
        enemyLayer->rpc_local_addChild(object);
        if (object->getClass()->isKindOf(&GameObject::classRecord))
            static_cast<GameObject*>(object)->rpc_local_setInvulnerable(false);
    }
}

// Cheats need the settings' switch and a game on this machine or its network.
void GameController::tickCheatKeys()
{
    NetRole* role = theRole();
    if (!global || !global->settings.cheatFlag || role->gameType > NetRole::GAME_LAN || !qel->pQelInput)
        return;
    QelInput& input = *qel->pQelInput;
    MyRootObject* root = MyRootObject::current();
    int records = root && root->playerInfoList ? root->playerInfoList->countChildren() : 0;
    auto forEachPlayer = [&](auto change) {
        for (BasicLink* node = records ? root->playerInfoList->firstChild : nullptr; node; node = node->nextSibling)
            change(*static_cast<PlayerInfo*>(node));
    };
    if (input.wasKeyPressed(DIK_F5)) {
        cheatCount.add(1);
        forEachPlayer([](PlayerInfo& player) { player.rpc_local_setLives(player.lives.get() + 1); });
    }
    if (input.wasKeyPressed(DIK_F6)) {
        cheatCount.add(1);
        forEachPlayer([](PlayerInfo& player) { player.rpc_local_setMissiles(player.missiles.get() + 1); });
    }
    if (input.wasKeyPressed(DIK_F7))
        cheatCount.add(1);
    if (input.wasKeyPressed(DIK_F8)) {
        cheatCount.add(1);
        if (state == STATE_WAVE)
            gotoState(STATE_WAVE_DONE, 0.0);
    }
}

void GameController::checkAllPlayersOut()
{
    if (state != STATE_WAVE && state != STATE_WAVE_DONE && state != STATE_PLANET_DONE)
        return;
    MyRootObject* root = MyRootObject::current();
    if (!root || root->countPlayers() < 1 || !root->playerInfoList)
        return;
    for (BasicLink* node = root->playerInfoList->firstChild; node; node = node->nextSibling)
        if (!node->bRemoved && !static_cast<PlayerInfo*>(node)->bOut)
            return;
    gotoState(STATE_GAME_OVER, 0.0);
}

void GameController::renderContents()
{
    NetRole* role = theRole();
    if (role && role->gameType == NetRole::GAME_LOCAL_TWO_PLAYERS && role->bSilent) {
        if (hudContext)
            hudContext->render();
        return;
    }
    Context::renderContents();
}

// The children, the state and its age; the contexts, holding node, layers,
// gunship and wave as object ids; zoom as 4 raw bytes and the scroll angle's
// own state; the unlockables, wingman and resumed flags as bits; wave, planet,
// wave in planet and difficulty as compact ints; the two progress values as 4
// raw bytes; music and cheat count as compact ints; the wave's hit points
// spawned and damage dealt as compact ints.
void GameController::netCopy(Packet* packet)
{
    Context::netCopy(packet);
    serializeState(packet);
    packet->doPointer2(starfieldContext);
    packet->doPointer2(worldContext);
    packet->doPointer2(hudContext);
    packet->doPointer2(holdingNode);
    for (QelBase** member : {&enemyBulletLayer, &pickupLayer, &backEffectLayer, &trackLayer, &enemyLayer,
                             &playerBulletLayer, &playerEffectLayer, &wingmanLayer, &satelliteLayer, &shipLayer,
                             &frontEffectLayer, &gunship, &currentWave})
        packet->doPointer2(*member);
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
    int cheats = cheatCount.get();
    packet->doInt(cheats);
    for (MaskedInt* counter : {&waveStats.ratioFirst, &waveStats.ratioSecond}) {
        int value = counter->get();
        packet->doInt(value);
        counter->set(value);
    }
    if (packet->bWriting)
        return;
    cheatCount.set(cheats);
    holdingLink.set(holdingNode);
    waveLink.set(currentWave);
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
    if (wave < 0 || wave >= NUMPLANETS * PlanetData::WAVES_PER_PLANET || planet < 0 || planet >= NUMPLANETS ||
        waveInPlanet < 0 || waveInPlanet >= PlanetData::WAVES_PER_PLANET || difficulty < 0 || difficulty > 2)
        packet->fail("saved campaign position out of range");
}

void GameController::netPostReplicate()
{
    moveCamerasToZoom(0.0);
    if (!isClientRole())
        return;
    local_setMusic(music);
    if (starfieldContext && planet < NUMPLANETS)
        starfieldContext->setStyle(planetData.getStarfieldStyle(planet));
}

void GameController::rpc_local_setup() { RpcGameControllerSetup::send(this); }
void GameController::rpc_local_setWave(int newWave) { RpcGameControllerSetWave::send(this, newWave); }

void GameController::rpc_local_setZoom(float newZoom, float rate)
{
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
    RpcGameControllerDamageAllEnemies::send(this, attacker, amount, damageKinds, x, y, z);
}
