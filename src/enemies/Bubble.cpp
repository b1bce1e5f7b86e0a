/*
 * A shield bubble tied to an owner enemy and, optionally, a partner. It alternates between whole
 * and popped on timers, and only while whole is it drawn with its collision volume enabled. Hits
 * only make it wobble, stretching it along x and squashing it along y. On the server it copies the
 * owner's invulnerability, and it destroys itself, credited to a random player's ship, once the
 * owner or partner is no longer alive. netCopy checks the state and scale it reads before taking
 * them.
 */
#include "enemies/Bubble.h"
#include "engine/ErrorManager.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/EnemyLooks.h"
#include "engine/ClientScope.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIds.h"
#include "game/motion/MotionSequencer.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "render/Skin.h"
#include <cmath>

const RuntimeClassRecord Bubble::classRecord = registeredClassById<Bubble, Enemy, gameclassid::BUBBLE>("Bubble");
const RuntimeClassRecord* Bubble::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcBubbleConstruct
    : RemoteCall<BUBBLE_CONSTRUCT,
                 static_cast<void (Bubble::*)(Enemy*, Enemy*, float, double, double, double)>(&Bubble::local_construct),
                 RPC::RPC_LOCAL> {};
struct RpcBubbleOnStateChange : RemoteCall<BUBBLE_ONSTATECHANGE, &Bubble::local_onStateChange, RPC::RPC_LOCAL> {};
struct RpcBubbleOnHitNoDamage : RemoteCall<BUBBLE_ONHITNODAMAGE, &Bubble::local_onHitNoDamage, RPC::RPC_LOCAL> {};
struct RpcBubbleDestroy : RemoteCall<BUBBLE_DESTROY, &Bubble::local_destroy, RPC::RPC_LOCAL> {};

namespace {
constexpr float WOBBLE_FREQUENCY = 32.0f;
constexpr float WOBBLE_DEPTH = 0.1f;

// These are the only states that netCopy accepts.
bool isBubbleState(int state) { return state == Bubble::STATE_WHOLE || state == Bubble::STATE_POPPED; }

// The ship of a random player, or none.
GameObject* randomPlayerShip()
{
    MyRootObject* root = MyRootObject::current();
    PlayerInfo* player = root ? root->findRandomPlayerInfo_local() : nullptr;
    return player ? dynamic_cast<GameObject*>(player->ship.get()) : nullptr;
}
}

Bubble::Bubble()
{
    bCounted = false;
    setSkin(EnemyLooks::frame("bubble", 0));
}

Bubble::~Bubble() = default;

// A group has no hit points of its own: it lives until it is removed.
bool Bubble::isAlive(const QelBase* enemy)
{
    auto* alive = dynamic_cast<const Enemy*>(enemy);
    // A null pointer or a non-enemy fails the cast and counts as dead, so callers may pass any
    // reference.
    return alive && !alive->bRemoved && (alive->hitPoints > 0 || dynamic_cast<const EnemyGroup*>(alive));
}

float Bubble::stretch(float amount)
{
    // An amount of 0 gives 1. An amount of 1 gives 1 + sin(32) * 0.1, about 1.055. The swing
    // shrinks along with the amount.
    return 1.0f + std::sin(WOBBLE_FREQUENCY * amount) * WOBBLE_DEPTH * amount;
}

void Bubble::local_construct(Enemy* newOwner, Enemy* newPartner, float radius, double firstPopDelay,
                             double newVisibleTime, double newHiddenTime)
{
    Enemy::local_construct();
    owner.set(newOwner);
    partner.set(newPartner);
    bHasPartner = newPartner != nullptr;
    visibleTime = newVisibleTime;
    hiddenTime = newHiddenTime;
    // A bubble needs a size: a radius from a message that is none is refused.
    if (!isSaneSize(radius)) {
        qelLog("Bubble::local_construct", "WARNING: bubble radius %g refused.", radius);
        radius = DEFAULT_RADIUS;
    }
    // A single hit point that the statistics never see.
    rpc_local_setHitPoints(1, 0);
    // Without a skin width, the width becomes 2 * radius and the scale becomes 1. A radius of 40
    // on a 64-wide skin gives a scale of 1.25.
    float width = pSkin && pSkin->width > 0.0f ? pSkin->width : 2.0f * radius;
    CollisionVolume* volume = addVolume(0.0f, 0.0f, VOLUME_RADIUS_FACTOR * width);
    volume->rpc_local_setDamageFactor(0.0f);
    bubbleScale = 2.0f * radius / width;
    setScale(bubbleScale);
    updateVisual();
    // The first change, into popped, is requested with firstPopDelay. After that,
    // local_onStateChange keeps the cycle going.
    rpc_local_gotoState(STATE_POPPED, firstPopDelay);
}

