/*
 * Runs the astronaut enemy, a damage-staged enemy registered under its class id with remote calls
 * for construct, hit, destroy and fire. It draws a body, two lower parts and two bending limbs as
 * member renderables in its own world frame, sways and breathes on a phase that wraps each second,
 * and shows worn or torn frames as damage stages rise. Visual side effects are limited to an
 * active client, via ClientScope: limb bending, hit flash, debris, feathers and camera shake.
 * Motion, hit points and knockback run without that check.
 */
#include "enemies/Astronaut.h"
#include "effects/DebrisBurst.h"
#include "effects/EffectTools.h"
#include "effects/FallingFeather.h"
#include "effects/FireTrailBurst.h"
#include "enemies/EnemyLooks.h"
#include "enemies/LootTable.h"
#include "enemies/groups/EnemyGroupSplitting.h"
#include "engine/ClientScope.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "player/BulletBolt3Yellow.h"
#include "render/BendQuad.h"
#include "render/Quad.h"
#include <algorithm>
#include <cmath>
#include <numbers>

// Registers Astronaut under the ASTRONAUT id with EnemyDamageStage as its base; getClass returns
// this record.
const RuntimeClassRecord Astronaut::classRecord =
    registeredClassById<Astronaut, EnemyDamageStage, gameclassid::ASTRONAUT>("Astronaut");
const RuntimeClassRecord* Astronaut::getClass() const { return &classRecord; }

using namespace gameclassid;
// Each remote-call type binds a class-id call number to the local_ method it runs.
struct RpcAstronautConstruct : RemoteCall<ASTRONAUT_CONSTRUCT, &Astronaut::local_construct, RPC::RPC_LOCAL> {};
struct RpcAstronautOnHit : RemoteCall<ASTRONAUT_ONHIT, &Astronaut::local_onHit, RPC::RPC_LOCAL> {};
struct RpcAstronautDestroy : RemoteCall<ASTRONAUT_DESTROY, &Astronaut::local_destroy, RPC::RPC_LOCAL> {};
struct RpcAstronautFire : RemoteCall<ASTRONAUT_FIRE, &Astronaut::local_fire, RPC::RPC_LOCAL> {};

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr const char* SHEET = "astronaut";
// Frame indices within the astronaut sheet.
enum { BODY = 0, BODY_WORN = 1, BODY_WRECKED = 2, LOWER_LEFT = 3, LOWER_RIGHT = 4, LOWER_LEFT_TORN = 5,
       LOWER_RIGHT_TORN = 6, LIMB = 8 };
constexpr int LEFT_MIDDLE = 4;
// A hit flash of 1 fades to 0 in half a second.
constexpr float HIT_FLASH_FALL = 2.0f;

// The splitting group sends the astronaut's own construct call to those it
// makes out of a chick.
const bool SPLIT_SET_UP = [] {
    EnemyGroupSplitting::setSpawnSetUp("Astronaut", &EnemyGroupSplitting::constructAs<Astronaut>);
    return true;
}();

// Five food-0 pickups always, a power-up, a gift or finer food now and then.
struct Loot {
    int kind;
    float probability;
    int count;
};
constexpr Loot LOOT[] = {
    {LootTable::POWERUP, 0.1f, 1},         {LootTable::GIFT, 0.1f, 1},
    {LootTable::FOOD_TYPE9, 0.025f, 1},    {LootTable::FOOD_TYPE8, 0.0333333f, 1},
    {LootTable::FOOD_TYPE7, 0.05f, 1},     {LootTable::FOOD_TYPE3TO6, 0.1f, 1},
    {LootTable::FOOD_TYPE0, 1.0f, 5},
};

// What each stage throws off: debris kind and pieces, the point in the
// astronaut's frame, direction and spread, piece sizes, and the sound.
struct StageBurst {
    int debrisKind;
    int pieces;
    float x, y;
    float direction, spread;
    float sizeMin, sizeMax;
    const char* sound;
    bool bGroup;
    float pitchMin, pitchMax;
};
// clang-format off
const StageBurst STAGE_BURSTS[] = {
    {DebrisBurst::DEBRIS_ANY_GLASS, 8, 0.0f, 20.0f, PI / 2.0f, PI, 0.5f, 1.0f, "glassShatterLight", false, -0.1f, 0.1f},
    {DebrisBurst::DEBRIS_METAL, 5, -20.0f, -40.0f, 5.0f * PI / 4.0f, PI, 0.35f, 0.75f, "explosionMetals", true, -0.1f, 0.1f},
    {DebrisBurst::DEBRIS_METAL, 5, 20.0f, -40.0f, -PI / 4.0f, PI, 0.35f, 0.75f, "explosionMetals", true, -0.1f, 0.1f},
    {DebrisBurst::DEBRIS_METAL, 10, 0.0f, 0.0f, 0.0f, 2.0f * PI, 0.5f, 1.0f, "explosionMetals", true, -0.1f, -0.1f},
};
// clang-format on
constexpr float DEBRIS_SPEED_MIN = 100.0f;
constexpr float DEBRIS_SPEED_MAX = 300.0f;

