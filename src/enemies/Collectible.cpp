/*
 * Shared machinery for pickups. Each server tick tests the pickup against the ships' primary
 * volumes and, on the first touch, sends the collected call; that call pays the points and lets
 * the server remove the pickup. Kinds call throwFrom or fallFrom once, then tickThrown or
 * tickFalling every tick. Every machine moves the pickup the same way, but only the server bounces
 * it or drops it below the view, and it sends its corrections through sendMotion. The helpers for
 * sheets, frames, sounds, weapons and unknown table values serve the kinds.
 */
#include "enemies/Collectible.h"
#include "engine/ClientScope.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/ObjectLinkNode.h"
#include "game/PlayerInfo.h"
#include "player/PlayerObject.h"
#include "player/Weapon.h"
#include "engine/Qel.h"
#include "engine/QelRandom.h"
#include "engine/ResourceManager.h"
#include "render/Sound.h"
#include "render/SoundGroup.h"
#include "render/Texture.h"
#include <cmath>

const RuntimeClassRecord Collectible::classRecord =
    registeredClassById<Collectible, GameObject, gameclassid::COLLECTIBLE>("Collectible");
const RuntimeClassRecord* Collectible::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcCollectibleOnCollected
    : RemoteCall<COLLECTIBLE_ONCOLLECTED, &Collectible::local_onCollected, RPC::RPC_LOCAL> {};
struct RpcCollectibleSetCollector
    : RemoteCall<COLLECTIBLE_SETCOLLECTOR, &Collectible::local_setCollector, RPC::RPC_LOCAL> {};

Collectible::Collectible()
{
    collisionSensitivity = REACH_SCALE;
    // Only the look depends on it, so each machine draws its own.
    animPhase = localFraction();
}

// Drops the reserved player before the pickup goes.
Collectible::~Collectible() { collector.set(nullptr); }

float Collectible::localFraction() { return static_cast<float>(qelRand() & 0xFFFF) / 32768.0f; }

GameController& Collectible::controller(const char* where)
{
    GameController* gc = GameController::current();
    // A missing controller fails here, naming the caller given in where.
    qelAssert(gc != nullptr, "GC!=NULL", where);
    return *gc;
}

PlayerObject* Collectible::shipOf(CollisionVolume* by)
{
    GameObject* owner = by ? by->getOwner() : nullptr;
    // The class check comes first, so a volume owned by anything but a ship gives null instead of
    // a wrong cast.
    if (!owner || !owner->getClass()->isKindOf(&PlayerObject::classRecord))
        return nullptr;
    return static_cast<PlayerObject*>(owner);
}

PlayerInfo* Collectible::playerOf(CollisionVolume* by)
{
    GameObject* owner = by ? by->getOwner() : nullptr;
    return owner ? static_cast<PlayerInfo*>(owner->playerOwner.get()) : nullptr;
}

// Server only. The ships' primary volumes in list order: the first one in
// reach collects, so at most one ship takes a pickup in a frame.
void Collectible::collect()
{
    GameController& gc = controller("Collectible::tick");
    const float point[3] = {position.x, position.y, position.z};
    // For example, 0.75 of a 20-unit bounding radius at zoom 1 reaches 15 units.
    float reach = collisionSensitivity * boundsRadius * gc.zoom;
    for (BasicLink* node = gc.playerVolumeList.firstChild; node; node = node->nextSibling) {
        if (node->bRemoved)
            continue;
        auto* volume = static_cast<CollisionVolume*>(static_cast<ObjectLinkNode*>(node)->get());
        // Volumes that are removed, disabled, off the playfield or not primary cannot collect, and
        // neither can ships that are ownerless or invulnerable.
        if (!volume || !volume->bEnabled || !volume->bInsidePlayfield || !volume->bPrimary)
            continue;
        if (!volume->getOwner() || volume->getOwner()->bInvulnerable)
            continue;
        // A reserved pickup is passed over by every other player's ship.
        if (collector.get() && playerOf(volume) != collector.get())
            continue;
        if (volume->isNearPoint(point, reach)) {
            // Returning after the first hit means only one collected call goes out per frame.
            rpc_local_onCollected(volume);
            return;
        }
    }
}

void Collectible::tick(double time, double dt)
{
    NetRole* role = theRole();
    // The bRemoved check stops a pickup that is already taken or removed from being collected
    // again.
    if (role && role->isServer() && !bRemoved) {
        ServerScope server;
        collect();
    }
    GameObject::tick(time, dt);
}

void Collectible::local_onCollected(CollisionVolume* by)
{
    PlayerInfo* player = playerOf(by);
    // A pickup with zero points, such as one left by makeInert, pays nothing.
    if (player && points > 0)
        player->rpc_local_addScore(points);
    // Only an active server scope removes the pickup; clients leave the removal to the server.
    ServerScope server;
    if (server.isActive())
        remove();
}

void Collectible::local_setCollector(PlayerInfo* player) { collector.set(player); }

// Layout after the game object: collector (object reference).
void Collectible::netCopy(Packet* packet)
{
    GameObject::netCopy(packet);
    packet->doPointerOfClass<PlayerInfo>(collector);
}

void Collectible::throwFrom(const Vector3& at)
{
    NetRandom& random = theRole()->random;
    // The role's generator gives an angle in [0, 2π) and a speed in [100, 300).
    float angle = random.getF(TWO_PI);
    float speed = random.getF(200.0f) + 100.0f;
    position = at;
    velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0.0f};
    updateVisual();
}

void Collectible::fallFrom(const Vector3& at)
{
    position = at;
    velocity = {0.0f, -(theRole()->random.getF(50.0f) + 50.0f), 0.0f};
    updateVisual();
}

