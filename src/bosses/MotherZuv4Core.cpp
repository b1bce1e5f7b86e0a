/*
 * Runs the mother hen's yolk as an enemy. Construction links it to its hen, sets full hit points,
 * drifts it on a lissajous path about the hen and gives it a collision sphere. Each tick advances
 * the pulse that followMotion turns into a squash. On clients, the tick also quivers the egg
 * white, pins the three extra drawings to the hen's world matrix and tints the yolk by health.
 * Hits restart the pulse, and firing sends three bolts. On death it clears enemy bullets; the
 * server then pays a bare-core reward and removes the hen, and clients play the blast.
 */
#include "bosses/MotherZuv4Core.h"
#include "bosses/BossEffects.h"
#include "bosses/BossMotherZuv4.h"
#include "effects/DebrisBurst.h"
#include "effects/EffectTools.h"
#include "effects/FireTrailBurst.h"
#include "enemies/EnemyLooks.h"
#include "enemies/LootTable.h"
#include "engine/ClientScope.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "engine/Utilities.h"
#include "game/GameClassIdsEggCannon.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "player/BulletBolt4Red.h"
#include "player/Satellite.h"
#include "render/Quad.h"
#include "render/WobbleSkin.h"
#include "waves/WaveBuilder.h"
#include <array>
#include <cmath>
#include <numbers>

const RuntimeClassRecord MotherZuv4Core::classRecord =
    registeredClassById<MotherZuv4Core, Enemy, gameclassid::MOTHERZUV4CORE>("MotherZuv4Core");
const RuntimeClassRecord* MotherZuv4Core::getClass() const { return &classRecord; }

namespace {
// Wrappers that take the core by reference, the form the remote calls below bind to. Calling
// through them still reaches any override of these virtual methods.
void constructInPlace(MotherZuv4Core& core, BossMotherZuv4* hen, float newShellScale)
{
    core.local_construct(hen, newShellScale);
}
void onHitInPlace(MotherZuv4Core& core, GameObject* attacker, Vector3 at, bool bKilled)
{
    core.local_onHit(attacker, at, bKilled);
}
void destroyInPlace(MotherZuv4Core& core, GameObject* killer) { core.local_destroy(killer); }

constexpr float PI = std::numbers::pi_v<float>;
// The yolk drifts 60 units about the hen's centre, a figure a 20 s.
constexpr float DRIFT_RADIUS = 60.0f;
constexpr float DRIFT_RATE = 0.05f;
// The squash: a tenth at full strength, wobbling fast as it dies away.
constexpr float SQUASH_DEPTH = 0.1f;
constexpr float SQUASH_WOBBLE = 32.0f;
// The egg white quivers: phase 8 a second, 4 units deep, four half waves
// across and two down.
constexpr int WOBBLE_CELLS = 8;
constexpr double WOBBLE_SPEED = 8.0;
constexpr float WOBBLE_DEPTH = 4.0f;
constexpr float WOBBLE_ACROSS = 4.0f * PI;
constexpr float WOBBLE_DOWN = 2.0f * PI;
constexpr UColor HEALTHY = 0xFFFFFFFF;
constexpr UColor WEAK = 0xFFFF0000;
constexpr float HIT_PITCH_MIN = -0.25f;
// Bolts leave from three points about the yolk, straight across the field.
constexpr std::array<Vector3, 3> BOLT_OFFSETS{{{-50.0f, 0.0f, 0.0f}, {0.0f, 50.0f, 0.0f}, {0.0f, -50.0f, 0.0f}}};
constexpr float BOLT_SPEED = 256.0f;
// The death.
constexpr int TRAIL_EMITTERS = 10;
constexpr int TRAIL_SCHEME = 1;
constexpr int SHELL_PIECES = 30;
constexpr double RING_RATE = 0.5;
constexpr float DEATH_SHAKE = 0.12f;
constexpr float DEATH_SHAKE_SECONDS = 2.5f;
}

using namespace gameclassid;
// Construction goes through this call, so every machine runs local_construct with the same hen and
// scale.
struct RpcMotherZuv4CoreConstruct : RemoteCall<MOTHERZUV4CORE_CONSTRUCT, &constructInPlace, RPC::RPC_LOCAL> {};
// Registered so that every machine numbers the classes alike; hits, deaths and
// shots arrive through the enemy's calls.
struct RpcMotherZuv4CoreOnHit : RemoteCall<MOTHERZUV4CORE_ONHIT, &onHitInPlace, RPC::RPC_LOCAL> {};
struct RpcMotherZuv4CoreDestroy : RemoteCall<MOTHERZUV4CORE_DESTROY, &destroyInPlace, RPC::RPC_LOCAL> {};
struct RpcMotherZuv4CoreFire : RemoteCall<MOTHERZUV4CORE_FIRE, &MotherZuv4Core::local_fire, RPC::RPC_LOCAL> {};

