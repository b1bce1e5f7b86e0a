/*
 * Runs the player's ship on server and clients. It owns a weapon, a missile launcher, attachment
 * and dock containers and a primary collision volume, all built in local_construct. A state
 * machine moves through reset, entering, playing, destroyed and out of lives via gotoState and
 * local_onStateChange. Each tick the server applies input, clamps to the field, sends corrections
 * and handles overheating and crashes. Clients predict the local ship, glide remote ships toward
 * corrections, and drive tilt, thrust and speech. The drawn position is basePosition plus a recoil
 * along the heading.
 */
#include "player/PlayerObject.h"
#include "engine/TreeLimits.h"
#include "app/Global.h"
#include "app/ProfileLastPowerLevel.h"
#include "effects/ContextStarfield.h"
#include "effects/DebrisBurst.h"
#include "effects/EffectTools.h"
#include "effects/FireTrailBurst.h"
#include "effects/SparkBurst.h"
#include "engine/ClientScope.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ResourceManager.h"
#include "engine/SavePacket.h"
#include "engine/ServerScope.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/MissileLauncher.h"
#include "game/PlayerInfo.h"
#include "player/Dock.h"
#include "player/Satellite.h"
#include "player/ShieldSidekick.h"
#include "player/Sidekick.h"
#include "player/Weapon.h"
#include "render/ColourMarkup.h"
#include "render/ExplosionParticleBurst.h"
#include "render/FloatingTextLabel.h"
#include "render/FontQuad.h"
#include "render/Quad.h"
#include "render/Sound.h"
#include "text/Language.h"
#include "text/TextIds.h"
#include <algorithm>
#include <cmath>

const RuntimeClassRecord PlayerObject::classRecord =
    registeredClassById<PlayerObject, GameObject, gameclassid::PLAYEROBJECT>("PlayerObject");

namespace {

// The ship's position travels as x and y and arrives in the playing-field plane.
void setPositionInPlace(PlayerObject& ship, Vector3 at) { ship.local_setPosition(at.x, at.y, at.z); }
void correctPositionInPlace(PlayerObject& ship, Vector3 at, bool bIdle)
{
    ship.local_correctPosition(at.x, at.y, at.z, bIdle);
}

}

using namespace gameclassid;
// Each wrapper binds a message id to its handler. The rpc_ methods at the end of the file send
// through them, and the Vector3 ones go through the helpers above.
struct RpcPlayerObjectConstruct : RemoteCall<PLAYEROBJECT_CONSTRUCT, &PlayerObject::local_construct, RPC::RPC_LOCAL> {};
struct RpcPlayerObjectSetWeapon : RemoteCall<PLAYEROBJECT_SETWEAPON, &PlayerObject::local_setWeapon, RPC::RPC_LOCAL> {};
struct RpcPlayerObjectSetEnergy : RemoteCall<PLAYEROBJECT_SETENERGY, &PlayerObject::local_setEnergy, RPC::RPC_LOCAL> {};
// Registered so that every machine numbers the classes alike; nobody sends it.
struct RpcPlayerObjectSetEnergyRefillRate
    : RemoteCall<PLAYEROBJECT_SETENERGYREFILLRATE, &PlayerObject::local_setEnergyRefillRate, RPC::RPC_LOCAL> {};
struct RpcPlayerObjectSetOverheated
    : RemoteCall<PLAYEROBJECT_SETOVERHEATED, &PlayerObject::local_setOverheated, RPC::RPC_LOCAL> {};
struct RpcPlayerObjectSetPosition
    : RemoteCall<PLAYEROBJECT_SETPOSITION, &setPositionInPlace, RPC::RPC_LOCAL> {};
struct RpcPlayerObjectRecoil : RemoteCall<PLAYEROBJECT_RECOIL, &PlayerObject::local_recoil, RPC::RPC_LOCAL> {};
struct RpcPlayerObjectCorrectPosition
    : RemoteCall<PLAYEROBJECT_CORRECTPOSITION, &correctPositionInPlace, RPC::RPC_CLIENTS> {};
struct RpcPlayerObjectSay : RemoteCall<PLAYEROBJECT_SAY, &PlayerObject::client_say, RPC::RPC_CLIENTS> {};
struct RpcPlayerObjectOnStateChange
    : RemoteCall<PLAYEROBJECT_ONSTATECHANGE, &PlayerObject::local_onStateChange, RPC::RPC_LOCAL> {};
struct RpcPlayerObjectOnCrash : RemoteCall<PLAYEROBJECT_ONCRASH, &PlayerObject::local_onCrash, RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = 3.14159265f;
// Tilt changes by this much per second and is held within −1 to 1.
constexpr float TILT_RATE = 4.0f;
// The fly-in starts this far beyond the visible edge.
constexpr float ENTRY_MARGIN = 50.0f;
constexpr double ENTRY_TIME = 1.0;
constexpr double RESPAWN_DELAY = 1.0;
// Power levels lost on death: at most five, at most half.
constexpr int DEATH_LEVEL_LOSS = 5;
constexpr UColor OVERHEAT_COLOUR = 0xFFFF8000;
constexpr float OVERHEAT_RISE = 64.0f;
constexpr double OVERHEAT_LABEL_TIME = 1.5;
constexpr double SHAKE_STRENGTH = 0.05;
constexpr double SHAKE_TIME = 1.5;
// The out-of-lives tip: its message line and how long it shows.
constexpr int ZOMBIE_MESSAGE_LINE = 9;
constexpr double ZOMBIE_MESSAGE_TIME = 10.0;
// A free satellite docks only with a dock nearer than this (squared).
constexpr float DOCKING_REACH_SQUARED = 150.0f * 150.0f;
// Passed as the kind to every dock's setup.
constexpr int DOCK_KIND = 1;
// Sentinels for DockPlace: no inner dock is needed, and no unlockable is needed.
constexpr int NO_PARENT = -1;
constexpr int ALWAYS = -1;

