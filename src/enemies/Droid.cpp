/*
 * A two-stage armoured enemy that follows its motion sequencer's path, bobbing sideways from it,
 * with an animated engine flame drawn on clients at the path position. setHeads fills the intact
 * and damaged head sprites that updateDamageStageSkin switches between. local_construct sets hit
 * points, the bob phase and a collision volume. Moving into the damaged stage throws metal debris
 * with a sound. Destruction adds a vent burst and explosion sound, plus debris at high detail. The
 * constructor also sets the points, weak damage kinds, key-carrier candidacy, glow size and gift
 * and power-up loot.
 */
#include "enemies/Droid.h"
#include "effects/DebrisBurst.h"
#include "effects/EffectTools.h"
#include "effects/VentBurst.h"
#include "enemies/EnemyLooks.h"
#include "engine/ClientScope.h"
#include "engine/NetRole.h"
#include "engine/QelRandom.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "render/Quad.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "render/Texture.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

const RuntimeClassRecord Droid::classRecord = registeredClassById<Droid, EnemyDamageStage, gameclassid::DROID>("Droid");
const RuntimeClassRecord* Droid::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcDroidConstruct : RemoteCall<DROID_CONSTRUCT, &Droid::local_construct, RPC::RPC_LOCAL> {};
struct RpcDroidOnHit : RemoteCall<DROID_ONHIT, &Droid::local_onHit, RPC::RPC_LOCAL> {};
struct RpcDroidDestroy : RemoteCall<DROID_DESTROY, &Droid::local_destroy, RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr int DEBRIS_PIECES = 6;
constexpr float DEBRIS_SPEED_A = 100.0f;
constexpr float DEBRIS_SPEED_B = 300.0f;
constexpr int VENT_PARTICLES = 20;
constexpr float VENT_SPEED_MIN = 10.0f;
constexpr float VENT_SPEED_MAX = 60.0f;
constexpr UColor VENT_COLOUR = 0xFF40FF00;

float localFraction() { return static_cast<float>(qelRand() & 0xFFFF) / 32768.0f; }

}

// Engine and bob phases start from a value that differs per machine. bobPhase is replaced from the
// role's random generator in local_construct.
Droid::Droid() : engineFrames(EnemyLooks::findSheet("droidEngine")), enginePhase(localFraction()), bobPhase(localFraction())
{
    // Two stages match the two stageSkins slots filled by setHeads.
    classprop_numDamageStages = 2;
    points = POINTS;
    weakDamageKinds = WEAK_KINDS;
    bKeyCarrierCandidate = true;
    glowSize = GLOW_SIZE;
    setLoot(LootTable::GIFT, 0.2f, 1);
    setLoot(LootTable::POWERUP, 0.2f, 1);
}

Droid::~Droid() = default;

void Droid::setHeads(int intact, int damaged)
{
    // Slot 0 holds the intact head and slot 1 the damaged one. A sprite that is not found leaves a
    // null slot, which updateDamageStageSkin skips.
    stageSkins[0] = EffectTools::findSprite("droidHead:" + std::to_string(intact));
    stageSkins[1] = EffectTools::findSprite("droidHead:" + std::to_string(damaged));
    if (stageSkins[0])
        setSkin(stageSkins[0]);
}

void Droid::local_construct()
{
    EnemyDamageStage::local_construct();
    maxHitPoints = baseHitPoints;
    // Hit points start at, and are capped by, baseHitPoints.
    rpc_local_setHitPoints(baseHitPoints, -1);
    bobPhase = theRole()->random.getF(1.0f);
    addVolume(0.0f, 0.0f, VOLUME_RADIUS);
}

// The offset is 0 at phase 0 and falls to -2 × BOB_DEPTH at phase 0.5, so the bob moves only to
// one side of the path and back.
float Droid::bobOffset(float phase) { return BOB_DEPTH * std::cos(2.0f * PI * phase) - BOB_DEPTH; }

void Droid::followMotion()
{
    float h = motionSequencer->getHeading();
    float k = bobOffset(bobPhase);
    // The offset lies along heading + π/2, sideways to travel. With heading 0 the droid moves
    // along y while its path runs along x.
    position = motionSequencer->position + Vector3{k * std::cos(h + PI / 2.0f), k * std::sin(h + PI / 2.0f), 0.0f};
    rotation.z = h;
    updateVisual();
}