MotherZuv4Core::MotherZuv4Core()
{
    setSkin(EffectTools::findSprite("bossMotherZuv4Yolk:0"));
    points = POINTS;
    // First shot after 7 s, then exactly one per second, because the minimum and maximum intervals
    // match.
    firstFireDelay = FIRST_SHOT_DELAY;
    fireIntervalMin = SHOT_INTERVAL;
    fireIntervalMax = SHOT_INTERVAL;
    shotsPerBurst = 1;
    fireKind = 0;
    setLoot(LootTable::POWERUP, 1.0f, 1);
    structureBack.setSkin(EffectTools::findSprite("bossMotherZuv4StructureBack:0"));
    // The egg white gets its own wobble skin, owned by its drawing. Without the sprite the drawing
    // has no skin, and tick's dynamic_cast then skips the quiver.
    if (Quad* white = EffectTools::findSprite("bossMotherZuv4EggWhite:0")) {
        eggWhite.pSkin = new WobbleSkin(white, WOBBLE_CELLS, WOBBLE_CELLS);
        eggWhite.bOwnsSkin = true;
    }
    structureFront.setSkin(EffectTools::findSprite("bossMotherZuv4StructureFront:0"));
}

MotherZuv4Core::~MotherZuv4Core() = default;

// The static_cast relies on pZuv holding only a hen or nothing. Replication enforces this with
// doPointerOfClass.
BossMotherZuv4* MotherZuv4Core::hen() const { return static_cast<BossMotherZuv4*>(pZuv.get()); }

float MotherZuv4Core::squash(float pulseValue)
{
    // Width factor 1 + 0.1·p·sin(32p). At p = 0 it is exactly 1. At p = 1 it is 1 + 0.1·sin 32 ≈
    // 1.055, so the yolk wobbles while the pulse decays.
    return 1.0f + SQUASH_DEPTH * pulseValue * std::sin(SQUASH_WOBBLE * pulseValue);
}

void MotherZuv4Core::local_construct(BossMotherZuv4* newHen, float newShellScale)
{
    Enemy::local_construct();
    // A NaN or infinite scale keeps the current shellScale (1 by default), so the drawing scale
    // never becomes non-finite.
    if (std::isfinite(newShellScale))
        shellScale = newShellScale;
    pZuv.set(newHen);
    // Full health is taken from maxHitPoints, 40000 unless changed.
    rpc_local_setHitPoints(maxHitPoints, -1);
    WaveBuilder::setModes(this, MotionSequencer::HEADING_UPRIGHT, 1);
    // The drift is a 60-unit lissajous path about the hen given.
    WaveBuilder::append(this, WaveBuilder::lissajous(DRIFT_RADIUS, DRIFT_RATE, newHen));
    addVolume(0.0f, 0.0f, RADIUS);
}

void MotherZuv4Core::followMotion()
{
    // Width is multiplied and height divided by the same factor. At factor 1.055 with shellScale
    // 1, that gives width 1.055 and height about 0.948.
    float s = squash(pulse.value);
    position = motionSequencer->position;
    rotation.z = motionSequencer->getHeading();
    scale = {shellScale * s, shellScale / s, 1.0f};
    updateVisual();
}

void MotherZuv4Core::tick(double time, double dt)
{
    // The pulse advances before the enemy tick, so whatever that tick reads from it sees this
    // tick's value.
    pulse.tick(time, dt);
    Enemy::tick(time, dt);
    // Everything after this point is presentation and runs only where a client scope is active.
    ClientScope client;
    if (!client.isActive())
        return;
    if (auto* quiver = dynamic_cast<WobbleSkin*>(eggWhite.pSkin))
        quiver->wobble(WOBBLE_SPEED * time, WOBBLE_DEPTH, WOBBLE_ACROSS, WOBBLE_DOWN);
    // The three drawings take the hen's world matrix as a post matrix, so they turn and scale with
    // the hull.
    if (BossMotherZuv4* zuv = hen())
        for (Renderable* drawing : {&structureBack, &eggWhite, &structureFront})
            drawing->setPostMatrix(&zuv->worldMatrix);
    // At 10000 of 40000 hit points, health is 0.25, and the colour lies 75% of the way from
    // HEALTHY to WEAK. A zero maximum counts as full health and avoids a division by zero.
    float health = maxHitPoints > 0 ? static_cast<float>(hitPoints) / static_cast<float>(maxHitPoints) : 1.0f;
    color = lerpColor(HEALTHY, WEAK, 1.0f - health);
}

