/*
 * Keeps an electric beam stretched between two endpoint objects and runs it through a repeating
 * on/off cycle. Each tick re-measures the arc from the endpoints. `local_onStateChange` chains
 * `STATE_ON` and `STATE_OFF` through `gotoState`, with `onTime` and `offTime` as the delays. On
 * clients, `showOnClient` animates the arc, or the warning beam near the end of an off spell, plus
 * the end caps and the hum. On the server, `burnShips` casts the arc against every player volume
 * and sends each hit through `rpc_local_damage`, so every peer applies the same burn.
 */
#include "enemies/Fence.h"
#include "effects/AttachedBeam.h"
#include "effects/EffectTools.h"
#include "effects/ElectricityArcSkin.h"
#include "enemies/EnemyLooks.h"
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
#include "game/MyRootObject.h"
#include "game/ObjectLinkNode.h"
#include "game/PlayerInfo.h"
#include "player/Bullet.h"
#include "player/SoundLoop.h"
#include "render/Quad.h"
#include "render/Sound.h"
#include <cmath>

const RuntimeClassRecord Fence::classRecord = registeredClassById<Fence, Enemy, gameclassid::FENCE>("Fence");
const RuntimeClassRecord* Fence::getClass() const { return &classRecord; }

using namespace gameclassid;
// The cast picks the seven-argument overload of `local_construct`, because the name is also
// inherited from `Enemy` and a bare member pointer would be ambiguous.
struct RpcFenceConstruct
    : RemoteCall<FENCE_CONSTRUCT,
                 static_cast<void (Fence::*)(GameObject*, GameObject*, float, double, double, double, float)>(
                     &Fence::local_construct),
                 RPC::RPC_LOCAL> {};
struct RpcFenceDamage : RemoteCall<FENCE_DAMAGE, &Fence::local_damage, RPC::RPC_LOCAL> {};
struct RpcFenceOnStateChange : RemoteCall<FENCE_ONSTATECHANGE, &Fence::local_onStateChange, RPC::RPC_LOCAL> {};
struct RpcFenceDestroy : RemoteCall<FENCE_DESTROY, &Fence::local_destroy, RPC::RPC_LOCAL> {};

namespace {
constexpr int LEFT_MIDDLE = 4;
constexpr float ARC_TAPER = 0.25f;
constexpr float WARNING_SCROLL = -0.25f;
constexpr UColor WARNING_COLOUR = 0xFF80FF00;
constexpr double HUM_FADE_IN = 0.25;
constexpr float PI = 3.1415927f;

// Used only as the killer credited when the fence ends itself. It yields null when there is no
// root object, no player can be found, or the ship is not a `GameObject`.
GameObject* randomPlayerShip()
{
    MyRootObject* root = MyRootObject::current();
    PlayerInfo* player = root ? root->findRandomPlayerInfo_local() : nullptr;
    return player ? dynamic_cast<GameObject*>(player->ship.get()) : nullptr;
}

// Left and top edges count as inside; right and bottom do not. With x0=0, x1=800, y0=600, y1=0,
// the point (0, 600) is inside, but (800, 300) and (400, 0) are not.
bool insideField(const FloatRect& field, const Vector3& p)
{
    return field.x0 <= p.x && p.x < field.x1 && field.y1 < p.y && p.y <= field.y0;
}
}

// The arc uses 16 segments at high detail and 8 otherwise. The reference quad and the warning beam
// are set up only when their frames are quads. Otherwise `warningBeam` stays null, and both
// `render` and `showOnClient` check for that before using it.
Fence::Fence()
{
    bCounted = false;
    arc = new ElectricityArcSkin(ElectricityArcSkin::MODE_WAVE, EffectTools::isHighDetail() ? 16 : 8);
    arc->profileMix = ARC_TAPER;
    if (auto* reference = dynamic_cast<Quad*>(EnemyLooks::frame("electroBeam1", 0)))
        arc->setRefQuad(reference);
    pSkin = arc;
    bOwnsSkin = true;
    for (Renderable* cap : {&endpointSpriteA, &endpointSpriteB})
        cap->setSkin(EnemyLooks::frame("fenceEndpoint", 0));
    if (auto* beam = dynamic_cast<Quad*>(EnemyLooks::frame("warningBeam", 0))) {
        warningBeam = std::make_unique<AttachedBeam>(beam, WARNING_SCROLL);
        warningBeam->color = WARNING_COLOUR;
    }
}

Fence::~Fence()
{
    // The hum fades out as its loop ends.
    humLoop.reset();
    // Both endpoint links are cleared, so the fence holds no references to its endpoints once it
    // is gone.
    warningBeam.reset();
    endpointA.set(nullptr);
    endpointB.set(nullptr);
}

