/*
 * Builds every barrier kind from one row of KINDS. The constructor copies that row's toughness,
 * points, hit pitch, loot and picture sheet, and local_construct adds planet-scaled hit points,
 * scale, bend, angle offset and the row's collision volumes. Each damage stage shows sub-image
 * frameBase + stage, drawn through one owned BendQuad when the barrier is bent. On the server, a
 * barrier given a partner removes itself once that partner is gone. Clients add sounds, sparks,
 * fire and smoke on hit, death and wave clear, and netCopy carries the partner and bend state to
 * them.
 */
#include "enemies/Barrier.h"
#include "effects/EffectTools.h"
#include "effects/SparkBurst.h"
#include "enemies/EnemyLooks.h"
#include "enemies/LootTable.h"
#include "engine/ClientScope.h"
#include "engine/ErrorManager.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "render/BendQuad.h"
#include "render/ExplosionParticleBurst.h"
#include "render/Quad.h"
#include "render/SmokeParticleBurst.h"
#include "render/Sound.h"
#include "render/Texture.h"
#include <numbers>

const RuntimeClassRecord Barrier::classRecord = registeredClassById<Barrier, EnemyDamageStage, gameclassid::BARRIER>("Barrier");
const RuntimeClassRecord* Barrier::getClass() const { return &classRecord; }

using namespace gameclassid;
// The cast picks the five-argument local_construct, because the class also has the argument-less
// one from the damage-stage enemy.
struct RpcBarrierConstruct
    : RemoteCall<BARRIER_CONSTRUCT,
                 static_cast<void (Barrier::*)(QelBase*, float, float, float, float)>(&Barrier::local_construct),
                 RPC::RPC_LOCAL> {};
struct RpcBarrierOnHit : RemoteCall<BARRIER_ONHIT, &Barrier::local_onHit, RPC::RPC_LOCAL> {};
struct RpcBarrierDestroy : RemoteCall<BARRIER_DESTROY, &Barrier::local_destroy, RPC::RPC_LOCAL> {};
struct RpcBarrierOnWaveCleared : RemoteCall<BARRIER_ONWAVECLEARED, &Barrier::local_onWaveCleared, RPC::RPC_LOCAL> {};

namespace {
constexpr float PI = std::numbers::pi_v<float>;
// RAY and GLOP fill the weak and resisted damage-kind masks of the table rows below.
constexpr uint32_t RAY = 16;
constexpr uint32_t GLOP = 128;
constexpr int BENT_ALIGNMENT = 5;
constexpr UColor FIRE_COLOUR = 0xFFFF8000;
}

// clang-format off
const BarrierKind Barrier::KINDS[KIND_COUNT] = {
    // sheet               base  hit points  points  pitch  key    weak resisted power-up     volumes (x, y, radius)
    {"barrier",            0,    0,          0,      0.0f,  false, 0,   0,       0.0f,        0, {}},
    {"barrier",            0,    500,        10000,  0.0f,  true,  RAY, GLOP,    1.0f / 90.0f, 3, {{0, 2, 12}, {-22, 0, 12}, {22, 0, 12}}},
    {"barrier",            3,    1000,       12000, -0.1f,  true,  RAY, GLOP,    1.0f / 80.0f, 3, {{0, 2, 16}, {-22, 0, 12}, {22, 0, 12}}},
    {"barrier",            6,    2000,       15000, -0.2f,  true,  RAY, GLOP,    1.0f / 70.0f, 3, {{0, 2, 16}, {-22, 0, 12}, {22, 0, 12}}},
    {"barrier",            9,    1000,       10000, -0.1f,  true,  RAY, GLOP,    1.0f / 60.0f, 3, {{0, 0, 12}, {-22, 0, 12}, {22, 0, 12}}},
    {"barrier",            12,   2000,       12000, -0.2f,  true,  RAY, GLOP,    1.0f / 50.0f, 3, {{0, 0, 20}, {-22, 0, 16}, {22, 0, 16}}},
    {"barrier",            15,   4000,       100000, 0.0f,  false, RAY, GLOP,    1.0f,         1, {{0, 0, 18}}},
    {"barrierApplecore",   0,    3000,       25000, -0.4f,  false, 0,   0,       0.5f,         3, {{0, 0, 22}, {-22, 0, 12}, {22, 0, 12}}},
};
// clang-format on

