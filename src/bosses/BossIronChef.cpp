/*
 * Builds and drives the iron chef's body as a damage-staged group enemy. The constructor sets the
 * stage count, points, damage kinds, loot and sprites, and local_construct adds the belly and head
 * volumes and starts the engine hum. On clients, each tick poses the body and steps the apron's
 * phase to pick a frame. Movement works by appending a Bezier swoop to the motion sequencer. Stage
 * changes drop a gift from the server, and death clears enemy bullets, drops food on the server
 * and plays the explosion on clients.
 */
#include "bosses/BossIronChef.h"
#include "effects/DebrisBurst.h"
#include "effects/EffectTools.h"
#include "effects/FireTrailBurst.h"
#include "effects/RingWave.h"
#include "enemies/CollectibleFood.h"
#include "enemies/CollectibleGift.h"
#include "enemies/EnemyLooks.h"
#include "enemies/LootTable.h"
#include "engine/ClientScope.h"
#include "engine/NetRole.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIdsLastPlanets.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "game/motion/MotionSequencer.h"
#include "render/ExplosionParticleBurst.h"
#include "render/Quad.h"
#include "render/Sound.h"
#include <algorithm>
#include <cmath>
#include <numbers>

const RuntimeClassRecord BossIronChef::classRecord =
    registeredClassById<BossIronChef, EnemyGroupDamageStage, gameclassid::BOSSIRONCHEF>("BossIronChef");
const RuntimeClassRecord* BossIronChef::getClass() const { return &classRecord; }

using namespace gameclassid;
// Registered only: construct, hits and death arrive through the enemy's calls.
struct RpcBossIronChefConstruct : RemoteCall<BOSSIRONCHEF_CONSTRUCT, &BossIronChef::local_construct, RPC::RPC_LOCAL> {};
struct RpcBossIronChefOnHit : RemoteCall<BOSSIRONCHEF_ONHIT, &BossIronChef::local_onHit, RPC::RPC_LOCAL> {};
struct RpcBossIronChefDestroy : RemoteCall<BOSSIRONCHEF_DESTROY, &BossIronChef::local_destroy, RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// The belly and the head.
constexpr float BELLY_Y = -60.0f;
constexpr float BELLY_RADIUS = 70.0f;
constexpr float HEAD_Y = 55.0f;
constexpr float HEAD_RADIUS = 35.0f;
constexpr float APRON_Y = 2.0f;
constexpr double ENGINE_FADE_IN = 1.0;
// In the debug view the body is see-through.
constexpr int DEBUG_SEE_THROUGH = 0x100;
constexpr uint8_t SEE_THROUGH_ALPHA = 64;
// A swoop leaves and arrives heading up.
constexpr float SWOOP_TANGENT = 100.0f;
// Hits ricochet and stages whistle a quarter up or down.
constexpr float PITCH_SPREAD = 0.25f;
// The death.
constexpr UColor RING_COLOUR = 0xFFFF8000;
constexpr float RING_RADIUS = 800.0f;
constexpr double RING_LAG = 0.25;
constexpr double RING_RATE = 1.25;
constexpr int TRAILS = 7;
constexpr int DEBRIS = 20;
constexpr int SPARKS = 10;
constexpr double DEATH_SHAKE = 0.12;
constexpr double DEATH_SHAKE_SECONDS = 2.5;

// Takes the effect in hand: it is attached to the layer, or deleted when there is no layer, so it
// is never left unowned.
void addTo(QelBase* layer, QelBase* effect)
{
    if (layer)
        layer->addChild(effect);
    else
        delete effect;
}

}

BossIronChef::BossIronChef()
{
    bCounted = true;
    bEssential = true;
    bRemoveWhenEmpty = false;
    classprop_numDamageStages = STAGES;
    points = POINTS;
    resistedDamageKinds = RESISTED_KINDS;
    weakDamageKinds = WEAK_KINDS;
    setLoot(LootTable::GIFT, 1.0f, 1);
    apron.setPosition(0.0f, APRON_Y, 0.0f);
    // Without that frame the body keeps its default skin.
    if (Skin* sprite = EnemyLooks::frame(BODY_SHEET, 0))
        body.setSkin(sprite);
    apronAnimation = EnemyLooks::findSheet(APRON_SHEET);
    apronFrames = EnemyLooks::framesOf(apronAnimation);
    // The alpha byte is replaced by SEE_THROUGH_ALPHA and the colour bytes are kept; with no qel
    // the body stays opaque.
    if (qel && (qel->debugLevel & DEBUG_SEE_THROUGH))
        body.color = (body.color & 0x00FFFFFF) | (static_cast<UColor>(SEE_THROUGH_ALPHA) << 24);
}