void Fence::local_construct(GameObject* newEndpointA, GameObject* newEndpointB, float newInset, double newOnTime,
                            double newOffTime, double firstDelay, float newScale)
{
    // The base enemy is constructed first, so the endpoint, timing and scale values set below are
    // not overwritten by it.
    Enemy::local_construct();
    endpointA.set(newEndpointA);
    endpointB.set(newEndpointB);
    inset = newInset;
    onTime = newOnTime;
    offTime = newOffTime;
    // The beam is measured in units of the scale: one that is no size is refused.
    if (!(newScale > 0.0f && newScale < 1e30f)) {
        // The negated range test also sends NaN, negative, zero and infinite scales here, and they
        // all fall back to 1.
        qelLog("Fence::local_construct", "WARNING: fence scale %g refused.", newScale);
        newScale = 1.0f;
    }
    setScale(newScale);
    // The first switch-on comes after `firstDelay`, and the warning countdown is timed against it.
    // For example, a delay of 3 with a `warningTime` of 1 gives a countdown of 2, so the warning
    // beam shows for the last second before the fence comes on.
    gotoState(STATE_ON, firstDelay);
    warningCountdown = firstDelay - warningTime;
}

// This function alternates the two states, each one scheduling the other. With `onTime` 2 and
// `offTime` 3, the cycle lasts 5 seconds. The warning countdown is reset to 2 on each switch-off,
// so the warning appears 2 seconds into the off spell.
void Fence::local_onStateChange()
{
    if (state == STATE_ON) {
        startHum();
        gotoState(STATE_OFF, onTime);
    } else if (state == STATE_OFF) {
        // Dropping the loop stops the hum as soon as the fence switches off.
        humLoop.reset();
        warningCountdown = offTime - warningTime;
        gotoState(STATE_ON, offTime);
    }
}

void Fence::startHum()
{
    // On the server this does nothing, so `humLoop` is only ever set on clients.
    ClientScope client;
    if (!client.isActive())
        return;
    humLoop = std::make_unique<SoundLoop>();
    // The hum fades in over a quarter of a second. `showOnClient` keeps moving it to the fence's
    // middle afterwards.
    humLoop->play(Sound::find("plasmaMiss"), position.x, position.y, position.z, 1.0f, HUM_FADE_IN);
}

Vector3 Fence::along(float distance) const
{
    // Measured from `position`, which is the inset start of the arc, not endpoint A itself.
    return position + Vector3{std::cos(angle), std::sin(angle), 0.0f} * distance;
}

// The point a crossing at distance s along the arc is hit, measured from
// endpoint A itself.
Vector3 Fence::damagePoint(float distance) const
{
    auto* a = static_cast<GameObject*>(endpointA.get());
    Vector3 from = a ? a->position : position;
    return from + Vector3{std::cos(angle), std::sin(angle), 0.0f} * distance;
}

void Fence::tick(double time, double dt)
{
    auto* a = static_cast<GameObject*>(endpointA.get());
    auto* b = static_cast<GameObject*>(endpointB.get());
    // Angle, length and position are recomputed every tick, so the fence follows endpoints that
    // move. For endpoints 100 apart with an inset of 10, the arc is 80 long and starts 10 units
    // from A.
    if (a && b) {
        Vector3 d = b->position - a->position;
        angle = std::atan2(d.y, d.x);
        arcLength = std::sqrt(d.x * d.x + d.y * d.y) - 2.0f * inset;
        position = a->position + Vector3{std::cos(angle), std::sin(angle), 0.0f} * inset;
        rotation.z = angle;
        updateVisual();
        showOnClient(time, dt);
        burnShips();
    } else {
        // Only the server ends a fence whose endpoint has gone. The `bRemoved` test keeps the
        // destroy call from being sent again on later ticks. `Enemy::tick` still runs below in
        // both branches.
        ServerScope server;
        if (server.isActive() && !bRemoved)
            rpc_local_destroy(randomPlayerShip());
    }
    Enemy::tick(time, dt);
}

void Fence::showOnClient(double time, double dt)
{
    ClientScope client;
    if (!client.isActive())
        return;
    if (state == STATE_ON) {
        // `fmod(2t, 1)` makes the texture scroll from 0 to -1 twice per second, then repeat.
        arc->textureShift = -static_cast<float>(std::fmod(2.0 * time, 1.0));
        // A copy may still bring a scale of no size.
        float unit = scale.x > 0.0f ? scale.x : 1.0f;
        // The arc skin is measured in units of the scale. A length of 80 at scale 2 is therefore
        // set as 40, so the drawn arc still spans 80.
        arc->setLength(arcLength / unit, 1.0f, 0.0f);
        arc->tick(time, dt);
        arc->setAlignment(LEFT_MIDDLE);
        updateVisual();
    } else if (state == STATE_OFF) {
        // The countdown only runs down while the fence is off. Once it reaches zero, the warning
        // beam is laid along the whole arc.
        warningCountdown -= dt;
        if (warningCountdown <= 0.0 && warningBeam) {
            warningBeam->setLength(arcLength);
            warningBeam->setTransform(nullptr, &position, &rotation, nullptr);
            warningBeam->tick(time, dt);
        }
    }
    Vector3 capScale{scale.x, scale.y, 1.0f};
    // The cap at B is turned half a circle so it faces back along the arc towards A.
    Vector3 turned{0.0f, 0.0f, angle + PI};
    endpointSpriteA.setTransform(nullptr, &position, &rotation, &capScale);
    Vector3 end = along(arcLength);
    endpointSpriteB.setTransform(nullptr, &end, &turned, &capScale);
    if (humLoop) {
        // This branch is only reached from `tick` after both endpoints were checked, and the hum
        // sits at the endpoints' midpoint. Because the inset is equal at both ends, that is also
        // the arc's middle.
        auto* a = static_cast<GameObject*>(endpointA.get());
        auto* b = static_cast<GameObject*>(endpointB.get());
        Vector3 middle = (a->position + b->position) * 0.5f;
        humLoop->setPosition(middle.x, middle.y, middle.z, true);
    }
}