void Collectible::moveThrown(double dt)
{
    // Gravity is added before the move: with dt 0.1, the vertical speed first drops by 25.6.
    velocity.y += GRAVITY * static_cast<float>(dt);
    moveStraight(dt);
}

bool Collectible::bounce()
{
    GameController& gc = controller("Collectible::bounce");
    FloatRect field = gc.getVisibleRect();
    bool bBounced = false;
    // Each side flips only a pickup still heading outward, so one that is already turning back is
    // not turned again.
    if (position.x < field.x0 && velocity.x < 0.0f) {
        velocity.x = std::fabs(velocity.x);
        bBounced = true;
    } else if (position.x > field.x1 && velocity.x > 0.0f) {
        velocity.x = -std::fabs(velocity.x);
        bBounced = true;
    }
    if (position.y < gc.getBottomEdge() && velocity.y < 0.0f) {
        // The whole velocity is reflected upward and halved. A vy of -120 becomes 60 and the
        // pickup bounces on; a vy of -90 becomes 45, below LANDING_SPEED, and the pickup is
        // removed.
        velocity = Vector3{velocity.x, std::fabs(velocity.y), velocity.z} * 0.5f;
        if (velocity.y < LANDING_SPEED) {
            remove();
            // Returning false here means the caller sends no motion for a removed pickup.
            return false;
        }
        bBounced = true;
    }
    return bBounced;
}

void Collectible::applyMotion(const Vector3& at, const Vector3& newVelocity)
{
    position = at;
    velocity = newVelocity;
    updateVisual();
}

void Collectible::tickThrown(double dt)
{
    moveThrown(dt);
    updateVisual();
    NetRole* role = theRole();
    if (!role || !role->isServer() || bRemoved)
        return;
    ServerScope server;
    // Only a changed motion is sent, which keeps clients in step with the server's bounce.
    if (bounce())
        sendMotion();
}

Texture* Collectible::findSheet(const char* name)
{
    QelBase* resource = qel && qel->pResourceManager ? qel->pResourceManager->find(name, false) : nullptr;
    // The result is null when there is no resource manager, no resource of that name, or a
    // resource that is not a texture.
    return resource && resource->getClass()->isKindOf(&Texture::classRecord) ? static_cast<Texture*>(resource) : nullptr;
}

Sound* Collectible::pickSound(const char* name)
{
    // A single sound of that name takes precedence over a group.
    if (Sound* sound = Sound::find(name))
        return sound;
    QelBase* resource = qel && qel->pResourceManager ? qel->pResourceManager->find(name, false) : nullptr;
    auto* group = dynamic_cast<SoundGroup*>(resource);
    return group ? group->pick() : nullptr;
}

void Collectible::playSound(const char* name, float maxRaise)
{
    // Only a single sound is looked up here, not a group as in pickSound.
    clientPlaySoundAt(Sound::find(name), position.x, position.y, position.z, 0.0f, maxRaise);
}

void Collectible::tickFalling(double dt)
{
    moveStraight(dt);
    updateVisual();
    NetRole* role = theRole();
    if (!role || !role->isServer() || bRemoved)
        return;
    ServerScope server;
    FloatRect field = controller("Collectible::tickFalling").getVisibleRect();
    // With y0 at 300 and y1 at -300, the line is y = -300. The pickup must also be off screen
    // before it is removed.
    if (position.y < -(field.y0 - field.y1) * 0.5f && !isOnScreen())
        remove();
}

int Collectible::advanceFrame(double dt, int frames)
{
    animPhase = std::fmod(animPhase + static_cast<float>(dt), 1.0f);
    // With 8 frames, phase 0.5 gives index 3. A frame count of 0 gives -1, which frameOf turns
    // into null, so nothing is shown.
    return static_cast<int>(animPhase * static_cast<float>(frames - 1));
}

Skin* Collectible::frameOf(Texture* sheet, int index)
{
    if (!sheet || index < 0 || index >= static_cast<int>(sheet->skins.size()))
        return nullptr;
    return sheet->skins[size_t(index)].get();
}

void Collectible::showFrame(Texture* sheet, int index)
{
    Skin* skin = frameOf(sheet, index);
    // setSkin is skipped when the frame is already shown.
    if (skin && skin != pSkin)
        setSkin(skin);
}

void Collectible::weaponOf(PlayerObject* ship, int& type, int& level)
{
    type = -1;
    level = 0;
    if (ship && ship->weapon) {
        type = ship->weapon->weaponType;
        level = ship->weapon->powerLevel;
    }
}

void Collectible::checkMaxPower(PlayerInfo* player, int level)
{
    // The test is equality, so only the power step that lands exactly on the top level pays.
    if (player && level == MAX_POWER_LEVEL)
        player->rpc_local_giveBonus(PlayerInfo::BONUS_MAXPOWER, 0);
}

bool Collectible::checkKnown(bool bKnown, const char* function)
{
    if (bKnown)
        return true;
    if (isClientRole()) {
        qelLog(function, "Unknown type ignored.");
        return false;
    }
    fatalError(function, "Unknown type.");
}

void Collectible::makeInert()
{
    // Zero points also means a later collection pays nothing.
    points = 0;
    bDontDraw = true;
    ServerScope server;
    if (server.isActive())
        remove();
}

void Collectible::rpc_local_onCollected(CollisionVolume* by) { RpcCollectibleOnCollected::send(this, by); }
void Collectible::rpc_local_setCollector(PlayerInfo* player) { RpcCollectibleSetCollector::send(this, player); }
