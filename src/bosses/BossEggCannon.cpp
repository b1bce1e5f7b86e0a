/*
 * Builds and runs the egg cannon body that its variants share. Construction makes a barrel sprite
 * in the back effect layer, scales the body to the zoom and attaches the collision spheres, and
 * each tick moves the barrel onto the body. The barrel is a separate registered object held
 * through pBarrel and replicated as an object reference in netCopy; on the server it is removed
 * when the body is destroyed or deleted. Hits and death run the base enemy logic first, then add
 * client-only sparks, debris, rings, flashes, sounds and a camera shake, measured against the play
 * field.
 */
#include "bosses/BossEggCannon.h"
#include "bosses/BossEffects.h"
#include "bosses/EggCannonSprite.h"
#include "effects/DebrisBurst.h"
#include "effects/EffectTools.h"
#include "effects/FireTrailBurst.h"
#include "enemies/EnemyLooks.h"
#include "engine/ClientScope.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIdsEggCannon.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "render/ExplosionParticleBurst.h"
#include "render/Quad.h"
#include "waves/WaveBuilder.h"
#include <numbers>

const RuntimeClassRecord BossEggCannon::classRecord =
    registeredClassById<BossEggCannon, EnemyGroupDamageStage, gameclassid::BOSSEGGCANNON>("BossEggCannon");
const RuntimeClassRecord* BossEggCannon::getClass() const { return &classRecord; }

namespace {
// These free functions adapt the member calls to the RemoteCall templates below.
void constructInPlace(BossEggCannon& boss) { boss.local_construct(); }
void onHitInPlace(BossEggCannon& boss, GameObject* attacker, Vector3 at, bool bKilled)
{
    boss.local_onHit(attacker, at, bKilled);
}
void destroyInPlace(BossEggCannon& boss, GameObject* killer) { boss.local_destroy(killer); }

constexpr float PI = std::numbers::pi_v<float>;
// A hit's spark: one particle drifting up to 20 units, living 1-2 s. The
// burst takes rates, the inverse of the lives.
constexpr float SPARK_DRIFT = 20.0f;
constexpr double SPARK_LIFE_MIN = 1.0;
constexpr double SPARK_LIFE_MAX = 2.0;
constexpr float SPARK_SIZE_MIN = 0.5f;
constexpr float SPARK_SIZE_MAX = 1.0f;
constexpr float HIT_PITCH_MIN = -0.4f;
// The death's rings grow from the right edge to 1200 units times the body's
// scale in 4 s.
constexpr float DEATH_RING_RADIUS = 1200.0f;
constexpr double DEATH_RING_RATE = 0.25;
// Debris from the right edge, thrown left within a quarter turn either way.
constexpr int DEBRIS_PIECES = 20;
constexpr float DEBRIS_SPEED_A = 300.0f;
constexpr float DEBRIS_SPEED_B = 600.0f;
constexpr float DEBRIS_SIZE_A = 0.5f;
constexpr float DEBRIS_SIZE_B = 0.75f;
constexpr double DEBRIS_TIME_SCALE = 0.5;
// The bursts lie from 0.375 of the height below the middle to as far above.
constexpr float BURST_SPAN = 0.75f;
constexpr int TRAIL_EMITTERS = 7;
constexpr float TRAIL_SPEED_A = 400.0f;
constexpr float TRAIL_SPEED_B = 800.0f;
constexpr float TRAIL_SIZE_A = 0.4f;
constexpr float TRAIL_SIZE_B = 0.8f;
constexpr double TRAIL_LIFE = 0.5;
constexpr double TRAIL_HEAD_START = 0.25;
constexpr int TRAIL_SCHEME = 2;
constexpr float DEATH_PITCH = -0.5f;
constexpr float DEATH_SHAKE = 0.12f;
constexpr float DEATH_SHAKE_SECONDS = 2.5f;
}

using namespace gameclassid;
struct RpcBossEggCannonConstruct : RemoteCall<BOSSEGGCANNON_CONSTRUCT, &constructInPlace, RPC::RPC_LOCAL> {};
// Registered so that every machine numbers the classes alike; hits and deaths
// arrive through the enemy's calls.
struct RpcBossEggCannonOnHit : RemoteCall<BOSSEGGCANNON_ONHIT, &onHitInPlace, RPC::RPC_LOCAL> {};
struct RpcBossEggCannonDestroy : RemoteCall<BOSSEGGCANNON_DESTROY, &destroyInPlace, RPC::RPC_LOCAL> {};