// The six docks in their order: offset in the ship's frame, the index of the
// inner dock that must hold a satellite first, and the unlockable that
// enables the dock.
struct DockPlace {
    float x;
    float y;
    int parent;
    int unlockable;
};
// Parents are indices into this array and must come before their child, because makeDocks looks
// them up among the docks already made.
constexpr DockPlace DOCK_PLACES[] = {
    {-20.0f, 50.0f, NO_PARENT, ALWAYS},
    {-40.0f, 90.0f, 0, GameController::UNLOCKABLEDOCKLEFT},
    {-20.0f, -50.0f, NO_PARENT, ALWAYS},
    {-40.0f, -90.0f, 2, GameController::UNLOCKABLEDOCKRIGHT},
    {-70.0f, 25.0f, NO_PARENT, GameController::UNLOCKABLEDOCKREARLEFT},
    {-70.0f, -25.0f, NO_PARENT, GameController::UNLOCKABLEDOCKREARRIGHT},
};

Sound* findSound(const char* name) { return qel->pResourceManager->findLoadedAs<Sound>(name); }

// How far a ray from inside the rectangle runs until it leaves it.
float exitDistance(const FloatRect& rect, const Vector3& from, const Vector3& direction)
{
    // Only the two sides the ray heads toward are tried, and the smallest non-negative t wins; a
    // zero direction returns 0. Example: x from 0 to 100, y1 = 0, y0 = 200, from (50, 50),
    // direction (0, −1): x is skipped, and y gives (0 − 50) / −1 = 50.
    float best = 0.0f;
    bool bFound = false;
    auto consider = [&](float bound, float start, float step) {
        if (step == 0.0f)
            return;
        float t = (bound - start) / step;
        if (t >= 0.0f && (!bFound || t < best)) {
            best = t;
            bFound = true;
        }
    };
    // y0 is the top edge and y1 the bottom, so rays going up test y0.
    consider(direction.x > 0.0f ? rect.x1 : rect.x0, from.x, direction.x);
    consider(direction.y > 0.0f ? rect.y0 : rect.y1, from.y, direction.y);
    return best;
}

float length(const Vector3& v) { return std::sqrt(v.dot3(v)); }

GameController* controller() { return GameController::current(); }

}

const RuntimeClassRecord* PlayerObject::getClass() const { return &classRecord; }

// The predictor sprite is looked up once; if it is missing, the marker keeps no skin.
PlayerObject::PlayerObject() : remotePosition(0, 1.0f, true), recoilOffset(2, 1.0f, true, false)
{
    treelimits::keep(this, &parts);
    if (Quad* marker = EffectTools::findSprite("networkPredictor:0"))
        predictorMarker.setSkin(marker);
}

// The server draws nothing, so only clients of the running program dress the ship.
void PlayerObject::makeLooks()
{
    NetRole* role = theRole();
    // Runs once: an existing model stops it, so the repeated calls from client_say and
    // netPostReplicate create nothing more.
    if (model || !global || !role || role->isServer())
        return;
    model = std::make_unique<SpaceshipModel>();
    model->setFollow(this);
    speechBubble = std::make_unique<SpeechBubble>(0, false);
    // The bubble stays after its text ends, so later speech refills the same one.
    speechBubble->bRemoveWhenDone = false;
}

PlayerObject::~PlayerObject()
{
    // Containers and parts all go through destroyOwned, so each is unregistered before deletion;
    // the docks are deleted one by one before their container.
    destroyOwned(attachments);
    for (Dock* dock : getDocks()) {
        QelBase* gone = dock;
        destroyOwned(gone);
    }
    destroyOwned(docks);
    QelBase* parts[2] = {weapon, missileLauncher};
    destroyOwned(parts[0]);
    destroyOwned(parts[1]);
    weapon = nullptr;
    missileLauncher = nullptr;
}

// The ship's parts go with it on every machine at once.
void PlayerObject::destroyOwned(QelBase*& part)
{
    // The reference is cleared first, so the caller's field never points at a deleted object.
    QelBase* gone = part;
    part = nullptr;
    if (!gone)
        return;
    NetRole* role = theRole();
    // Unregisters only while the role still maps the UID to this very object. Otherwise the UID is
    // set to −1 before the delete.
    if (role && gone->isValidUID() && role->findObject(gone->objectUID) == gone)
        role->unregisterObject(gone);
    else if (gone->isValidUID())
        gone->objectUID = -1;
    delete gone;
}

void PlayerObject::adopt(QelBase* part)
{
    // Needs a role, because theRole() is used unchecked; the part is registered, then linked under
    // parts.
    theRole()->registerObject(part, 0);
    parts.addChild(part);
}

PlayerInfo* PlayerObject::owner() const { return static_cast<PlayerInfo*>(playerOwner.get()); }

// The ship points the way the field scrolls (straight up until the
// controller turns it).
float PlayerObject::scrollAngle() const
{
    GameController* gc = controller();
    return gc ? gc->scrollAngle.value : PI / 2.0f;
}

