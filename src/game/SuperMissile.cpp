/*
 * Flies a missile from its spawn point straight at the play-field centre and blasts every enemy
 * when it gets there. Each machine moves the missile itself from the replicated speed. The server
 * alone decides arrival, sends the detonation call and removes the missile. Clients animate the
 * skin and steer an exhaust trail. The static blast is shared with the mine: it clears enemy
 * bullets, damages all enemies, and on clients adds a ring, an optional particle burst, camera
 * shake and a sound.
 */
#include "game/SuperMissile.h"
#include "app/Global.h"
#include "effects/EffectTools.h"
#include "effects/RingWave.h"
#include "engine/ClientScope.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ResourceManager.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/PlayerInfo.h"
#include "render/ExplosionParticleBurst.h"
#include "render/Quad.h"
#include "render/Sound.h"
#include <algorithm>
#include <cmath>

const RuntimeClassRecord SuperMissile::classRecord =
    registeredClassById<SuperMissile, GameObject, gameclassid::SUPERMISSILE>("SuperMissile");

struct RpcSuperMissileConstruct
    : RemoteCall<gameclassid::SUPERMISSILE_CONSTRUCT, &SuperMissile::local_construct, RPC::RPC_LOCAL> {};
struct RpcSuperMissileDetonate
    : RemoteCall<gameclassid::SUPERMISSILE_DETONATE, &SuperMissile::local_detonate, RPC::RPC_LOCAL> {};

namespace {

constexpr UColor RING_COLOUR = 0xFFFF8000;
constexpr float RING_RADIUS = 800.0f;
constexpr double RING_INNER_START = 0.25;
constexpr double RING_RATE = 1.25;
constexpr double SHAKE_STRENGTH = 0.15;
constexpr double SHAKE_TIME = 0.75;
// Frames of the missile's animation per second.
constexpr float ANIMATION_RATE = 3.0f;
// The exhaust's point behind the missile, in the missile's frame.
constexpr float EXHAUST_BEHIND = -13.0f;
constexpr float PI = 3.14159265f;

void addFrontEffect(QelBase* effect)
{
    // Takes ownership of the effect: it is either handed to the front effect layer or deleted
    // right away, so callers must not touch it afterwards.
    GameController* gc = GameController::current();
    if (gc && gc->frontEffectLayer)
        gc->frontEffectLayer->addChild(effect);
    else
        delete effect;
}

}

const RuntimeClassRecord* SuperMissile::getClass() const { return &classRecord; }

SuperMissile::SuperMissile()
{
    // If no frames are found, the missile keeps whatever skin it had and the animation does
    // nothing.
    frames = EffectTools::findFrames("superMissile");
    if (!frames.empty())
        setSkin(frames.front());
}

SuperMissile::~SuperMissile() = default;

void SuperMissile::local_construct(PlayerInfo* owner, float x, float y, float z)
{
    rpc_local_setPlayerOwner(owner);
    setPosition(x, y, z);
    updateVisual();
    // The heading points from the spawn point to the origin; from (100, 0) it is atan2(0, -100) =
    // pi.
    setHeading(std::atan2(0.0f - y, 0.0f - x));
    rotation.z = heading;
    updateVisual();
    NetRole* role = theRole();
    // Only clients get the exhaust trail; the server never creates or renders it.
    if (role && !role->isServer() && global) {
        exhaust = std::make_unique<ExhaustRocket>();
        exhaust->width = 16.0f;
        exhaust->speed = 0.0f;
        exhaust->position = {x, y, z};
    }
    // Counted on every machine that has a controller, like the mine.
    if (GameController* gc = GameController::current())
        gc->waveStats.missilesUsed.add(1);
}

bool SuperMissile::hasReachedTarget() const
{
    float near = position.dot3(position);
    if (near < DETONATION_RADIUS * DETONATION_RADIUS)
        return true;
    // Past the centre: a long frame must not send the missile on for ever.
    return position.dot3(headingVector) > 0.0f;
}