// A missing frame leaves the part's current skin in place.
void showFrame(Renderable& part, int index)
{
    if (Skin* skin = EnemyLooks::frame(SHEET, index))
        part.setSkin(skin);
}

// Null when no game controller is current, and every effect spawn checks for that.
QelBase* effectLayer()
{
    GameController* gc = GameController::current();
    return gc ? gc->frontEffectLayer.get() : nullptr;
}
}

Astronaut::Astronaut()
{
    classprop_numDamageStages = STAGES;
    bKeyCarrierCandidate = true;
    glowSize = 300.0f;
    maxDamagePerHit = MAX_DAMAGE_PER_HIT;
    points = POINTS;
    resistedDamageKinds = 128;
    weakDamageKinds = 0;
    fireIntervalMin = 1.0;
    fireIntervalMax = 5.0;
    shotsPerBurst = 3;
    burstInterval = 0.25;
    // Each table row becomes one loot entry with its probability and count.
    for (const Loot& drop : LOOT)
        setLoot(drop.kind, drop.probability, drop.count);
    makeLimb(limbLeft);
    makeLimb(limbRight);
    // The left limb is the right limb mirrored on x.
    limbLeft.setScaleXYZ(-1.0f, 1.0f, 1.0f);
    phase = EffectTools::r();
    // Sets the undamaged frames straight away so the parts have skins before the first render.
    updateDamageStageSkin();
}

Astronaut::~Astronaut() = default;

void Astronaut::makeLimb(Renderable& limb)
{
    // Without a quad image for the limb frame, the limb keeps no skin and waveLimbs skips it.
    auto* image = dynamic_cast<Quad*>(EnemyLooks::frame(SHEET, LIMB));
    if (!image)
        return;
    auto* quad = new BendQuad;
    // The strip takes its new length before the image fills it.
    quad->segments = EffectTools::isHighDetail() ? 8 : 4;
    quad->rebuildStrip();
    quad->copyImage(image);
    quad->setAlignment(LEFT_MIDDLE);
    limb.setSkin(quad);
    // The limb owns the BendQuad made for it.
    limb.bOwnsSkin = true;
}

BendQuad* Astronaut::limbQuad(Renderable& limb) const { return dynamic_cast<BendQuad*>(limb.pSkin); }

void Astronaut::local_construct()
{
    EnemyDamageStage::local_construct();
    // Hit points grow with the planet from the base value.
    maxHitPoints = scaleByPlanet(HIT_POINTS_BASE, HIT_POINTS_PER_PLANET);
    rpc_local_setHitPoints(maxHitPoints, -1);
    // The phase is redrawn here from the role's random source, replacing the constructor's value.
    phase = theRole()->random.getF(1.0f);
    addVolume(0.0f, -10.0f, 25.0f);
    addVolume(0.0f, 28.0f, 16.0f);
}

// A swing of -1 gives -π/4 and a swing of 1 gives 5π/16. The flash adds a 64 rad/s shake of
// amplitude 0.25 × flash on top.
float Astronaut::limbBend(float swing, float flash, double time)
{
    return (0.5f * swing + 0.5f) * 9.0f * PI / 16.0f - PI / 4.0f +
           0.25f * flash * static_cast<float>(std::cos(64.0 * time));
}

void Astronaut::tick(double time, double dt)
{
    // The phase wraps into [0, 1), one sway and breath cycle per second.
    phase = std::fmod(phase + static_cast<float>(dt), 1.0f);
    waveLimbs(time, dt);
    knockback.tick(time, dt);
    EnemyDamageStage::tick(time, dt);
}

void Astronaut::followMotion()
{
    // This follows the motion sequencer's position and heading, adds the knockback offset and
    // sways sideways along the axis a quarter turn from the heading.
    float c = std::cos(2.0f * PI * phase);
    float h = motionSequencer->getHeading();
    Vector3 across{std::cos(h + PI / 2.0f), std::sin(h + PI / 2.0f), 0.0f};
    position = motionSequencer->position + knockback.value + across * (-SWAY * c);
    rotation = {0.0f, 0.0f, h};
    // Width grows by c/BREATH while height shrinks by the same factor, so the area stays constant.
    float breath = 1.0f + c / BREATH;
    scale = {breath, 1.0f / breath, 1.0f};
    updateVisual();
}

// The limbs' wiggle is each client's own.
void Astronaut::waveLimbs(double time, double dt)
{
    // Only an active client bends limbs or fades the flash.
    ClientScope client;
    if (!client.isActive())
        return;
    float b = limbBend(std::cos(2.0f * PI * phase), hitFlash, time);
    for (Renderable* limb : {&limbLeft, &limbRight})
        if (BendQuad* quad = limbQuad(*limb))
            quad->setBend(b);
    // The lower parts rotate an eighth of the limb bend in opposite directions.
    lowerLeftPart.rotation.z = -b / 8.0f;
    lowerRightPart.rotation.z = b / 8.0f;
    for (Renderable* part : {&lowerLeftPart, &lowerRightPart})
        part->updateVisual();
    hitFlash = std::max(0.0f, hitFlash - HIT_FLASH_FALL * static_cast<float>(dt));
}