void PlayerObject::local_construct(PlayerInfo* newOwner)
{
    // The owner is set first so that every part made below can be given it. Each part is
    // registered, replicated and marked loaded before anything else uses it.
    rpc_local_setPlayerOwner(newOwner);
    NetRole* role = theRole();
    missileLauncher = new MissileLauncher;
    adopt(missileLauncher);
    missileLauncher->rpc_local_setOwner(newOwner);
    missileLauncher->rpc_netPostReplicate();
    missileLauncher->rpc_local_onLoaded();
    attachments = new QelBase;
    adopt(attachments);
    docks = new QelBase;
    adopt(docks);
    // The primary volume is the first child of collisionVolumes, which serverTick asserts each
    // tick.
    auto* volume = new CollisionVolume;
    role->registerObject(volume, 0);
    volume->rpc_local_attach(this, 0.0f, 0.0f, 0.0f, VOLUME_RADIUS);
    volume->rpc_netPostReplicate();
    volume->rpc_local_onLoaded();
    volume->rpc_local_setPrimary(true);
    collisionVolumes.addChild(volume);
    // Off until enterPlayfield turns them on, so a ship waiting to enter takes no collisions.
    setVolumesEnabled(false);
    makeDocks(newOwner);
    // STATE_RESET leads through local_onStateChange to entering and then playing.
    gotoState(STATE_RESET, 0.0);
}

void PlayerObject::makeDocks(PlayerInfo* newOwner)
{
    NetRole* role = theRole();
    GameController* gc = controller();
    std::vector<Dock*> made;
    for (const DockPlace& place : DOCK_PLACES) {
        auto* dock = new Dock;
        role->registerObject(dock, 0);
        // made holds the docks built so far, so place.parent indexes an earlier entry.
        Dock* parent = place.parent == NO_PARENT ? nullptr : made[static_cast<size_t>(place.parent)];
        dock->rpc_local_setup(DOCK_KIND, newOwner, parent, place.x, place.y, 0.0f);
        dock->rpc_netPostReplicate();
        dock->rpc_local_onLoaded();
        docks->rpc_local_addChild(dock);
        // A gated dock is disabled unless the controller has it unlocked; with no controller,
        // every gated dock starts disabled.
        if (place.unlockable != ALWAYS && !(gc && gc->unlocks[place.unlockable]))
            dock->rpc_local_setDisabled(true);
        made.push_back(dock);
    }
}

std::vector<Dock*> PlayerObject::getDocks() const
{
    std::vector<Dock*> found;
    // Empty until local_construct has made the container.
    if (!docks)
        return found;
    // Children that are not Docks are skipped.
    for (BasicLink* node = docks->firstChild; node; node = node->nextSibling)
        if (auto* object = static_cast<QelBase*>(node); object->getClass()->isKindOf(&Dock::classRecord))
            found.push_back(static_cast<Dock*>(object));
    return found;
}

bool PlayerObject::hasDockedSatellite() const
{
    for (Dock* dock : getDocks())
        if (dock->getSatellite())
            return true;
    return false;
}

void PlayerObject::updateDocking()
{
    // Every dock is hidden first, so the display stays hidden whenever a check below returns
    // early.
    std::vector<Dock*> all = getDocks();
    for (Dock* dock : all)
        dock->setState(Dock::DISPLAY_HIDDEN);
    GameController* gc = controller();
    if (state != STATE_PLAYING || !gc || !gc->satelliteLayer)
        return;
    Satellite* chosen = nullptr;
    Dock* nearest = nullptr;
    // Starts at the reach, so only pairs strictly nearer than 150 units (22500 squared) count.
    float best = DOCKING_REACH_SQUARED;
    for (BasicLink* node = gc->satelliteLayer->firstChild; node; node = node->nextSibling) {
        auto* object = static_cast<QelBase*>(node);
        if (node->bRemoved || !object->getClass()->isKindOf(&Satellite::classRecord))
            continue;
        auto* satellite = static_cast<Satellite*>(object);
        // Keeps the one nearest accepting dock over all live satellites. For example, pairs at 100
        // and 120 units pick the first, and a lone pair at 160 picks nothing.
        for (Dock* dock : all) {
            float distance = dock->position.distanceSquared(satellite->position);
            if (dock->canAccept(satellite) && distance < best) {
                best = distance;
                chosen = satellite;
                nearest = dock;
            }
        }
    }
    if (!chosen)
        return;
    // Every dock that could take the chosen satellite is shown, and the nearest one is
    // highlighted.
    for (Dock* dock : all)
        if (dock->canAccept(chosen))
            dock->setState(dock == nearest ? Dock::DISPLAY_HIGHLIGHTED : Dock::DISPLAY_FREE);
    NetRole* role = theRole();
    // Only the server docks, and only once the satellite is inside the nearest dock's collision
    // bounds; other machines just show the highlight.
    if (!role || !role->isServer())
        return;
    const Vector3& at = chosen->position;
    if (nearest->isPointInsideCollisionBounds(at.x, at.y, at.z)) {
        ServerScope server;
        nearest->rpc_local_setSatellite(chosen);
    }
}

void PlayerObject::ejectSatellites()
{
    for (Dock* dock : getDocks())
        if (dock->getSatellite())
            dock->rpc_local_setSatellite(nullptr);
}

void PlayerObject::setVolumesEnabled(bool bEnabled)
{
    // Every child is taken as a CollisionVolume and switched through its message.
    for (BasicLink* node = collisionVolumes.firstChild; node; node = node->nextSibling)
        static_cast<CollisionVolume*>(node)->rpc_local_setEnabled(bEnabled);
}