void SuperMissile::tick(double time, double dt)
{
    float step = static_cast<float>(dt);
    // Speed grows by acceleration each frame before the move, and every machine moves the missile
    // the same way.
    speed += acceleration * step;
    position = position + headingVector * (speed * step);
    updateVisual();
    NetRole* role = theRole();
    if (role && role->isServer()) {
        ServerScope server;
        // The bRemoved check keeps a missile that is already removed from detonating twice.
        if (!bRemoved && hasReachedTarget()) {
            rpc_local_detonate();
            remove();
        }
    } else {
        clientTick(time, dt);
    }
    GameObject::tick(time, dt);
}

void SuperMissile::clientTick(double time, double dt)
{
    // animPhase stays in [0, 1) and makes three full passes a second.
    animPhase = std::fmod(ANIMATION_RATE * static_cast<float>(dt) + animPhase, 1.0f);
    if (frames.size() > 1) {
        // With 5 frames and phase 0.5, the index is 0.5 * 4 = 2; the skin and visual are updated
        // only when the frame changes.
        auto index = static_cast<size_t>(animPhase * static_cast<float>(frames.size() - 1));
        if (frames[index] != pSkin) {
            setSkin(frames[index]);
            updateVisual();
        }
    }
    if (!exhaust)
        return;
    Vector3 behind;
    // The exhaust trails from 13 units behind the nose, turned into world space, and points the
    // other way from the heading.
    local2world(behind, Vector3{EXHAUST_BEHIND, 0.0f, 0.0f});
    exhaust->position = behind;
    exhaust->direction = heading + PI;
    exhaust->speed = speed;
    exhaust->tick(time, dt);
}

void SuperMissile::render()
{
    if (exhaust)
        exhaust->render();
    GameObject::render();
}

void SuperMissile::local_detonate() { blast(this, RING_COLOUR, true); }

void SuperMissile::blast(GameObject* source, UColor ringColour, bool bExplosion)
{
    GameController* gc = GameController::current();
    // Enemy bullets are cleared on every machine that runs the blast, before the damage is dealt.
    if (gc && gc->enemyBulletLayer)
        gc->enemyBulletLayer->rpc_local_deleteChildren();
    const Vector3& at = source->position;
    if (gc)
        gc->rpc_local_damageAllEnemies(source, BLAST_DAMAGE, 0, at.x, at.y, at.z);
    ClientScope client;
    // Everything after this is visual or sound and runs only on clients.
    if (!client.isActive())
        return;
    bool bHigh = EffectTools::isHighDetail();
    // The ring appears only in high detail and only when its sprite exists.
    if (Quad* ring = EffectTools::findSprite("ringB:0"); bHigh && ring)
        addFrontEffect(new RingWave(ring, at.x, at.y, at.z, ringColour, RING_RADIUS,
                                    RING_INNER_START, RING_RATE));
    if (bExplosion)
        addFrontEffect(new ExplosionParticleBurst(bHigh ? 40 : 10, at.x, at.y, at.z, 50.0f, 500.0f, 0.0f, 2.0f * PI,
                                                  1.0, 1.5, 4.0f, 10.0f, 0xFFFFFFFF));
    clientShakeCamera(SHAKE_STRENGTH, SHAKE_TIME);
    clientPlaySoundAt(static_cast<Sound*>(qel->pResourceManager->find("explosionMissile", false)), at.x, at.y, at.z,
                      0.0f, 0.25f);
}

// The GameObject part; speed as a 16-bit float.
void SuperMissile::netCopy(Packet* packet)
{
    GameObject::netCopy(packet);
    // Clients need the speed to move the missile themselves between updates, and half precision is
    // enough for that.
    packet->doFloat16(speed);
}

void SuperMissile::rpc_local_construct(PlayerInfo* owner, float x, float y, float z)
{
    RpcSuperMissileConstruct::send(this, owner, x, y, z);
}

void SuperMissile::rpc_local_detonate() { RpcSuperMissileDetonate::send(this); }
