/*
 * Sets up the Morrak enemy on every machine through replicated calls. Setup picks the variant and
 * the wave-scaled hit points. Tick alternates between the variant's two frames by whole seconds,
 * and movement is snapped to the grid. The fire and destroy calls create the shot and the
 * client-side blast locally, and points are derived from the wave after replication instead of
 * being sent.
 */
#include "enemies/Morrak.h"
#include "effects/EffectTools.h"
#include "enemies/EnemyLooks.h"
#include "engine/ClientScope.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "player/BulletMorrak.h"
#include "render/ParticleBurst.h"
#include <cmath>
#include <numbers>

const RuntimeClassRecord Morrak::classRecord = registeredClassById<Morrak, Enemy, gameclassid::MORRAK>("Morrak");
const RuntimeClassRecord* Morrak::getClass() const { return &classRecord; }

using namespace gameclassid;
// Binds setup, fire and destroy to their call ids, so that each runs locally wherever the call
// arrives.
struct RpcMorrakSetup : RemoteCall<MORRAK_SETUP, &Morrak::local_setup, RPC::RPC_LOCAL> {};
struct RpcMorrakFire : RemoteCall<MORRAK_FIRE, &Morrak::local_fire, RPC::RPC_LOCAL> {};
struct RpcMorrakDestroy : RemoteCall<MORRAK_DESTROY, &Morrak::local_destroy, RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr int HIT_POINTS = 500;
constexpr int HIT_POINTS_PER_WAVE = 60;
constexpr int POINTS = 1000;
constexpr int POINTS_PER_WAVE = 100;
constexpr int SQUARES_HIGH = 16;
constexpr int SQUARES_LOW = 4;

// Gives wave 0 when no controller is running, which yields the base hit points and points.
int waveInPlanet()
{
    GameController* gc = GameController::current();
    return gc ? gc->waveInPlanet : 0;
}

}

Morrak::Morrak() : frames(EnemyLooks::framesOf(EnemyLooks::findSheet("morrakAliens")))
{
    fireIntervalMin = 3.0;
    fireIntervalMax = 30.0;
    setLoot(LootTable::POWERUP, 1.0f / 30.0f, 1);
}

Morrak::~Morrak() = default;

// Variant 3 at time 5.7 gives 6 + 1 = 7, and at time 6.2 it gives 6.
int Morrak::frameAt(int variant, double time) { return 2 * variant + static_cast<int>(std::fmod(std::trunc(time), 2.0)); }

// Wave 4 gives 500 + 60 * 4 = 740.
int Morrak::hitPointsFor(int wave) { return HIT_POINTS + HIT_POINTS_PER_WAVE * wave; }

// Wave 4 gives 1000 + 100 * 4 = 1400.
int Morrak::pointsFor(int wave) { return POINTS + POINTS_PER_WAVE * wave; }

void Morrak::local_setup(int newVariant)
{
    Enemy::local_construct();
    if (!isKnownVariant(newVariant)) {
        // Only a peer's damaged call can ask for it; the Morrak takes the first look.
        qelLog("Morrak::local_setup", "Unknown Morrak variant %d taken as the first.", newVariant);
        newVariant = 0;
    }
    variant = newVariant;
    // Hit points depend on the wave this machine sees when setup runs.
    rpc_local_setHitPoints(hitPointsFor(waveInPlanet()), -1);
    addVolume(0.0f, 0.0f, VOLUME_RADIUS);
}

void Morrak::tick(double time, double dt)
{
    // The frame is checked against the loaded frames, so a missing or short sheet leaves the skin
    // unchanged. setSkin runs only when the frame changes.
    int frame = frameAt(variant, time);
    if (frame >= 0 && frame < static_cast<int>(frames.size()) && frames[size_t(frame)] != pSkin)
        setSkin(frames[size_t(frame)]);
    Enemy::tick(time, dt);
}

void Morrak::followMotion()
{
    // Only the copy used for drawing is snapped. The sequencer's own position is read and never
    // changed.
    Vector3 snapped = BulletMorrak::snapToGrid(motionSequencer->position, GRID);
    setTransform(nullptr, &snapped, nullptr, nullptr);
}

// Every machine makes the shot inside the replicated fire call, under the
// same id: nothing else travels.
void Morrak::local_fire(Vector3 at, int kind)
{
    // The shot starts SHOT_DROP below the given point, and the angle 1.5π points straight down.
    launchEnemyShot<BulletMorrak>(Vector3{at.x, at.y - SHOT_DROP, at.z}, 1.5f * PI, SHOT_SPEED);
    EnemyLooks::playSound("zapMorrak", position, 0.0f, 0.0f);
}

void Morrak::local_destroy(GameObject* killer)
{
    // The base destroy runs on every machine first. Everything after it is client effects, so a
    // machine without an active client scope stops at the check.
    Enemy::local_destroy(killer);
    ClientScope client;
    GameController* gc = GameController::current();
    if (!client.isActive() || !gc)
        return;
    Texture* square = EnemyLooks::findSheet("morrakSquare");
    if (square && gc->frontEffectLayer) {
        int count = EffectTools::isHighDetail() ? SQUARES_HIGH : SQUARES_LOW;
        gc->frontEffectLayer->addChild(new ParticleBurst(count, position.x, position.y, position.z, 20.0f, 80.0f, 0.0f,
                                                         2.0f * PI, 1.0, 2.0, 0.5f, 1.0f, false, 0xFFFFFFFFu,
                                                         square));
    }
    EnemyLooks::playSound("explosionMorrak", position, 0.0f, 0.0f);
}

void Morrak::netPostReplicate()
{
    Enemy::netPostReplicate();
    // Each machine recomputes points from its own wave after the base replication step.
    points = pointsFor(waveInPlanet());
}

// Layout after the enemy: variant (compact signed).
void Morrak::netCopy(Packet* packet)
{
    Enemy::netCopy(packet);
    packet->doInt(variant);
    // The check runs only when reading and only while the packet has no error, so a variant
    // outside 0..6 fails the packet and never reaches frameAt.
    if (!packet->bWriting && !packet->hasError() && !isKnownVariant(variant))
        packet->fail("unknown Morrak variant");
}

void Morrak::rpc_local_setup(int newVariant) { RpcMorrakSetup::send(this, newVariant); }