BossIronChef::~BossIronChef() = default;

void BossIronChef::local_construct()
{
    EnemyGroupDamageStage::local_construct();
    // Both circles sit on the body's axis: the belly below its centre and the head above it.
    addVolume(0.0f, BELLY_Y, BELLY_RADIUS);
    addVolume(0.0f, HEAD_Y, HEAD_RADIUS);
    engineSound.play(Sound::find(ENGINE_SOUND), position.x, position.y, position.z, 1.0f, ENGINE_FADE_IN);
}

int BossIronChef::apronFrame(float phase, int frames)
{
    // animate checks for an empty list before indexing, so this guard matters only to other
    // callers.
    if (frames <= 0)
        return 0;
    // With 8 frames, phase 0.3 gives floor(2.4) = 2; the clamp keeps phase 1.0 at 7 and a negative
    // phase at 0.
    return std::clamp(static_cast<int>(std::floor(phase * static_cast<float>(frames))), 0, frames - 1);
}

void BossIronChef::tick(double time, double dt)
{
    EnemyGroupDamageStage::tick(time, dt);
    ClientScope client;
    // The server never animates.
    if (client.isActive())
        animate(dt);
}

void BossIronChef::animate(double dt)
{
    body.setPostMatrix(&worldMatrix);
    body.updateVisual();
    apronPhase += APRON_RATE * static_cast<float>(dt);
    // The phase wraps into [0,1). At rate 1, a phase of 0.9 with dt 0.25 reaches 1.15 and wraps to
    // 0.15. The loops also cover a negative rate or a dt longer than a second.
    while (apronPhase < 0.0f)
        apronPhase += 1.0f;
    while (apronPhase >= 1.0f)
        apronPhase -= 1.0f;
    if (!apronFrames.empty()) {
        Skin* frame = apronFrames[static_cast<size_t>(apronFrame(apronPhase, static_cast<int>(apronFrames.size())))];
        // The skin is swapped only when the frame index actually changes.
        if (frame != apron.pSkin) {
            apron.setSkin(frame);
            apron.updateVisual();
        }
    }
    apron.setPostMatrix(&worldMatrix);
    apron.updateVisual();
    engineSound.setPosition(position.x, position.y, position.z, true);
}

void BossIronChef::render()
{
    if (bHidden)
        return;
    apron.render();
    EnemyGroupDamageStage::render();
    body.render();
}

BossIronChef::Swoop BossIronChef::swoopPoints(float a, float b, float c, float d, float width, float height)
{
    // c and d place the middle point and a and b the end, each as a fraction of half the field
    // from its centre. On a 1000 by 800 field, a = 0.5 and b = 0.6 put the end at (250, 240).
    return {Vector3{width / 2.0f * c, height / 2.0f * d, 0.0f}, Vector3{width / 2.0f * a, height / 2.0f * b, 0.0f}};
}

float BossIronChef::playfieldWidth()
{
    GameController* gc = GameController::current();
    if (!gc)
        return 0.0f;
    FloatRect field = gc->getPlayfieldRect();
    // Zero without a controller, like the height.
    return field.x1 - field.x0;
}

float BossIronChef::playfieldHeight()
{
    GameController* gc = GameController::current();
    if (!gc)
        return 0.0f;
    FloatRect field = gc->getPlayfieldRect();
    // The height is y0 - y1, the reverse order of the width.
    return field.y0 - field.y1;
}

void BossIronChef::moveToRandomPoint(double rate)
{
    if (!canMove("BossIronChef::moveToRandomPoint"))
        return;
    // Every machine runs this, so the count and order of these four draws fix where the swoop
    // goes.
    NetRandom& random = theRole()->random;
    float a = random.getF(1.5f) - 0.75f;
    float b = random.getF(0.25f) + 0.5f;
    float c = random.getF(1.5f) - 0.75f;
    float d = random.getF(0.75f);
    Swoop swoop = swoopPoints(a, b, c, d, playfieldWidth(), playfieldHeight());
    // The path starts from the sequencer's current position, not from the body's.
    Vector3 from = motionSequencer->position;
    auto* path = new MotionBezier;
    theRole()->registerObject(path, 0);
    // The path is registered, given its speed and loaded before it receives its points and is
    // appended. The same order is used for every object spawned here.
    path->rpc_local_setSpeed(static_cast<float>(rate), true);
    path->rpc_netPostReplicate();
    path->rpc_local_onLoaded();
    path->rpc_local_addPoint(from, Vector3{0.0f, SWOOP_TANGENT, 0.0f});
    // The middle point's tangent is the chord from the start to the end, so the curve crosses the
    // middle moving toward the end.
    path->rpc_local_addPoint(swoop.middle, swoop.end - from);
    path->rpc_local_addPoint(swoop.end, Vector3{0.0f, SWOOP_TANGENT, 0.0f});
    motionSequencer->rpc_local_append(path);
}

