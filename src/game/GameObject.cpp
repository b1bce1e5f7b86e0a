/*
 * Implements the replicated game object base: class registration, the remote calls that route
 * owner, invulnerability, state change and crash through the local_ handlers, rendering, and the
 * network copy layout. Collision volumes live under the collisionVolumes container, which is
 * registered with the tree limits at construction. Each volume is refreshed after every visual
 * update, and each is torn down on this machine in the destructor. Crash tests run only on the
 * server and report through rpc_local_onCrash. The free functions at the end play sounds and
 * streams, or shake the camera, only inside an active client scope.
 */
#include "game/GameObject.h"
#include "engine/TreeLimits.h"
#include "engine/ClientScope.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/QelRandom.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/ObjectLinkNode.h"
#include "game/PlayerInfo.h"
#include "engine/ContextBlender.h"
#include "render/MovingCamera.h"
#include "render/Sound.h"
#include "render/SoundChannel.h"
#include "render/SoundStream.h"
#include <cmath>
#include <cstdlib>

// Runtime record tying GameObject to Renderable and the GAMEOBJECT id; getClass returns it.
const RuntimeClassRecord GameObject::classRecord =
    registeredClassById<GameObject, Renderable, gameclassid::GAMEOBJECT>("GameObject");

namespace {

// The position call carries x and y only.
void setPositionInPlace(GameObject& object, Vector3 at) { object.local_setPosition(at.x, at.y, at.z); }

}

using namespace gameclassid;
// Each remote call binds an id from gameclassid to a local_ handler; the rpc_local_ senders below
// go through them.
struct RpcGameObjectOnCrash : RemoteCall<GAMEOBJECT_ONCRASH, &GameObject::local_onCrash, RPC::RPC_LOCAL> {};
struct RpcGameObjectOnStateChange
    : RemoteCall<GAMEOBJECT_ONSTATECHANGE, &GameObject::local_onStateChange, RPC::RPC_LOCAL> {};
struct RpcGameObjectSetInvulnerable
    : RemoteCall<GAMEOBJECT_SETINVULNERABLE, &GameObject::local_setInvulnerable, RPC::RPC_LOCAL> {};
struct RpcGameObjectSetPlayerOwner
    : RemoteCall<GAMEOBJECT_SETPLAYEROWNER, &GameObject::local_setPlayerOwner, RPC::RPC_LOCAL> {};
// Registered so that every machine numbers the classes alike; nobody sends it.
struct RpcGameObjectSetPosition : RemoteCall<GAMEOBJECT_SETPOSITION, &setPositionInPlace, RPC::RPC_LOCAL> {};

const RuntimeClassRecord* GameObject::getClass() const { return &classRecord; }

// The volume container is placed under the tree limits from the start, before any volume is added.
GameObject::GameObject() { treelimits::keep(this, &collisionVolumes); }

// The object ends on every machine at once, so each machine ends its volumes
// itself rather than sending their deletion.
GameObject::~GameObject()
{
    // The owner reference is dropped before the volumes are torn down.
    playerOwner.set(nullptr);
    NetRole* role = theRole();
    // Always takes the current last child, so each delete must leave the list shorter for the loop
    // to end.
    while (BasicLink* node = collisionVolumes.lastChild) {
        auto* volume = static_cast<QelBase*>(node);
        // With a role, a registered volume leaves the role's registry; without one, its id is only
        // set to -1 so it no longer counts as valid.
        if (role && volume->isValidUID())
            role->unregisterObject(volume);
        else if (volume->isValidUID())
            volume->objectUID = -1;
        delete volume;
    }
}

void GameObject::render()
{
    // bChildrenFirst picks the order: QelBase::render covers the children and Renderable::render
    // the object itself.
    if (bChildrenFirst) {
        QelBase::render();
        Renderable::render();
        return;
    }
    Renderable::render();
    QelBase::render();
}

void GameObject::updateVisual()
{
    Renderable::updateVisual();
    // The volumes follow the object's transform, so each one is updated after the base visual
    // update.
    for (BasicLink* node = collisionVolumes.firstChild; node; node = node->nextSibling)
        static_cast<CollisionVolume*>(node)->update();
}