BossEggCannon::BossEggCannon()
{
    bChildrenFirst = true;
    // The cannon holds no members of its own, so removal when empty is switched off.
    bRemoveWhenEmpty = false;
    bCounted = true;
    bEssential = true;
    classprop_numDamageStages = DAMAGE_STAGES;
    weakDamageKinds = WEAK_KINDS;
    points = POINTS;
    // The body is large enough to be split over tiles: a skin, not a quad.
    setSkin(EnemyLooks::frame("bossEggCannon", 1));
    // With the statistics debug bit set, the body is drawn at alpha 64.
    if (qel && (qel->debugLevel & GameController::DEBUG_STATISTICS))
        color = EffectTools::withAlpha(color, DEBUG_ALPHA);
}

BossEggCannon::~BossEggCannon()
{
    NetRole* role = theRole();
    // Only the server removes the barrel here; clients leave it alone.
    if (QelBase* sprite = pBarrel.get(); sprite && role && role->isServer())
        sprite->remove();
}

EggCannonSprite* BossEggCannon::barrel() const { return static_cast<EggCannonSprite*>(pBarrel.get()); }

void BossEggCannon::local_construct()
{
    // Enemy::local_construct runs before the barrel, the scale and the volumes are set.
    Enemy::local_construct();
    GameController* gc = GameController::current();
    NetRole* role = theRole();
    // A registered object may only leave through the tree: without a layer
    // to hold it the barrel is not made at all.
    EggCannonSprite* sprite = nullptr;
    if (role && gc && gc->backEffectLayer) {
        sprite = new EggCannonSprite;
        role->registerObject(sprite, 0);
        gc->backEffectLayer->rpc_local_addChild(sprite);
    }
    // pBarrel stays null without a role, a controller or a back layer. barrel() then returns null
    // and tick skips the barrel.
    pBarrel.set(sprite);
    // Without a controller the scale falls back to 1. The spheres are added after scaling, with
    // their body-frame values as listed.
    setScale(gc ? gc->zoom : 1.0f);
    for (const Sphere& sphere : SPHERES)
        addVolume(sphere.x, sphere.y, sphere.radius);
}

void BossEggCannon::tick(double time, double dt)
{
    EnemyGroup::tick(time, dt);
    if (EggCannonSprite* sprite = barrel()) {
        // The barrel has no motion of its own. It copies the body's position each tick, after the
        // group's tick has moved the body.
        sprite->position = position;
        sprite->updateVisual();
    }
}

void BossEggCannon::netCopy(Packet* packet)
{
    EnemyGroupDamageStage::netCopy(packet);
    // The cannon steers its barrel: only a barrel sprite will do.
    packet->doPointerOfClass<EggCannonSprite>(pBarrel);
}

Vector3 BossEggCannon::restingPlace()
{
    GameController* gc = GameController::current();
    float zoom = gc ? gc->zoom : 1.0f;
    // Worked: a field 800 wide at zoom 1 rests the body at x = 400 - 110 = 290; at zoom 2 it rests
    // at 180.
    return {BossEffects::fieldSize().x / 2.0f - REST_INSET * zoom, 0.0f, 0.0f};
}

// For the same field this gives x = 0.75 × 800 = 600, beyond the right edge at 400.
Vector3 BossEggCannon::outsidePlace() { return {OUTSIDE_X * BossEffects::fieldSize().x, 0.0f, 0.0f}; }

void BossEggCannon::slideIn()
{
    // The body is first placed outside, then a 4 s eased glide to the resting place is appended.
    // Variants append further steps after it.
    WaveBuilder::placeAt(this, outsidePlace(), 0.0f, MotionSequencer::HEADING_UPRIGHT);
    WaveBuilder::append(this, WaveBuilder::fixed(restingPlace(), 0.0f, nullptr, EASE_OUT, GLIDE_RATE, GLIDE_SECONDS));
}