void BossIronChef::local_onHit(GameObject* attacker, Vector3 at, bool bKilled)
{
    EnemyGroupDamageStage::local_onHit(attacker, at, bKilled);
    // A killing hit leaves its sound to the death.
    if (!bKilled)
        EnemyLooks::playGroupSound("ricochets", at, -PITCH_SPREAD, PITCH_SPREAD);
}

void BossIronChef::onDamageStageChanged()
{
    dropGift();
    EnemyLooks::playSound("whistle", position, -PITCH_SPREAD, PITCH_SPREAD);
}

void BossIronChef::dropGift()
{
    ServerScope server;
    GameController* gc = GameController::current();
    // Only the server spawns the gift; off the server, or without a pickup layer, nothing drops.
    if (!server.isActive() || !gc || !gc->pickupLayer)
        return;
    auto* gift = new CollectibleGift;
    theRole()->registerObject(gift, 0);
    gift->rpc_local_construct(pickRandomWeaponType(false), position);
    gift->rpc_netPostReplicate();
    gift->rpc_local_onLoaded();
    gc->pickupLayer->rpc_local_addChild(gift);
}

void BossIronChef::local_destroy(GameObject* killer)
{
    // Deleting the enemy bullet layer's children clears every enemy shot still in flight when the
    // boss dies.
    EnemyGroupDamageStage::local_destroy(killer);
    GameController* gc = GameController::current();
    if (gc && gc->enemyBulletLayer)
        gc->enemyBulletLayer->rpc_local_deleteChildren();
    dropDeathFood();
    explode();
}

void BossIronChef::dropDeathFood()
{
    ServerScope server;
    GameController* gc = GameController::current();
    if (!server.isActive() || !gc || !gc->pickupLayer)
        return;
    // All DEATH_FOOD pieces are of DEATH_FOOD_TYPE and start at the body's position.
    for (int i = 0; i < DEATH_FOOD; ++i) {
        auto* food = new CollectibleFood;
        theRole()->registerObject(food, 0);
        food->rpc_local_construct(DEATH_FOOD_TYPE, position);
        food->rpc_netPostReplicate();
        food->rpc_local_onLoaded();
        gc->pickupLayer->rpc_local_addChild(food);
    }
}

void BossIronChef::explode() const
{
    ClientScope client;
    GameController* gc = GameController::current();
    if (!client.isActive() || !gc)
        return;
    // b holds the death point once for every effect and sound below.
    const Vector3 b = position;
    // The ring, trails and debris appear only at high detail; the sparks, sounds and shake always
    // play.
    if (EffectTools::isHighDetail()) {
        if (Quad* ring = EffectTools::findSprite("ringB:0"))
            addTo(gc->frontEffectLayer, new RingWave(ring, b.x, b.y, b.z, RING_COLOUR, RING_RADIUS, RING_LAG, RING_RATE));
        addTo(gc->frontEffectLayer, new FireTrailBurst(EnemyLooks::findSheet("debrisPanel"), TRAILS, b.x, b.y, b.z,
                                                       PI / 2.0f, 1.5f * PI, 300.0f, 600.0f, 0.75f, 1.5f, 0.5, 0.25, 0));
        addTo(gc->frontEffectLayer, new DebrisBurst(DebrisBurst::DEBRIS_METAL, DEBRIS, b.x, b.y, b.z, PI / 2.0f,
                                                    1.5f * PI, 200.0f, 400.0f, 1.0f, 1.25f, false, 0.5, 0.0));
    }
    addTo(gc->frontEffectLayer, new ExplosionParticleBurst(SPARKS, b.x, b.y, b.z, 20.0f, 200.0f, 0.0f, 2.0f * PI, 0.3,
                                                           0.6, 3.0f, 4.0f, 0xFFFFFFFF));
    EnemyLooks::playSound("explosionBoss", b, 0.0f, 0.0f);
    EnemyLooks::playSound("explosionMetalLarge", b, 0.0f, 0.0f);
    // The shake is the last step, after the sounds have started.
    clientShakeCamera(DEATH_SHAKE, DEATH_SHAKE_SECONDS);
}