void GameObject::onStateChange()
{
    // The state value goes out before the change call, so the handler runs with the new state
    // already set.
    rpc_local_setStateValue(state);
    rpc_local_onStateChange();
}

int GameObject::calcPoints()
{
    GameController* gc = GameController::current();
    qelAssert(gc != nullptr, "GC!=NULL", "GameObject::calcPoints");
    // difficulty indexes POINTS_FACTOR, so it must be 0..2; for example, points 50 at difficulty 2
    // yields 50 * 9 = 450.
    qelAssert(gc->difficulty >= 0 && gc->difficulty <= 2, "GC->difficulty<=2", "GameObject::calcPoints");
    return points * POINTS_FACTOR[gc->difficulty];
}

// A plain object deals no damage and reports 0.
int GameObject::damage(GameObject*, int, int, float, float, float, CollisionVolume*) { return 0; }

void GameObject::local_setInvulnerable(bool bValue) { bInvulnerable = bValue; }

bool GameObject::isOnScreen()
{
    // A hidden object skips the test and returns its last bVisible.
    if (bDontDraw)
        return bVisible;
    // Caches per frame, so a second call with the same frameCount returns the stored answer
    // without calling updateVisibility again.
    if (qel->frameCount != visibilityFrame) {
        updateVisibility();
        visibilityFrame = qel->frameCount;
    }
    return bVisible;
}

PlayerInfo* GameObject::getPlayerOwner()
{
    // Asserts rather than returning null, so callers must know that an owner is set.
    qelAssert(playerOwner.get() != nullptr, "playerOwner!=NULL", "GameObject::getPlayerOwner");
    return static_cast<PlayerInfo*>(playerOwner.get());
}

void GameObject::local_setPlayerOwner(PlayerInfo* player) { playerOwner.set(player); }

void GameObject::local_setPosition(float x, float y, float z)
{
    setPosition(x, y, z);
    // The visual refresh moves the volumes with the new position.
    updateVisual();
}

void GameObject::setHeading(float angle)
{
    heading = angle;
    // A unit vector in the xy plane; for example, an angle of pi/2 gives about (0, 1, 0).
    headingVector = {std::cos(angle), std::sin(angle), 0.0f};
}

void GameObject::registerCollisionVolumes(QelBase* list)
{
    // Adds wrapping nodes rather than the volumes themselves, so the volumes stay children of this
    // object's container.
    for (BasicLink* node = collisionVolumes.firstChild; node; node = node->nextSibling)
        list->addChild(new ObjectLinkNode(static_cast<QelBase*>(node)));
}

void GameObject::checkCrashCollisions()
{
    NetRole* role = theRole();
    // Crashes are decided only on the server; other machines learn of them through the crash call.
    qelAssert(role && role->isServer(), "THEROLE->isServer()", "GameObject::checkCrashCollisions");
    GameController* gc = GameController::current();
    if (!gc)
        return;
    for (BasicLink* node = collisionVolumes.firstChild; node; node = node->nextSibling) {
        auto* own = static_cast<CollisionVolume*>(node);
        if (!own->bEnabled)
            continue;
        for (BasicLinkIterator it(&gc->enemyVolumeList, BasicLinkIterator::ITER_DELETE_REMOVED); !it.bDone;
             it.next()) {
            auto* other = static_cast<CollisionVolume*>(static_cast<ObjectLinkNode*>(it.current)->get());
            // Skips a null target, as well as one that is disabled, off the play field, or owned
            // by an object that can't be hit.
            if (!other || !other->bEnabled || !other->bInsidePlayfield ||
                (other->getOwner() && !other->getOwner()->canBeHit()))
                continue;
            if (own->sweepHitsVolume(other)) {
                rpc_local_onCrash(own, other);
                // Only the first hit per own volume is reported; testing then moves on to the next
                // own volume.
                break;
            }
        }
    }
}