void Astronaut::updateVisual()
{
    EnemyDamageStage::updateVisual();
    // Every part takes the astronaut's colour and is drawn through its world matrix. Parts
    // therefore move with it after this base update.
    for (Renderable* part : {&limbLeft, &limbRight, &lowerLeftPart, &lowerRightPart, &body}) {
        part->color = color;
        part->setPostMatrix(&worldMatrix);
    }
}

void Astronaut::render()
{
    // The parts are drawn before the base render.
    for (Renderable* part : {&limbLeft, &limbRight, &lowerLeftPart, &lowerRightPart, &body})
        part->render();
    EnemyDamageStage::render();
}

void Astronaut::local_fire(Vector3 at, int kind)
{
    // The bolt flies in a direction drawn over a full turn from the role's random source.
    launchEnemyShot<BulletBolt3Yellow>(at, theRole()->random.getF(2.0f * PI), BOLT_SPEED);
    EnemyLooks::playSound("zap8", at, 0.0f, 0.0f);
}

// Knockback runs on every role. The flash and pluck sound need an active client, and the sound
// plays only when the hit does not kill.
void Astronaut::local_onHit(GameObject* attacker, Vector3 at, bool bKilled)
{
    EnemyDamageStage::local_onHit(attacker, at, bKilled);
    EnemyLooks::kick(knockback, position, at, KNOCKBACK);
    ClientScope client;
    if (!client.isActive())
        return;
    hitFlash = 1.0f;
    if (!bKilled)
        EnemyLooks::playGroupSound("vorlenPlucks", at, -0.25f, -0.1f);
}

void Astronaut::updateDamageStageSkin()
{
    // The body is worn from stage 1 and wrecked from stage 4. The lower left tears from stage 2
    // and the lower right from stage 3.
    showFrame(body, damageStage >= 4 ? BODY_WRECKED : damageStage >= 1 ? BODY_WORN : BODY);
    showFrame(lowerLeftPart, damageStage >= 2 ? LOWER_LEFT_TORN : LOWER_LEFT);
    showFrame(lowerRightPart, damageStage >= 3 ? LOWER_RIGHT_TORN : LOWER_RIGHT);
}

void Astronaut::onDamageStageChanged()
{
    ClientScope client;
    // Stage 0, or a stage past the table, adds no burst.
    int index = damageStage - 1;
    if (!client.isActive() || index < 0 || index >= static_cast<int>(std::size(STAGE_BURSTS)))
        return;
    const StageBurst& burst = STAGE_BURSTS[index];
    QelBase* layer = effectLayer();
    // Debris needs an effect layer and high detail, but the sound plays either way.
    if (layer && EffectTools::isHighDetail()) {
        Vector3 at;
        // The table point is given in the astronaut's frame, so it is converted to world space
        // first.
        local2world(at, {burst.x, burst.y, 0.0f});
        layer->addChild(new DebrisBurst(burst.debrisKind, burst.pieces, at.x, at.y, at.z, burst.direction,
                                        burst.spread, DEBRIS_SPEED_MIN, DEBRIS_SPEED_MAX, burst.sizeMin,
                                        burst.sizeMax, true, 1.0, 0.0));
    }
    if (burst.bGroup)
        EnemyLooks::playGroupSound(burst.sound, position, burst.pitchMin, burst.pitchMax);
    else
        EnemyLooks::playSound(burst.sound, position, burst.pitchMin, burst.pitchMax);
}

// On destruction an active client with an effect layer gets five flaming panel pieces, five
// feathers on high detail, an explosion sound and a camera shake.
void Astronaut::local_destroy(GameObject* killer)
{
    EnemyDamageStage::local_destroy(killer);
    ClientScope client;
    QelBase* layer = effectLayer();
    if (!client.isActive() || !layer)
        return;
    const Vector3& at = position;
    layer->addChild(new FireTrailBurst(DebrisBurst::pickDebrisSprite(DebrisBurst::DEBRIS_PANEL), 5, at.x, at.y, at.z,
                                       PI / 2.0f, 3.0f * PI / 2.0f, DEBRIS_SPEED_MIN, DEBRIS_SPEED_MAX, 0.35f, 0.75f,
                                       1.5, 0.25, 0));
    if (EffectTools::isHighDetail())
        for (int i = 0; i < 5; ++i) {
            float distance = 50.0f + 50.0f * EffectTools::r();
            layer->addChild(new FallingFeather(1, at.x, at.y, at.z, 2.0f * PI * EffectTools::r(), distance));
        }
    EnemyLooks::playSound("explosionMedium", at, 0.0f, 0.0f);
    clientShakeCamera(0.05, 1.0);
}

// Sends the construct call through RpcAstronautConstruct.
void Astronaut::rpc_local_construct() { RpcAstronautConstruct::send(this); }