void MotherZuv4Core::render()
{
    // Drawn back to front: machinery, yolk, egg white, girders.
    structureBack.render();
    Enemy::render();
    eggWhite.render();
    structureFront.render();
}

void MotherZuv4Core::netCopy(Packet* packet)
{
    Enemy::netCopy(packet);
    packet->doInt(maxHitPoints);
    // The yolk drifts about its hen: only a hen will do.
    packet->doPointerOfClass<BossMotherZuv4>(pZuv);
    // shellScale travels as its raw 4 bytes, and a received non-finite value falls back to 1.
    packet->doBytes(&shellScale, sizeof(shellScale));
    if (!packet->bWriting && !std::isfinite(shellScale))
        shellScale = 1.0f;
}

void MotherZuv4Core::local_onHit(GameObject* attacker, Vector3 at, bool bKilled)
{
    Enemy::local_onHit(attacker, at, bKilled);
    // Each hit puts the pulse back at 1 with 0 as its target, so the squash restarts at full
    // strength and dies away.
    pulse.setValue(1.0f);
    pulse.setTarget(0.0f, 1.0f);
    EnemyLooks::playSound("bubbleGlop", at, HIT_PITCH_MIN, 0.0f);
}

void MotherZuv4Core::local_fire(Vector3 at, int)
{
    for (const Vector3& offset : BOLT_OFFSETS)
        launchEnemyShot<BulletBolt4Red>(at + offset * scale.x, PI, BOLT_SPEED);
    EnemyLooks::playSound("zap4", at, 0.0f, 0.0f);
}

void MotherZuv4Core::rewardBareCore() const
{
    BossMotherZuv4* zuv = hen();
    if (!zuv)
        return;
    // Any live child of the hen other than this core blocks the reward. Only when every other
    // child is removed do three random satellites drop at the yolk.
    for (BasicLink* child = zuv->firstChild; child; child = child->nextSibling)
        if (child != this && !child->bRemoved)
            return;
    for (int i = 0; i < SATELLITES_FOR_A_BARE_CORE; ++i)
        Satellite::releaseOfType(pickRandomSatelliteType(false), position.x, position.y, position.z);
}

void MotherZuv4Core::local_destroy(GameObject* killer)
{
    Enemy::local_destroy(killer);
    GameController* gc = GameController::current();
    if (!gc)
        return;
    // All enemy bullets on the field are deleted when the yolk dies.
    if (gc->enemyBulletLayer)
        gc->enemyBulletLayer->rpc_local_deleteChildren();
    {
        // rewardBareCore reads the hen's children, so it runs before the hen is removed. The
        // server scope ends in its block before the client scope opens.
        ServerScope server;
        if (server.isActive()) {
            rewardBareCore();
            if (BossMotherZuv4* zuv = hen())
                zuv->remove();
        }
    }
    ClientScope client;
    if (client.isActive())
        blast(*gc);
}

void MotherZuv4Core::blast(GameController& gc) const
{
    // Every size follows scale.x, the yolk's current width factor.
    const float s = scale.x;
    const Vector3 c = position;
    // The fire trails appear only at high detail. The debris, three rings (sized 1000, 750 and 500
    // times the scale), flash, sound and camera shake always play.
    if (EffectTools::isHighDetail())
        BossEffects::add(gc.frontEffectLayer,
                         new FireTrailBurst(nullptr, TRAIL_EMITTERS, c.x, c.y, c.z, PI / 2.0f, 2.0f * PI, 200.0f * s,
                                            600.0f * s, 0.4f * s, 0.8f * s, 0.5, 0.25, TRAIL_SCHEME));
    BossEffects::add(gc.frontEffectLayer,
                     new DebrisBurst(DebrisBurst::DEBRIS_EGGSHELL, SHELL_PIECES, c.x, c.y, c.z, 0.0f, 2.0f * PI,
                                     100.0f * s, 500.0f * s, 0.5f * s, 1.0f * s, false, 1.0, 0.125));
    BossEffects::rings(gc.frontEffectLayer, "ringC:0", c,
                       {{0xFFFF8000, 1000.0f * s, 1.0}, {0xFFFFCC00, 750.0f * s, 0.75}, {0xFFFFFF00, 500.0f * s, 0.5}},
                       RING_RATE, true);
    BossEffects::deathFlash(gc.frontEffectLayer, c, s);
    EnemyLooks::playSound("explosionBoss", c, 0.0f, 0.0f);
    gc.rpc_client_shakeCamera(DEATH_SHAKE, DEATH_SHAKE_SECONDS);
}

void MotherZuv4Core::rpc_local_construct(BossMotherZuv4* newHen, float newShellScale)
{
    RpcMotherZuv4CoreConstruct::send(this, newHen, newShellScale);
}