namespace {

// The volumes as the container's copy holds them (a bit for any, then object
// references up to a null one). Only volumes that nothing else owns, or that
// are here already, and that belong to no other object are taken.
void readVolumes(GameObject& self, Packet* packet)
{
    // When the flag is false, nothing more is read and the container is left as it is.
    bool bAny = false;
    packet->doBool(bAny);
    if (!bAny)
        return;
    CollisionVolume* volume = nullptr;
    // Each doPointer2 reads one reference; the loop stops on a null reference or a packet error.
    while (packet->doPointer2(volume) && !packet->hasError()) {
        bool bOwnable = treelimits::isFree(volume) || volume->parent == &self.collisionVolumes;
        GameObject* holder = volume->getOwner();
        // A single foreign volume fails the whole packet, and netCopy then returns before touching
        // the owner or the transform.
        if (!bOwnable || (holder && holder != &self) || !self.collisionVolumes.adoptChild(volume)) {
            packet->fail("volume that is not the object's own");
            return;
        }
        // The pointer is reset so that the next read starts from null.
        volume = nullptr;
    }
}

}

// The registered children; the owner as an object id; position x and y,
// rotation z, scale x and y and the heading as 16-bit floats; invulnerable as
// a bit; the volumes' child list. The reader places the object in the plane
// z = 0, turned about z only, with a z scale of 1.
void GameObject::netCopy(Packet* packet)
{
    QelBase::netCopy(packet);
    PlayerInfo* owner = static_cast<PlayerInfo*>(playerOwner.get());
    packet->doPointer2(owner);
    // Writer and reader use the same order; on read, these slots are overwritten in place by
    // doFloat16.
    float values[6] = {position.x, position.y, rotation.z, scale.x, scale.y, heading};
    for (float& value : values)
        packet->doFloat16(value);
    packet->doBool(bInvulnerable);
    // The writer sends the container's own copy, while the reader has to check each volume through
    // readVolumes instead.
    if (packet->bWriting) {
        collisionVolumes.netCopy(packet);
        return;
    }
    readVolumes(*this, packet);
    // After a failed volume read, the owner and transform keep their old values.
    if (packet->hasError())
        return;
    playerOwner.set(owner);
    // The z position, the x and y rotation, and the z scale are fixed here because the writer
    // never sends them.
    Vector3 at{values[0], values[1], 0.0f}, turn{0.0f, 0.0f, values[2]}, size{values[3], values[4], 1.0f};
    setTransform(nullptr, &at, &turn, &size);
    setHeading(values[5]);
}

void GameObject::rpc_local_setPlayerOwner(PlayerInfo* player) { RpcGameObjectSetPlayerOwner::send(this, player); }
void GameObject::rpc_local_setInvulnerable(bool bValue) { RpcGameObjectSetInvulnerable::send(this, bValue); }
void GameObject::rpc_local_onStateChange() { RpcGameObjectOnStateChange::send(this); }

void GameObject::rpc_local_onCrash(CollisionVolume* own, CollisionVolume* other)
{
    RpcGameObjectOnCrash::send(this, own, other);
}

void clientPlaySound(Sound* sound)
{
    // ClientScope decides whether this pass belongs to a client; outside one, the call does
    // nothing.
    ClientScope client;
    if (client.isActive() && sound)
        sound->play();
}

void clientPlaySoundAt(Sound* sound, float x, float y, float z, float minFactor, float maxFactor)
{
    ClientScope client;
    // Only this positional variant honours the role's bSilent flag; clientPlaySound ignores it.
    if (!client.isActive() || !sound || theRole()->bSilent)
        return;
    SoundChannel channel(sound);
    channel.setPanFromPosition(x, y, z);
    float r = static_cast<float>(qelRand() & 0xFFFF) / 32768.0f;
    channel.setFrequency(1.0f + minFactor + (maxFactor - minFactor) * r, 0.0);
    channel.play();
}

void clientPlayStream(SoundStream* stream)
{
    ClientScope client;
    if (client.isActive() && stream)
        stream->playIfInactive();
}

void clientShakeCamera(double amplitude, double duration)
{
    ClientScope client;
    GameController* gc = GameController::current();
    if (!client.isActive() || !gc)
        return;
    // The amplitude and duration are narrowed to float for the controller's shake.
    gc->client_shakeCamera(static_cast<float>(amplitude), static_cast<float>(duration));
}