void PlayerObject::local_setWeapon(int type, int level)
{
    // A type that no weapon has leaves the ship as it is.
    if (!Weapon::isKnownType(type)) {
        qelLog("PlayerObject::local_setWeapon", "Unknown weapon type %d ignored.", type);
        return;
    }
    // destroyOwned clears the copy, not weapon, which the next line overwrites.
    QelBase* previous = weapon;
    destroyOwned(previous);
    weapon = Weapon::createByType(type);
    adopt(weapon);
    weapon->rpc_local_setOwner(owner());
    weapon->rpc_netPostReplicate();
    weapon->rpc_local_onLoaded();
    weapon->rpc_local_setPowerLevel(level);
    // Any weapon change refills energy, including the reinstall after a death.
    rpc_local_setEnergy(1.0f);
}

void PlayerObject::local_setOverheated(bool bValue)
{
    // The flag is set wherever this runs. Only an active client that turns it on shows the label
    // and plays the sound.
    bOverheated = bValue;
    ClientScope client;
    if (!client.isActive() || !bValue)
        return;
    GameController* gc = controller();
    auto* font = qel->pResourceManager->findLoadedAs<FontQuad>("fontSmallOutline");
    if (font && gc && gc->frontEffectLayer && qel->pLanguage) {
        const char* text = qel->pLanguage->text(textid::OVERHEAT);
        float zoom = gc->getZoomRatio();
        // The label starts 20 units above the ship and is scaled by the zoom ratio.
        auto* label = new FloatingTextLabel(position.x, position.y + 20.0f, position.z, text, font, OVERHEAT_COLOUR,
                                            0.0f, OVERHEAT_RISE, 0.0f, OVERHEAT_LABEL_TIME);
        label->setScale(zoom);
        gc->frontEffectLayer->addChild(label);
    }
    clientPlaySoundAt(findSound("overheat"), position.x, position.y, position.z, 0.0f, 0.0f);
}

void PlayerObject::local_setPosition(float x, float y, float z)
{
    // Also sets the remote interpolation's value, so remote ships jump to a set position instead
    // of gliding.
    basePosition = {x, y, z};
    remotePosition.setValue(basePosition);
}

void PlayerObject::local_recoil(float offset, float rate)
{
    // A weaker kick than the one still running is ignored. With recoil at −30, a kick of −10
    // changes nothing, while −40 restarts it.
    if (std::fabs(offset) < std::fabs(recoilOffset.value))
        return;
    recoilOffset.speed = rate;
    // The offset jumps to the kick and then returns to 0 at the given rate.
    recoilOffset.setValue(offset);
    recoilOffset.setTarget(0.0f, rate);
}

void PlayerObject::local_correctPosition(float x, float y, float z, bool bIdle)
{
    PlayerInfo* player = owner();
    if (!player)
        return;
    NetRole* role = theRole();
    Vector3 corrected{x, y, z};
    // The local ship keeps its own prediction. The server's position replaces it only when input
    // is idle or a recording plays back.
    if (player->isLocal()) {
        if (bIdle || (role && role->gameType == NetRole::GAME_PLAYBACK))
            basePosition = corrected;
        return;
    }
    // For remote ships the gap to the correction is stored as localMovement, which clientTick uses
    // for tilt. The glide speed is the tick rate: a tickPeriod of 0.05 gives speed 20.
    player->localMovement = corrected - basePosition;
    remotePosition.speed = role && role->tickPeriod > 0.0 ? static_cast<float>(1.0 / role->tickPeriod) : 1.0f;
    remotePosition.setTarget(corrected);
}

void PlayerObject::client_say(int textId, const std::string& text, double duration)
{
    // Ids at or above NUMTEXTS are refused. Ids from 1 use the text table, while 0 and negative
    // ids show the given text after ColourMarkup::prepare.
    if (textId >= Language::NUMTEXTS) {
        qelLog("PlayerObject::client_say", "Speech of text %d refused: no such text.", textId);
        return;
    }
    // Only the text table is the program's own; other words are a player's chat.
    std::string said = textId >= 1 && qel->pLanguage ? std::string(qel->pLanguage->text(textId))
                                                     : ColourMarkup::prepare(text, TextOrigin::OUTSIDE);
    // Makes the bubble on the first speech; the server gets none, so only the beep call remains
    // there.
    makeLooks();
    if (speechBubble)
        speechBubble->setText(said, duration, 0.0f);
    clientPlaySound(findSound("speechBeep"));
}

bool PlayerObject::isPlaying(bool bAlsoNotOverheated) const
{
    // With bAlsoNotOverheated, an overheated ship counts as not playing.
    return state == STATE_PLAYING && !(bAlsoNotOverheated && bOverheated);
}

bool PlayerObject::isShielded() const
{
    // Shielded while any attachment not yet removed is a Sidekick with bShield set.
    if (!attachments)
        return false;
    for (BasicLink* node = attachments->firstChild; node; node = node->nextSibling) {
        auto* object = static_cast<QelBase*>(node);
        if (!node->bRemoved && object->getClass()->isKindOf(&Sidekick::classRecord) &&
            static_cast<Sidekick*>(object)->bShield)
            return true;
    }
    return false;
}

CollisionVolume* PlayerObject::getPrimaryVolume() const
{
    // The first volume flagged primary, or null.
    for (BasicLink* node = collisionVolumes.firstChild; node; node = node->nextSibling)
        if (auto* volume = static_cast<CollisionVolume*>(node); volume->bPrimary)
            return volume;
    return nullptr;
}

int PlayerObject::getHeadingQuadrant() const
{
    // Wrapped angles in [π/4, 3π/4) give 1, [3π/4, 5π/4) give 2 and [5π/4, 7π/4) give 3; anything
    // else gives 0. Straight up, π/2, gives 1.
    float angle = InterpolatedValue::wrapAngle(heading);
    if (angle >= PI / 4.0f && angle < 3.0f * PI / 4.0f)
        return 1;
    if (angle >= 3.0f * PI / 4.0f && angle < 5.0f * PI / 4.0f)
        return 2;
    if (angle >= 5.0f * PI / 4.0f && angle < 7.0f * PI / 4.0f)
        return 3;
    return 0;
}