Barrier::Barrier() : Barrier(KIND_PLAIN) {}

// kind refers into the static table, so it stays valid for the barrier's whole life. index is not
// checked and must be below KIND_COUNT. The plain kind's row has zero hit points and no volumes.
Barrier::Barrier(KindIndex index) : kind(KINDS[index])
{
    classprop_numDamageStages = STAGES;
    maxDamagePerHit = MAX_DAMAGE_PER_HIT;
    bCounted = false;
    glowSize = 150.0f;
    baseHitPoints = kind.baseHitPoints;
    points = kind.points;
    hitSoundPitch = kind.hitSoundPitch;
    bKeyCarrierCandidate = kind.bKeyCarrierCandidate;
    weakDamageKinds = kind.weakDamageKinds;
    resistedDamageKinds = kind.resistedDamageKinds;
    frameBase = kind.frameBase;
    frameSheet = EnemyLooks::findSheet(kind.sheet);
    // Only rows with a positive chance get power-up loot: the apple core has 0.5, KIND_6 has 1.0,
    // and the others have between 1/90 and 1/50.
    if (kind.powerupChance > 0.0f)
        setLoot(LootTable::POWERUP, kind.powerupChance, 1);
}

Barrier::~Barrier()
{
    // The bent picture goes with the barrier; the drawing must not keep it.
    if (bendQuad && pSkin == bendQuad.get())
        pSkin = nullptr;
}

void Barrier::local_construct(QelBase* newPartner, float hpScale, float newScale, float newBend, float newAngleOffset)
{
    EnemyDamageStage::local_construct();
    partner.set(newPartner);
    // The flag records that a partner was given, so tick can tell a barrier whose partner has gone
    // from one that never had a partner.
    bHasPartner = partner.get() != nullptr;
    setScaleXYZ(newScale, newScale, 1.0f);
    bend = newBend;
    angleOffset = newAngleOffset;
    // The planet-scaled base is multiplied by hpScale and truncated. A scaled base of 1000 gives
    // 1500 at hpScale 1.5, and 1 at hpScale 0.0015.
    maxHitPoints = static_cast<int>(static_cast<float>(scaleByPlanet(baseHitPoints, HIT_POINTS_PER_PLANET)) * hpScale);
    rpc_local_setHitPoints(maxHitPoints, -1);
    // The kind's collision shape, in its own frame.
    for (int i = 0; i < kind.volumeCount; ++i)
        addVolume(kind.volumes[i].x, kind.volumes[i].y, kind.volumes[i].radius);
}

void Barrier::followMotion()
{
    position = motionSequencer->position;
    // With heading 0, offset 0 and bend 0.4, the rotation is pi/2 - 0.2, about 1.371 radians.
    rotation.z = motionSequencer->heading + PI / 2.0f + angleOffset - bend / 2.0f;
    updateVisual();
}

void Barrier::tick(double time, double dt)
{
    {
        // A barrier tied to a partner leaves with it, without dying.
        ServerScope server;
        // The check runs only on the server, before the enemy tick, and only for a barrier that
        // was given a partner whose reference no longer resolves.
        if (server.isActive() && bHasPartner && !partner.get())
            remove();
    }
    EnemyDamageStage::tick(time, dt);
}

void Barrier::updateDamageStageSkin()
{
    // Barrier3 has frameBase 6, so at stage 2 it shows sub-image 8. An index outside the sheet is
    // logged and the current picture stays.
    int index = frameBase + damageStage;
    if (!frameSheet || index < 0 || index >= static_cast<int>(frameSheet->skins.size())) {
        qelLog("Barrier::updateDamageStageSkin", "The barrier has no picture for this stage.");
        return;
    }
    Skin* image = frameSheet->skins[size_t(index)].get();
    auto* quad = dynamic_cast<Quad*>(image);
    // A straight barrier, or a picture that is not a Quad, uses the sheet image as it is.
    if (bend == 0.0f || !quad) {
        setSkin(image);
        return;
    }
    // The bent picture is built only once, so its segment count comes from the detail level at
    // that first build. Later stages only refill it with the new image.
    if (!bendQuad) {
        bendQuad = std::make_unique<BendQuad>();
        // The strip takes its new length before the image fills it.
        bendQuad->segments = EffectTools::isHighDetail() ? 8 : 4;
        bendQuad->rebuildStrip();
        bendQuad->copyImage(quad);
        bendQuad->setBend(bend);
        bendQuad->setAlignment(BENT_ALIGNMENT);
    } else {
        bendQuad->copyImage(quad);
        bendQuad->rebuildStrip();
        bendQuad->buildGeometry();
        bendQuad->setAlignment(BENT_ALIGNMENT);
    }
    // pSkin is pointed straight at the owned BendQuad. The destructor checks for exactly this
    // pointer before the BendQuad is freed.
    pSkin = bendQuad.get();
    updateVisual();
}