void Fence::burnShips()
{
    ServerScope server;
    GameController* gc = GameController::current();
    // Damage is decided only on the server and only while the fence is on. Clients learn of each
    // hit through `rpc_local_damage`.
    if (!server.isActive() || state != STATE_ON || !gc)
        return;
    const float origin[3] = {position.x, position.y, position.z};
    for (BasicLink* node = gc->playerVolumeList.firstChild; node; node = node->nextSibling) {
        auto* volume = static_cast<CollisionVolume*>(static_cast<ObjectLinkNode*>(node)->get());
        float distance = 0.0f;
        // Removed links, unhittable volumes and volumes the beam misses are skipped. For a hit,
        // `distance` is how far along the arc the crossing lies.
        if (node->bRemoved || !Bullet::isHittable(volume) ||
            !volume->intersectBeam(origin, angle, arcLength, 0.0f, false, &distance, nullptr))
            continue;
        rpc_local_damage(volume, damagePoint(distance));
    }
}

void Fence::local_damage(CollisionVolume* volume, Vector3 at)
{
    // A null volume is ignored. Otherwise the burn is applied with the fixed `BURN_DAMAGE` and
    // `BURN_KINDS`, at the given point.
    if (volume)
        volume->damageOwner(this, BURN_DAMAGE, static_cast<int>(BURN_KINDS), at.x, at.y, at.z);
}

void Fence::render()
{
    // While the fence is on, the base render draws the arc skin. While it is off, nothing is drawn
    // along the arc until the warning countdown has expired.
    if (state == STATE_ON)
        Enemy::render();
    else if (warningCountdown <= 0.0 && warningBeam)
        warningBeam->render();
    endpointSpriteA.render();
    endpointSpriteB.render();
}

void Fence::local_destroy(GameObject* killer)
{
    // The spark below sounds only when the fence was on and both ends of its arc lay within the
    // playfield.
    Enemy::local_destroy(killer);
    GameController* gc = GameController::current();
    if (state != STATE_ON || !gc)
        return;
    FloatRect field = gc->getPlayfieldRect();
    Vector3 end = along(arcLength);
    if (insideField(field, position) && insideField(field, end))
        EnemyLooks::playSound("electricSpark1", along(arcLength * 0.5f), -0.1f, 0.1f);
}

// Layout after the enemy: state (compact signed), endpointA and endpointB
// (object references), inset (16-bit float), onTime and offTime (16-bit
// doubles). A state the fence does not have fails the packet.
void Fence::netCopy(Packet* packet)
{
    Enemy::netCopy(packet);
    // The state and both links go through locals, so a value read from a peer can be checked
    // before it replaces the fence's own. The `dynamic_cast` turns a reference to any
    // non-`GameObject` into null.
    int copiedState = state;
    packet->doInt(copiedState);
    QelBase* a = endpointA.get();
    QelBase* b = endpointB.get();
    packet->doPointer2(a);
    packet->doPointer2(b);
    packet->doFloat16(inset);
    packet->doDouble16(onTime);
    packet->doDouble16(offTime);
    if (packet->bWriting || packet->hasError())
        return;
    if (!isFenceState(copiedState)) {
        packet->fail("unknown fence state");
        return;
    }
    state = copiedState;
    endpointA.set(dynamic_cast<GameObject*>(a));
    endpointB.set(dynamic_cast<GameObject*>(b));
}

void Fence::rpc_local_construct(GameObject* newEndpointA, GameObject* newEndpointB, float newInset, double newOnTime,
                                double newOffTime, double firstDelay, float newScale)
{
    // Each of these only forwards its arguments through its registered remote call to the matching
    // `local_` method.
    RpcFenceConstruct::send(this, newEndpointA, newEndpointB, newInset, newOnTime, newOffTime, firstDelay, newScale);
}
void Fence::rpc_local_damage(CollisionVolume* volume, Vector3 at) { RpcFenceDamage::send(this, volume, at); }