void PlayerObject::clampToPlayfield()
{
    GameController* gc = controller();
    if (!gc)
        return;
    const FloatRect& area = gc->shipArea;
    // The upper bound is raised to the lower one when the area is inverted, so std::clamp always
    // gets lo ≤ hi. For example, x0 = 10 and x1 = 5 pin x to 10.
    basePosition.x = std::clamp(basePosition.x, area.x0, std::max(area.x0, area.x1));
    basePosition.y = std::clamp(basePosition.y, area.y1, std::max(area.y1, area.y0));
}

bool PlayerObject::isFireHeld() const
{
    PlayerInfo* player = owner();
    return player && player->controls[PlayerInfo::CONTROL_FIRE].bHeld;
}

bool PlayerObject::isFirePressed() const
{
    PlayerInfo* player = owner();
    return player && player->controls[PlayerInfo::CONTROL_FIRE].bPressed;
}

bool PlayerObject::isMissilePressed() const
{
    PlayerInfo* player = owner();
    return player && player->controls[PlayerInfo::CONTROL_MISSILE].bPressed;
}

// Loses min(5, level − level / 2): 12 gives 7, 6 gives 3, 1 gives 0 and 0 stays 0.
int PlayerObject::levelAfterDeath(int level) { return std::max(level - DEATH_LEVEL_LOSS, level / 2); }

void PlayerObject::placeAlongHeading()
{
    // The heading follows the scroll angle, and the ship sits recoilOffset along it from
    // basePosition, so a negative offset pushes it back.
    setHeading(scrollAngle());
    position = basePosition + headingVector * recoilOffset.value;
    updateVisual();
    rotation.z = heading;
    updateVisual();
}

void PlayerObject::tick(double time, double dt)
{
    // Server or client work runs first, so the model gets this tick's position.
    GameObject::tick(time, dt);
    NetRole* role = theRole();
    if (role && role->isServer())
        serverTick();
    else if (role)
        clientTick(dt);
    Vector3 turn{0.0f, 0.0f, rotation.z};
    if (model)
        model->setTransform(nullptr, &position, &turn, nullptr);
    recoilOffset.tick(time, dt);
    // Energy refills at energyRefillRate per second, capped at 1.
    energy = std::min(1.0f, energy + energyRefillRate * static_cast<float>(dt));
    if (attachments)
        attachments->tick(time, dt);
    // Docking is settled before the docks tick.
    updateDocking();
    if (docks)
        docks->tick(time, dt);
    if (weapon)
        weapon->tick(time, dt);
    if (missileLauncher)
        missileLauncher->tick(time, dt);
}

void PlayerObject::serverTick()
{
    ServerScope server;
    PlayerInfo* player = owner();
    // Input movement is applied on the server, then clamped to the ship area.
    if (player)
        basePosition = basePosition + player->inputMovement;
    clampToPlayfield();
    placeAlongHeading();
    NetRole* role = theRole();
    // Corrections go out only on network ticks. Unchanged input marks them idle, which is what
    // lets the local client take them.
    if (role->bNetTick)
        rpc_local_correctPosition(basePosition.x, basePosition.y, basePosition.z,
                                  player && player->bInputUnchanged);
    // Overheating starts when energy reaches 0 and ends only once the refill in tick has brought
    // it back to 1.
    if (!bOverheated && energy <= 0.0f) {
        rpc_local_setOverheated(true);
    } else if (bOverheated && energy >= 1.0f) {
        rpc_local_setEnergy(1.0f);
        rpc_local_setOverheated(false);
    }
    // Relies on local_construct having made the primary volume the first child.
    CollisionVolume* primary = static_cast<CollisionVolume*>(collisionVolumes.firstChild);
    qelAssert(primary && primary->bPrimary, "primary->bPrimary", "PlayerObject::tick");
    // A shielded ship skips crash checks.
    if (state == STATE_PLAYING && !isShielded())
        checkCrashCollisions();
    GameController* gc = controller();
    // A ship out of lives rejoins when fire is pressed while a wave runs.
    if (state == STATE_OUT_OF_LIVES && gc && gc->state == CONTROLLER_WAVE_RUNNING && isFirePressed())
        gotoState(STATE_RESET, 0.0);
}

void PlayerObject::clientTick(double dt)
{
    PlayerInfo* player = owner();
    Vector3 movement;
    if (player && player->isLocal()) {
        // Only the change in localMovement since the last tick is applied, so each input counts
        // once: (0, 5) then (0, 8) moves the ship by (0, 3).
        movement = player->localMovement - lastLocalMovement;
        lastLocalMovement = player->localMovement;
        basePosition = basePosition + movement;
        clampToPlayfield();
        // The marker shows where the pointer delta would put the ship.
        Vector3 marker = basePosition + player->getPointerDelta();
        predictorMarker.setPosition(marker.x, marker.y, marker.z);
        predictorMarker.updateVisual();
    } else {
        // Remote ships follow remotePosition as it glides toward each correction; their movement
        // for tilt is the last correction gap.
        remotePosition.tick(0.0, dt);
        basePosition = remotePosition.value;
        if (player)
            movement = player->localMovement;
    }
    placeAlongHeading();
    tickTilt(movement, dt);
    tickThrust();
    if (model)
        model->tick(0.0, dt);
    GameController* gc = controller();
    // Without a bubble, nothing more is done this tick.
    if (!speechBubble)
        return;
    speechBubble->setPosition(position.x + 10.0f, position.y + 10.0f, position.z);
    speechBubble->setScale(gc ? gc->getZoomRatio() : 1.0f);
    speechBubble->tick(0.0, dt);
}