void Bubble::showState()
{
    bDontDraw = state == STATE_POPPED;
    for (BasicLink* node = collisionVolumes.firstChild; node; node = node->nextSibling)
        if (auto* volume = dynamic_cast<CollisionVolume*>(node))
            volume->rpc_local_setEnabled(state == STATE_WHOLE);
}

void Bubble::local_onStateChange()
{
    showState();
    // Whole lasts visibleTime and popped lasts hiddenTime. The pop sound plays each time the
    // bubble enters popped.
    if (state == STATE_WHOLE) {
        gotoState(STATE_POPPED, visibleTime);
    } else if (state == STATE_POPPED) {
        EnemyLooks::playSound("bubblePop", position, 0.0f, 0.5f);
        gotoState(STATE_WHOLE, hiddenTime);
    }
}

void Bubble::tick(double time, double dt)
{
    wobble.tick(time, dt);
    {
        ServerScope server;
        if (server.isActive() && !bRemoved)
            followOwner();
    }
    Enemy::tick(time, dt);
}

void Bubble::followOwner()
{
    auto* held = static_cast<Enemy*>(owner.get());
    // held is used only after isAlive has confirmed it is a live Enemy. Invulnerability is sent
    // only when it differs from the owner's, not on every tick.
    if (isAlive(held) && (!bHasPartner || isAlive(partner.get()))) {
        if (bInvulnerable != held->bInvulnerable)
            rpc_local_setInvulnerable(held->bInvulnerable);
        return;
    }
    // The killer is a random player's ship, or none when no player or ship is found.
    rpc_local_destroy(randomPlayerShip());
}

void Bubble::followMotion()
{
    position = motionSequencer->position;
    float s = stretch(wobble.value);
    // x is multiplied by the stretch and y divided by it, so a stretch of 1.1 makes the bubble 10%
    // wider and about 9% shorter.
    setScaleXYZ(bubbleScale * s, bubbleScale / s, 1.0f);
    updateVisual();
}

void Bubble::local_onHitNoDamage(GameObject* attacker, Vector3 at)
{
    // Each no-damage hit restarts the wobble at 1, and it then falls back toward 0.
    wobble.setValue(1.0f);
    wobble.setTarget(0.0f, 0.0f);
    EnemyLooks::playSound("bubbleGlop", at, 0.0f, 0.0f);
}

void Bubble::local_destroy(GameObject* killer)
{
    Enemy::local_destroy(killer);
    // A popped bubble has made its sound already.
    if (state == STATE_WHOLE)
        EnemyLooks::playSound("bubblePop", position, 0.0f, 0.5f);
}

// Layout after the enemy: state (compact signed), owner and partner (object
// references), bHasPartner (bit), visibleTime and hiddenTime (16-bit doubles),
// bubbleScale (16-bit float). A state the bubble does not have fails the packet.
void Bubble::netCopy(Packet* packet)
{
    Enemy::netCopy(packet);
    int copiedState = state;
    packet->doInt(copiedState);
    QelBase* copiedOwner = owner.get();
    QelBase* copiedPartner = partner.get();
    packet->doPointer2(copiedOwner);
    packet->doPointer2(copiedPartner);
    packet->doBool(bHasPartner);
    packet->doDouble16(visibleTime);
    packet->doDouble16(hiddenTime);
    packet->doFloat16(bubbleScale);
    // Writing, or a packet already in error, stops here. Everything below checks values read from
    // another machine.
    if (packet->bWriting || packet->hasError())
        return;
    if (!isBubbleState(copiedState)) {
        packet->fail("unknown bubble state");
        return;
    }
    // A bubble not yet built copies a scale of 0; no number or a negative one is refused.
    if (!(bubbleScale >= 0.0f && bubbleScale < 1e30f)) {
        packet->fail("bubble scale out of range");
        bubbleScale = 1.0f;
        return;
    }
    // State, owner and partner are taken only after both checks pass; the other fields were read
    // into place directly.
    state = copiedState;
    owner.set(copiedOwner);
    partner.set(copiedPartner);
}

void Bubble::netPostReplicate()
{
    Enemy::netPostReplicate();
    bDontDraw = state == STATE_POPPED;
}

void Bubble::rpc_local_construct(Enemy* newOwner, Enemy* newPartner, float radius, double firstPopDelay,
                                 double newVisibleTime, double newHiddenTime)
{
    RpcBubbleConstruct::send(this, newOwner, newPartner, radius, firstPopDelay, newVisibleTime, newHiddenTime);
}
