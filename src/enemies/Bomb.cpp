/*
 * A low-value enemy with 10 hit points. It follows its motion path with a random lean and, on
 * clients, throws one fuse spark about every 0.05 s. On death the work splits by role. The server
 * turns the kill into a Shockwave owned by the killer's player, sized by blastRadius, with damage
 * going from 2000 down to 200. Clients show a ring of the same radius and an explosion sound. Only
 * blastRadius is added to the replicated state.
 */
#include "enemies/Bomb.h"
#include "effects/EffectTools.h"
#include "effects/RingWave.h"
#include "enemies/EnemyLooks.h"
#include "engine/ClientScope.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "game/PlayerInfo.h"
#include "player/Shockwave.h"
#include "render/GlintParticleBurst.h"
#include "render/Quad.h"
#include <numbers>

const RuntimeClassRecord Bomb::classRecord = registeredClassById<Bomb, Enemy, gameclassid::BOMB>("Bomb");
const RuntimeClassRecord* Bomb::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcBombConstruct
    : RemoteCall<BOMB_CONSTRUCT, static_cast<void (Bomb::*)(float)>(&Bomb::local_construct), RPC::RPC_LOCAL> {};
struct RpcBombDestroy : RemoteCall<BOMB_DESTROY, &Bomb::local_destroy, RPC::RPC_LOCAL> {};

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr int POINTS = 10;
// The fuse's end in the bomb's own frame.
const Vector3 FUSE{20.0f, 5.0f, 0.0f};
constexpr float SPARK_SPEED_MIN = 5.0f;
constexpr float SPARK_SPEED_MAX = 20.0f;
constexpr UColor SPARK_COLOUR = 0xFFFFE080;
constexpr double SPARK_RATE = 2.0;
constexpr UColor RING_COLOUR = 0xFFFF8000;
constexpr double RING_INNER_START = 0.5;
constexpr double RING_RATE = 1.0;
}

Bomb::Bomb()
{
    points = POINTS;
    setSkin(EnemyLooks::frame("bomb", 0));
}

Bomb::~Bomb() = default;

void Bomb::local_construct(float newBlastRadius)
{
    Enemy::local_construct();
    blastRadius = newBlastRadius;
    rpc_local_setHitPoints(HIT_POINTS, -1);
    // Only the drawing leans; each machine picks its own.
    rotation.z = (EffectTools::r() - 0.5f) * PI / 2.0f;
    addVolume(0.0f, 0.0f, VOLUME_RADIUS);
}

void Bomb::followMotion()
{
    position = motionSequencer->position;
    updateVisual();
}

void Bomb::tick(double time, double dt)
{
    sparkFuse(dt);
    Enemy::tick(time, dt);
}

void Bomb::sparkFuse(double dt)
{
    ClientScope client;
    if (!client.isActive())
        return;
    smokeTimer += dt;
    if (smokeTimer < smokeInterval)
        return;
    // The timer restarts at zero instead of keeping the overshoot. At dt 0.02 a spark comes on
    // every third tick, once the timer reaches 0.06.
    smokeTimer = 0.0;
    GameController* gc = GameController::current();
    if (!gc || !gc->playerEffectLayer)
        return;
    Vector3 at;
    // The fuse end is turned into world space, so the spark follows the bomb's position and lean.
    local2world(at, FUSE);
    gc->playerEffectLayer->addChild(new GlintParticleBurst(1, at.x, at.y, at.z, SPARK_SPEED_MIN, SPARK_SPEED_MAX, 0.0f,
                                                           2.0f * PI, SPARK_COLOUR, SPARK_RATE));
}

void Bomb::local_destroy(GameObject* killer)
{
    Enemy::local_destroy(killer);
    {
        ServerScope server;
        // Only the server makes the blast. showBlast is called everywhere but returns unless a
        // client is active.
        if (server.isActive())
            releaseBlast(killer);
    }
    showBlast();
}

void Bomb::releaseBlast(GameObject* killer)
{
    // With no killer, or a killer without a player owner, no shock wave is made; clients still
    // show the ring.
    PlayerInfo* player = killer ? static_cast<PlayerInfo*>(killer->playerOwner.get()) : nullptr;
    GameController* gc = GameController::current();
    if (!player || !gc)
        return;
    auto* blast = new Shockwave;
    // The shock wave is registered before its construct, replication and load calls are sent, and
    // only then added to the player bullet layer. Without that layer it is destroyed.
    theRole()->registerObject(blast, 0);
    blast->rpc_local_construct(player, position.x, position.y, position.z, blastRadius, BLAST_START_DAMAGE,
                               BLAST_END_DAMAGE, BLAST_KINDS, BLAST_SPEED);
    blast->rpc_netPostReplicate();
    blast->rpc_local_onLoaded();
    if (gc->playerBulletLayer)
        gc->playerBulletLayer->rpc_local_addChild(blast);
    else
        blast->destroy();
}

void Bomb::showBlast()
{
    ClientScope client;
    GameController* gc = GameController::current();
    if (!client.isActive() || !gc || !gc->frontEffectLayer)
        return;
    if (auto* ring = dynamic_cast<Quad*>(EnemyLooks::frame("ringC", 0)))
        gc->frontEffectLayer->addChild(new RingWave(ring, position.x, position.y, position.z, RING_COLOUR, blastRadius,
                                                    RING_INNER_START, RING_RATE));
    EnemyLooks::playSound("explosionMissile", position, 0.0f, 0.25f);
}

// Layout after the enemy: blastRadius (16-bit float).
void Bomb::netCopy(Packet* packet)
{
    Enemy::netCopy(packet);
    packet->doFloat16(blastRadius);
}

void Bomb::rpc_local_construct(float newBlastRadius) { RpcBombConstruct::send(this, newBlastRadius); }