void PlayerObject::tickTilt(const Vector3& movement, double dt)
{
    // The movement toward the ship's right for each quarter: heading up (1) uses movement.x, and
    // heading right (0) uses −movement.y.
    const float sideways[4] = {-movement.y, movement.x, movement.y, -movement.x};
    float v = sideways[getHeadingQuadrant()];
    float step = TILT_RATE * static_cast<float>(dt);
    // Tilt leans while the ship moves sideways and eases back toward 0 when it doesn't, never
    // passing 0. At rate 4 and dt 0.1, each tick shifts it by 0.4 before the clamp.
    if (v > 0.0f)
        tilt += step;
    else if (v < 0.0f)
        tilt -= step;
    else
        tilt = tilt > 0.0f ? std::max(0.0f, tilt - step) : std::min(0.0f, tilt + step);
    tilt = std::clamp(tilt, -1.0f, 1.0f);
    if (model)
        model->setTilt(tilt);
}

void PlayerObject::tickThrust()
{
    PlayerInfo* player = owner();
    // The owner's delayed x and y velocity; with no owner both are 0.
    float vx = player ? player->delayedVelocity[0] : 0.0f;
    float vy = player ? player->delayedVelocity[1] : 0.0f;
    // The flame grows to eight times its length as the starfield goes over
    // into hyperspace.
    GameController* gc = controller();
    float hyperspace = gc && gc->starfieldContext ? gc->starfieldContext->hyperspaceFade.value : 0.0f;
    float s = 1.0f + HYPERSPACE_THRUST * hyperspace;
    // Per quarter, the flame adds half the forward velocity and half the sideways speed either
    // way. Heading up (1) with vx 0 and vy 2 gives s + 1.
    const float thrust[4] = {
        s + 0.5f * std::fabs(vy) + 0.5f * vx,
        s + 0.5f * std::fabs(vx) + 0.5f * vy,
        s + 0.5f * std::fabs(vy) - 0.5f * vx,
        s + 0.5f * std::fabs(vx) - 0.5f * vy,
    };
    if (model)
        model->setThrust(thrust[getHeadingQuadrant()]);
}

void PlayerObject::render()
{
    // Nothing is drawn unless the ship is entering or playing.
    if (state != STATE_ENTERING && state != STATE_PLAYING)
        return;
    ClientScope client;
    if (client.isActive() && docks)
        docks->render();
    GameObject::render();
    PlayerInfo* player = owner();
    NetRole* role = theRole();
    // The predictor marker shows only for the local player in internet games.
    if (role && role->gameType == NetRole::GAME_INTERNET && player && client.isActive() && player->isLocal())
        predictorMarker.render();
    // Sidekicks flagged bDrawUnder go before the weapon and model; everything else, non-sidekicks
    // included, goes after.
    auto renderAttachments = [this](bool bUnder) {
        if (!attachments)
            return;
        for (BasicLink* node = attachments->firstChild; node; node = node->nextSibling) {
            auto* object = static_cast<QelBase*>(node);
            bool bSidekick = object->getClass()->isKindOf(&Sidekick::classRecord);
            if (!node->bRemoved && (bSidekick && static_cast<Sidekick*>(object)->bDrawUnder) == bUnder)
                object->render();
        }
    };
    renderAttachments(true);
    if (weapon)
        weapon->render();
    if (missileLauncher)
        missileLauncher->render();
    if (model)
        model->render();
    renderAttachments(false);
    if (client.isActive() && speechBubble)
        speechBubble->render();
}

int PlayerObject::damage(GameObject*, int amount, int, float, float, float, CollisionVolume*)
{
    // Any hit while playing and unshielded destroys the ship at once and reports the full amount;
    // otherwise the ship takes 0.
    if (state != STATE_PLAYING || isShielded())
        return 0;
    gotoState(STATE_DESTROYED, 0.0);
    explode();
    return amount;
}

// The explosion's effects, on clients.
void PlayerObject::explode()
{
    ClientScope client;
    if (!client.isActive())
        return;
    GameController* gc = controller();
    QelBase* layer = gc ? gc->frontEffectLayer.get() : nullptr;
    if (!layer)
        return;
    const Vector3& at = position;
    // Fire trails and metal debris appear only from detail level 1; sparks, particles, sound and
    // shake always do.
    if (global && global->settings.detailLevel >= 1) {
        layer->addChild(new FireTrailBurst(DebrisBurst::pickDebrisSprite(DebrisBurst::DEBRIS_PANEL), 5, at.x, at.y,
                                           at.z, PI / 2.0f, 3.0f * PI / 2.0f, 200.0f, 400.0f, 0.5f, 1.0f, 1.0,
                                           0.125, 0));
        layer->addChild(new DebrisBurst(DebrisBurst::DEBRIS_METAL, 10, at.x, at.y, at.z, PI / 2.0f,
                                        3.0f * PI / 2.0f, 100.0f, 300.0f, 1.0f, 1.0f, false, 1.0, 0.0));
    }
    if (Quad* spark = EffectTools::findSprite("sparkB:0"))
        layer->addChild(new SparkBurst(spark, 10, at.x, at.y, at.z, 0.0f, 2.0f * PI, 200.0f, 800.0f, 0.5f, 1.0f, 1.0));
    layer->addChild(new ExplosionParticleBurst(10, at.x, at.y, at.z, 10.0f, 100.0f, 0.0f, 2.0f * PI, 0.3, 0.6, 3.0f,
                                               4.0f, 0xFFFFFFFF));
    clientPlaySoundAt(findSound("explosionPlayer"), position.x, position.y, position.z, 0.0f, 0.0f);
    clientShakeCamera(SHAKE_STRENGTH, SHAKE_TIME);
}