void Droid::tick(double time, double dt)
{
    // One bob cycle per second of dt; fmod keeps the phase in [0,1), so 0.9 + 0.25 becomes 0.15.
    bobPhase = static_cast<float>(std::fmod(bobPhase + dt, 1.0));
    EnemyDamageStage::tick(time, dt);
    tickEngine(dt);
}

// Clients: the flame at the unbobbed position, two cycles a second.
void Droid::tickEngine(double dt)
{
    if (!isClientRole() || !engineFrames || engineFrames->skins.empty() || !motionSequencer)
        return;
    enginePhase += ENGINE_CYCLES_PER_SECOND * static_cast<float>(dt);
    // Wraps the phase into [0,1), so 0.95 plus 0.1 becomes 0.05.
    enginePhase -= std::floor(enginePhase);
    int frame = EnemyLooks::cycleFrame(enginePhase, static_cast<int>(engineFrames->skins.size()));
    // When the droid has motion the flame uses the sequencer position, so it stays on the path
    // without the bob offset.
    Vector3 at = hasMotion() ? motionSequencer->position : position;
    Vector3 turn{0.0f, 0.0f, rotation.z};
    engineSprite.setTransform(engineFrames->skins[size_t(frame)].get(), &at, &turn, nullptr);
}

void Droid::render()
{
    EnemyDamageStage::render();
    // The engine sprite gets a skin only once tickEngine has run on a client, so no flame is drawn
    // before then.
    if (engineSprite.pSkin && !bDontDraw)
        engineSprite.render();
}

void Droid::updateDamageStageSkin()
{
    // Stages above 1 clamp to the damaged head, and the skin is replaced only when it changes.
    Skin* skin = stageSkins[std::clamp(damageStage, 0, 1)];
    if (skin && skin != pSkin)
        setSkin(skin);
}

void Droid::throwDebris()
{
    GameController* gc = GameController::current();
    // The debris is added only when a front effect layer exists.
    if (gc && gc->frontEffectLayer)
        gc->frontEffectLayer->addChild(new DebrisBurst(DebrisBurst::DEBRIS_METAL, DEBRIS_PIECES, position.x, position.y,
                                                       position.z, PI / 2.0f, PI, DEBRIS_SPEED_A,
                                                       DEBRIS_SPEED_B, 1.0f, 1.0f, true, 1.0, 0.0));
}

void Droid::onDamageStageChanged()
{
    ClientScope client;
    if (!client.isActive())
        return;
    throwDebris();
    EnemyLooks::playGroupSound("impactMetal2s", position, -0.1f, 0.1f);
}

void Droid::local_onHit(GameObject* attacker, Vector3 at, bool bKilled)
{
    EnemyDamageStage::local_onHit(attacker, at, bKilled);
    // The ricochet plays only on hits that do not kill; death sounds come from local_destroy.
    if (!bKilled)
        EnemyLooks::playGroupSound("ricochets", at, -0.25f, 0.25f);
}

void Droid::local_destroy(GameObject* killer)
{
    EnemyDamageStage::local_destroy(killer);
    ClientScope client;
    if (!client.isActive())
        return;
    // On death, debris appears only at high detail, whereas a stage change always throws it.
    if (EffectTools::isHighDetail())
        throwDebris();
    GameController* gc = GameController::current();
    // The vent burst is also added only when a front effect layer exists, and it is aimed from
    // rotation.z - π/2.
    if (gc && gc->frontEffectLayer)
        gc->frontEffectLayer->addChild(new VentBurst(VENT_PARTICLES, position.x, position.y, position.z,
                                                     VENT_SPEED_MIN, VENT_SPEED_MAX, rotation.z - PI / 2.0f,
                                                     2.0f * PI, 1.0, VENT_COLOUR));
    EnemyLooks::playGroupSound("explosionMetals", position, -0.25f, 0.0f);
}

void Droid::rpc_local_construct() { RpcDroidConstruct::send(this); }