void BossEggCannon::local_onHit(GameObject* attacker, Vector3 at, bool bKilled)
{
    EnemyGroupDamageStage::local_onHit(attacker, at, bKilled);
    // The base hit logic above runs everywhere. Only an active client scope goes on to show
    // effects.
    ClientScope client;
    GameController* gc = GameController::current();
    if (!client.isActive() || !gc)
        return;
    // The spark is a single particle, made only at high detail.
    if (EffectTools::isHighDetail())
        BossEffects::add(gc->frontEffectLayer,
                         new ExplosionParticleBurst(1, at.x, at.y, at.z, 0.0f, SPARK_DRIFT, 0.0f, 2.0f * PI,
                                                    1.0 / SPARK_LIFE_MAX, 1.0 / SPARK_LIFE_MIN, SPARK_SIZE_MIN,
                                                    SPARK_SIZE_MAX, 0xFFFFFFFF));
    // A killing hit plays no clank; the death's own sounds follow in local_destroy.
    if (!bKilled)
        EnemyLooks::playSound("explosionSmall", at, HIT_PITCH_MIN, 0.0f);
}

void BossEggCannon::metalBursts(GameController& gc, float s) const
{
    Vector3 field = BossEffects::fieldSize();
    for (int i = 0; i < 3; ++i) {
        // For i = 0, 1, 2 this gives -0.375, 0 and +0.375 of the height. A field 600 high gives
        // -225, 0 and 225.
        float y = -BURST_SPAN / 2.0f * field.y + static_cast<float>(i) / 2.0f * BURST_SPAN * field.y;
        // Each burst starts at the right edge, aimed at PI (to the left) with PI/2 passed as the
        // spread. Speeds and sizes scale with s.
        BossEffects::add(gc.frontEffectLayer,
                         new DebrisBurst(DebrisBurst::DEBRIS_METAL, DEBRIS_PIECES, field.x / 2.0f, y, 0.0f, PI,
                                         PI / 2.0f, DEBRIS_SPEED_A * s, DEBRIS_SPEED_B * s, DEBRIS_SIZE_A * s,
                                         DEBRIS_SIZE_B * s, false, DEBRIS_TIME_SCALE, 0.0));
    }
}

void BossEggCannon::local_destroy(GameObject* killer)
{
    Enemy::local_destroy(killer);
    GameController* gc = GameController::current();
    if (!gc)
        return;
    // Every enemy bullet is deleted when the boss dies, before the server removes the barrel.
    if (gc->enemyBulletLayer)
        gc->enemyBulletLayer->rpc_local_deleteChildren();
    NetRole* role = theRole();
    if (QelBase* sprite = pBarrel.get(); sprite && role && role->isServer())
        sprite->remove();
    ClientScope client;
    // Everything below is visual and runs only on clients.
    if (!client.isActive())
        return;
    const float s = scale.x;
    Vector3 field = BossEffects::fieldSize();
    Vector3 edge{field.x / 2.0f, 0.0f, 0.0f};
    // At scale 1 the three rings grow to 1200 units. Lags of 1, 0.8 and 0.6 give one disc and two
    // hollow rings.
    const float R = DEATH_RING_RADIUS * s;
    BossEffects::rings(gc->frontEffectLayer, "ringB:0", edge,
                       {{0xFFFF0000, R, 1.0}, {0xFFFF8000, R, 0.8}, {0xFFFFFF00, R, 0.6}}, DEATH_RING_RATE, false);
    metalBursts(*gc, s);
    // Fire trails join the debris only at high detail, from the same three heights that
    // metalBursts uses.
    if (EffectTools::isHighDetail()) {
        Texture* panel = EnemyLooks::findSheet("debrisPanel");
        for (int i = 0; i < 3; ++i) {
            float y = -BURST_SPAN / 2.0f * field.y + static_cast<float>(i) / 2.0f * BURST_SPAN * field.y;
            BossEffects::add(gc->frontEffectLayer,
                             new FireTrailBurst(panel, TRAIL_EMITTERS, edge.x, y, 0.0f, PI, 3.0f * PI / 4.0f,
                                                TRAIL_SPEED_A * s, TRAIL_SPEED_B * s, TRAIL_SIZE_A * s,
                                                TRAIL_SIZE_B * s, TRAIL_LIFE, TRAIL_HEAD_START, TRAIL_SCHEME));
        }
    }
    BossEffects::deathFlash(gc->frontEffectLayer, position, s);
    EnemyLooks::playSound("explosionBoss", position, DEATH_PITCH, DEATH_PITCH);
    EnemyLooks::playSound("explosionMetalLarge", position, DEATH_PITCH, DEATH_PITCH);
    gc->rpc_client_shakeCamera(DEATH_SHAKE, DEATH_SHAKE_SECONDS);
}

void BossEggCannon::rpc_local_construct() { RpcBossEggCannonConstruct::send(this); }