void PlayerObject::local_onCrash(CollisionVolume* own, CollisionVolume* other)
{
    if (!own || !other)
        return;
    // Both sides take CRASH_DAMAGE, each reported at the other's position.
    own->damageOwner(other->getOwner(), CRASH_DAMAGE, CRASH_KIND, other->position.x, other->position.y,
                     other->position.z);
    other->damageOwner(this, CRASH_DAMAGE, CRASH_KIND, position.x, position.y, position.z);
}

void PlayerObject::local_onStateChange()
{
    switch (state) {
    case STATE_RESET:
        // Reset passes on to entering with ENTRY_TIME and clears the attachments left from the
        // last life.
        gotoState(STATE_ENTERING, ENTRY_TIME);
        if (attachments)
            attachments->rpc_local_deleteChildren();
        break;
    case STATE_ENTERING:
        enterPlayfield();
        break;
    case STATE_DESTROYED:
        onDestroyed();
        break;
    case STATE_OUT_OF_LIVES: {
        // Only this player learns that fire brings the ship back to play along.
        ServerScope server;
        GameController* gc = controller();
        PlayerInfo* player = owner();
        // Only through an active server scope, with an owner, while a wave runs.
        if (server.isActive() && gc && player && gc->state == CONTROLLER_WAVE_RUNNING)
            gc->rpc_client_setMessageForPlayer(static_cast<uint32_t>(player->playerID), ZOMBIE_MESSAGE_LINE,
                                               textid::TIPZOMBIE, "", static_cast<float>(ZOMBIE_MESSAGE_TIME));
        break;
    }
    default:
        break;
    }
}

void PlayerObject::enterPlayfield()
{
    if (model)
        model->reset();
    GameController* gc = controller();
    setHeading(scrollAngle());
    // Start: from basePosition back to the outer rect, then forward a quarter of the visible
    // half-diagonal. The recoil pushes the ship further back by the gap to the visible edge plus
    // ENTRY_MARGIN, then decays. Example: heading up from (0, 0), outer bottom −600, visible 800
    // by 800 with bottom −400. The half-diagonal ≈ 565.7, so the start is (0, −458.6) and the
    // recoil is −(58.6 + 50) = −108.6.
    if (gc) {
        Vector3 behind = headingVector * -1.0f;
        Vector3 exit = basePosition + behind * exitDistance(gc->outerRect, basePosition, behind);
        const FloatRect& view = gc->visibleRect;
        float halfDiagonal = length({(view.x1 - view.x0) / 2.0f, (view.y0 - view.y1) / 2.0f, 0.0f});
        Vector3 start = exit + headingVector * (halfDiagonal / 4.0f);
        Vector3 edge = basePosition + behind * exitDistance(view, basePosition, behind);
        rpc_local_setPosition(start.x, start.y, start.z);
        rpc_local_recoil(-(length(start - edge) + ENTRY_MARGIN), 1.0f);
    }
    rpc_local_setEnergy(1.0f);
    // Each entry adds a fresh ShieldSidekick for SHIELD_TIME, and damage ignores a shielded ship.
    auto* shield = new ShieldSidekick;
    theRole()->registerObject(shield, 0);
    shield->rpc_local_construct(owner(), SHIELD_TIME);
    shield->rpc_netPostReplicate();
    shield->rpc_local_onLoaded();
    if (attachments)
        attachments->rpc_local_addChild(shield);
    setVolumesEnabled(true);
    gotoState(STATE_PLAYING, ENTRY_TIME);
}

void PlayerObject::onDestroyed()
{
    // Attachments and satellites go and volumes switch off. The weapon is reinstalled at the
    // reduced level, which also refills energy.
    if (attachments)
        attachments->rpc_local_deleteChildren();
    ejectSatellites();
    setVolumesEnabled(false);
    if (weapon)
        rpc_local_setWeapon(weapon->weaponType, levelAfterDeath(weapon->powerLevel));
    PlayerInfo* player = owner();
    if (!player)
        return;
    player->rpc_local_setLives(player->lives.get() - 1);
    if (GameController* gc = controller())
        gc->waveStats.livesLost.add(1);
    // A player who is not out respawns after RESPAWN_DELAY. One who is out waits in out-of-lives,
    // except in local games, where the ship stays destroyed.
    if (!player->bOut) {
        gotoState(STATE_RESET, RESPAWN_DELAY);
        return;
    }
    NetRole* role = theRole();
    if (role && role->gameType != NetRole::GAME_LOCAL)
        gotoState(STATE_OUT_OF_LIVES, RESPAWN_DELAY);
}

void PlayerObject::netPostReplicate()
{
    GameObject::netPostReplicate();
    GameController* gc = controller();
    // Registers volumes in the controller's player list and starts remote interpolation from the
    // replicated position.
    if (gc)
        registerCollisionVolumes(&gc->playerVolumeList);
    remotePosition.setValue(basePosition);
    makeLooks();
    if (!model)
        return;
    bool bAlternative = gc && gc->unlocks[GameController::UNLOCKABLEROVUZIDSPACESHIP];
    model->setLook(bAlternative ? SpaceshipModel::LOOK_ALTERNATIVE : SpaceshipModel::LOOK_CLASSIC);
    model->setTilt(tilt);
    PlayerInfo* player = owner();
    // Flame colours are set only for player ids 0 to 3.
    if (player && player->playerID >= 0 && player->playerID <= 3)
        model->setFlameColor(player->playerID, player->playerID2color());
}