void Barrier::local_onHit(GameObject* attacker, Vector3 at, bool bKilled)
{
    EnemyDamageStage::local_onHit(attacker, at, bKilled);
    // The impact sound is given the kind's pitch and that pitch plus 0.1; for Barrier3 that is
    // -0.2 and -0.1.
    EnemyLooks::playGroupSound("impactIrons", at, hitSoundPitch, hitSoundPitch + 0.1f);
}

void Barrier::local_destroy(GameObject* killer)
{
    EnemyDamageStage::local_destroy(killer);
    // The base destroy has already run. The effects below need an active client and a controller
    // with a front effect layer.
    ClientScope client;
    GameController* gc = GameController::current();
    if (!client.isActive() || !gc || !gc->frontEffectLayer)
        return;
    // The fire and spark figures are multiplied by the x scale, so a barrier at scale 2 passes
    // doubled speeds and sizes.
    float s = scale.x;
    const Vector3& at = position;
    auto* spark = dynamic_cast<Quad*>(EnemyLooks::frame("sparkB", 1));
    // Sparks appear only in high detail and only when the sparkB frame is a Quad. The fire burst
    // and the sound are added either way.
    if (spark && EffectTools::isHighDetail())
        gc->frontEffectLayer->addChild(
            new SparkBurst(spark, 5, at.x, at.y, at.z, 0.0f, 2.0f * PI, 50.0f * s, 300.0f * s, 0.5f, 1.0f, 4.0));
    gc->frontEffectLayer->addChild(new ExplosionParticleBurst(8, at.x, at.y, at.z, 10.0f * s, 75.0f * s, 0.0f,
                                                              2.0f * PI, 1.5, 2.0, 0.75f * s, 1.5f * s, FIRE_COLOUR));
    EnemyLooks::playSound("explosionMedium", at, 0.0f, 0.0f);
}

void Barrier::local_onWaveCleared()
{
    ClientScope client;
    GameController* gc = GameController::current();
    if (!client.isActive() || !gc || !gc->frontEffectLayer)
        return;
    // The smoke is sized by the barrier's bounds radius and the camera zoom, not by its scale.
    float r = boundsRadius;
    float z = gc->zoom;
    gc->frontEffectLayer->addChild(new SmokeParticleBurst(5, position.x, position.y, position.z, 0.5f * r, 1.5f * r,
                                                          0.0f, 2.0f * PI, 2.0, 4.0, 0.5f * z, z, 0xFFFFFFFF));
    clientPlaySound(Sound::find("vanish"));
}

// Layout after the damage-stage enemy: partner (object reference),
// bHasPartner (bit), bend and angleOffset (16-bit floats).
void Barrier::netCopy(Packet* packet)
{
    EnemyDamageStage::netCopy(packet);
    // The partner passes through a local copy and is stored only when reading without error, so a
    // bad packet keeps the old reference. Writer and reader must keep this field order.
    QelBase* copiedPartner = partner.get();
    packet->doPointer2(copiedPartner);
    packet->doBool(bHasPartner);
    packet->doFloat16(bend);
    packet->doFloat16(angleOffset);
    if (!packet->bWriting && !packet->hasError())
        partner.set(copiedPartner);
}

void Barrier::rpc_local_construct(QelBase* newPartner, float hpScale, float newScale, float newBend,
                                  float newAngleOffset)
{
    // Sends the call bound to Barrier's local_construct with the same five arguments. Each
    // subclass overrides this to send its own call id.
    RpcBarrierConstruct::send(this, newPartner, hpScale, newScale, newBend, newAngleOffset);
}
