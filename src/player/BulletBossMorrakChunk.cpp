/*
 * Implements the boss chunk's launch, replication and per-frame step. A launch arrives through the
 * local RPC and sets position, heading, speed and cell index. Each tick spins and moves the chunk;
 * then the server runs its point hit test, and only other roles emit trail bursts. After
 * replication the client rebuilds the skin from chunkIndex, which is why netCopy carries the
 * index.
 */
#include "player/BulletBossMorrakChunk.h"
#include "effects/EffectTools.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "render/Quad.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "render/ParticleBurst.h"
#include "render/ParticleSprites.h"
#include <numbers>
#include <string>

const RuntimeClassRecord BulletBossMorrakChunk::classRecord =
    registeredClassById<BulletBossMorrakChunk, Bullet, gameclassid::BULLETBOSSMORRAKCHUNK>("BulletBossMorrakChunk");

// Ties the launch message id to local_launch, so a send through rpc_local_launch ends in
// local_launch.
struct RpcBulletBossMorrakChunkLaunch
    : RemoteCall<gameclassid::BULLETBOSSMORRAKCHUNK_LAUNCH, &BulletBossMorrakChunk::local_launch, RPC::RPC_LOCAL> {};

const RuntimeClassRecord* BulletBossMorrakChunk::getClass() const { return &classRecord; }

BulletBossMorrakChunk::BulletBossMorrakChunk() { color = 0xFFFFD0FF; }

BulletBossMorrakChunk::~BulletBossMorrakChunk() = default;

void BulletBossMorrakChunk::local_launch(int index, Vector3 at, float newHeading, float newSpeed)
{
    setOwner(nullptr);
    setPosition(at.x, at.y, at.z);
    updateVisual();
    // The index chooses which of the boss's cells the skin shows once netPostReplicate runs.
    chunkIndex = index;
    setHeading(newHeading);
    speed = newSpeed;
}

void BulletBossMorrakChunk::netPostReplicate()
{
    Bullet::netPostReplicate();
    // Bullet's own post-replicate step runs first; the sprite name is the group plus the index, so
    // index 3 looks up "morrakBoss:3".
    setSkin(EffectTools::findSprite("morrakBoss:" + std::to_string(chunkIndex)));
    updateVisual();
}

void BulletBossMorrakChunk::tick(double time, double dt)
{
    Bullet::tick(time, dt);
    rotation.z += SPIN_RATE * static_cast<float>(dt);
    flyStraight(speed, dt);
    NetRole* role = theRole();
    // Only the server tests hits, and it returns at once, so trail particles are made only where
    // the role is absent or not the server.
    if (role && role->isServer()) {
        serverPointStep(HIT_RADIUS, "BulletBossMorrakChunk::tick");
        return;
    }
    if (!EffectTools::isHighDetail())
        return;
    // The timer resets to zero rather than carrying the remainder, so there is at most one burst
    // per tick: a 0.25 s frame against the 0.1 s interval still gives one.
    trailTimer += dt;
    if (trailTimer >= trailInterval) {
        trailTimer = 0.0;
        emitTrail();
    }
}

// Squares fly off backwards and live one to two seconds.
void BulletBossMorrakChunk::emitTrail()
{
    GameController* gc = GameController::current();
    // Without a current controller or back effect layer the trail is skipped silently.
    if (!gc || !gc->backEffectLayer)
        return;
    constexpr float PI = std::numbers::pi_v<float>;
    // heading + PI aims the burst opposite the direction of flight.
    gc->backEffectLayer->addChild(new ParticleBurst(TRAIL_PARTICLES, position.x, position.y, position.z, 10.0f, 50.0f,
                                                    heading + PI, 2.0f * PI, 0.5, 1.0, 0.5f, 1.0f, false, 0xFFFFFFFF,
                                                    ParticleSprites::texture("morrakSquare")));
}

void BulletBossMorrakChunk::netCopy(Packet* packet)
{
    Bullet::netCopy(packet);
    packet->doInt(chunkIndex);
    packet->doFloat16(speed);
    // Checked only on read: a negative index fails the packet and is reset to 0, so the later skin
    // lookup still builds a non-negative name.
    if (!packet->bWriting && chunkIndex < 0) {
        packet->fail("chunk index out of range");
        chunkIndex = 0;
    }
}

void BulletBossMorrakChunk::rpc_local_launch(int index, const Vector3& at, float newHeading, float newSpeed)
{
    RpcBulletBossMorrakChunkLaunch::send(this, index, at, newHeading, newSpeed);
}