// The GameObject part; the state and its time; the attachments, docks, weapon
// and missile launcher as object references; basePosition x and y, energy and
// its refill rate as 16-bit floats; bOverheated as a bit.
void PlayerObject::netCopy(Packet* packet)
{
    GameObject::netCopy(packet);
    serializeState(packet);
    // Members are copied to locals so that reading can't overwrite a part directly; takePart then
    // decides what the ship accepts.
    QelBase* copiedAttachments = attachments;
    QelBase* copiedDocks = docks;
    Weapon* copiedWeapon = weapon;
    MissileLauncher* copiedLauncher = missileLauncher;
    packet->doPointer2(copiedAttachments);
    packet->doPointer2(copiedDocks);
    packet->doPointer2(copiedWeapon);
    packet->doPointer2(copiedLauncher);
    packet->doFloat16(basePosition.x);
    packet->doFloat16(basePosition.y);
    packet->doFloat16(energy);
    packet->doFloat16(energyRefillRate);
    packet->doBool(bOverheated);
    // Writing, or a read that has already failed, ends here.
    if (packet->bWriting || packet->hasError())
        return;
    const RuntimeClassRecord* container = &QelBase::classRecord;
    if (!takePart(attachments, copiedAttachments, container) || !takePart(docks, copiedDocks, container) ||
        !takePart(weapon, copiedWeapon, &Weapon::classRecord) ||
        !takePart(missileLauncher, copiedLauncher, &MissileLauncher::classRecord))
        packet->fail("ship part that is not the ship's own");
}

// The ship takes a part that a copy names only into an empty place, and only
// a new object of the part's kind that nothing holds yet; the parts it has
// stay its own, whatever a copy says.
template <class Part>
bool PlayerObject::takePart(Part*& place, Part* named, const RuntimeClassRecord* kind)
{
    // Naming the part already held, null included, is accepted unchanged.
    if (named == place)
        return true;
    // The two containers must be exactly QelBase; other parts may be any kind derived from theirs.
    bool bExactKind = kind == &QelBase::classRecord;
    if (place || !named || !treelimits::isFree(named) ||
        (bExactKind ? named->getClass() != kind : !named->getClass()->isKindOf(kind)))
        return false;
    // Refuses this ship and what owns it, and a part that would grow too deep.
    if (!parts.adoptChild(named))
        return false;
    place = named;
    return true;
}

// The ship's object index; the weapon type and the power level as compact
// signed integers; then each dock's record. Reading installs the weapon. The
// profile keeps the level written; a wave save reads back no more than the
// profile's last level, once one is known.
void PlayerObject::serializeSavegame(bool bPlanetSave, SavePacket& packet)
{
    packet.doObjectIndex(this);
    int type = weapon ? weapon->weaponType : Weapon::STARTING_TYPE;
    int level = weapon ? weapon->powerLevel : Weapon::STARTING_LEVEL;
    packet.doInt(type);
    packet.doInt(level);
    if (packet.hasError())
        return;
    uint32_t* lastLevel = global ? &profileLastPowerLevel(global->profileManager.current()) : nullptr;
    if (packet.bWriting) {
        // Only a positive level is recorded in the profile.
        if (lastLevel && level > 0)
            *lastLevel = static_cast<uint32_t>(level);
        serializeDocks(bPlanetSave, packet);
        return;
    }
    // An unknown type or a negative level fails the read before anything is installed.
    if (!Weapon::isKnownType(type) || level < 0) {
        packet.fail("weapon out of range");
        return;
    }
    // Example: with profile level 8, a saved level 10 reads back as 8 in a wave save and as 10 in
    // a planet save.
    if (!bPlanetSave && lastLevel && *lastLevel > 0 && static_cast<uint32_t>(level) > *lastLevel)
        level = static_cast<int>(*lastLevel);
    rpc_local_setWeapon(type, level);
    serializeDocks(bPlanetSave, packet);
}

void PlayerObject::serializeDocks(bool bPlanetSave, SavePacket& packet)
{
    std::vector<Dock*> all = getDocks();
    // Docks read in getDocks order and stop after the first error. On a read, each dock is then
    // told whether the whole read succeeded.
    for (Dock* dock : all)
        if (!packet.hasError())
            dock->serializeSavegame(bPlanetSave, packet);
    if (packet.bWriting)
        return;
    for (Dock* dock : all)
        dock->takeSavedSatellite(!packet.hasError());
}

void PlayerObject::rpc_local_construct(PlayerInfo* newOwner) { RpcPlayerObjectConstruct::send(this, newOwner); }
void PlayerObject::rpc_local_setWeapon(int type, int level) { RpcPlayerObjectSetWeapon::send(this, type, level); }
void PlayerObject::rpc_local_setEnergy(float value) { RpcPlayerObjectSetEnergy::send(this, value); }
void PlayerObject::rpc_local_setOverheated(bool bValue) { RpcPlayerObjectSetOverheated::send(this, bValue); }

void PlayerObject::rpc_local_setPosition(float x, float y, float z)
{
    RpcPlayerObjectSetPosition::send(this, Vector3{x, y, z});
}

void PlayerObject::rpc_local_recoil(float offset, float rate) { RpcPlayerObjectRecoil::send(this, offset, rate); }

void PlayerObject::rpc_local_correctPosition(float x, float y, float z, bool bIdle)
{
    RpcPlayerObjectCorrectPosition::send(this, Vector3{x, y, z}, bIdle);
}

void PlayerObject::rpc_client_say(int textId, const std::string& text, double duration)
{
    RpcPlayerObjectSay::send(this, textId, text, duration);
}
