/*
 * Implements the saucer enemy, whose pilot subclasses supply looks, hit points, points and damage
 * kinds through setPilot and constructPilot. Each tick stores the time for the wobble that
 * followMotion adds to the sequencer's heading, and clients then animate the lights and keep the
 * engine hum following the saucer. When the damage stage changes, clients throw glass off the dome
 * and switch the hum to its damaged loop. On destruction the server builds a UfoProp and hands it
 * to the game controller, and bailOut does the same for a pilot enemy, giving it a wander to
 * follow.
 */
#include "enemies/UfoSaucer.h"
#include "effects/DebrisBurst.h"
#include "effects/EffectTools.h"
#include "enemies/EnemyLooks.h"
#include "enemies/UfoProp.h"
#include "engine/ClientScope.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/QelRandom.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "render/Quad.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "game/motion/MotionWander.h"
#include "render/Sound.h"
#include "render/Texture.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

// Registers the class under its id with EnemyDamageStage as its parent.
const RuntimeClassRecord UfoSaucer::classRecord =
    registeredClassById<UfoSaucer, EnemyDamageStage, gameclassid::UFOSAUCER>("UfoSaucer");
const RuntimeClassRecord* UfoSaucer::getClass() const { return &classRecord; }

using namespace gameclassid;
// Each RemoteCall ties a call id to the local method it runs, and the rpc_ wrappers send through
// these.
struct RpcUfoSaucerConstruct : RemoteCall<UFOSAUCER_CONSTRUCT, &UfoSaucer::local_construct, RPC::RPC_LOCAL> {};
struct RpcUfoSaucerOnHit : RemoteCall<UFOSAUCER_ONHIT, &UfoSaucer::local_onHit, RPC::RPC_LOCAL> {};
struct RpcUfoSaucerDestroy : RemoteCall<UFOSAUCER_DESTROY, &UfoSaucer::local_destroy, RPC::RPC_LOCAL> {};

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// Six glass pieces fly from the dome, with speeds between the two values.
constexpr int GLASS_PIECES = 6;
constexpr float GLASS_SPEED_A = 100.0f;
constexpr float GLASS_SPEED_B = 300.0f;
constexpr double HUM_FADE_IN = 1.0;
// The pilot's wander after bailing out: units per second over a range of the
// play field's half extents.
constexpr float PILOT_SPEED = 100.0f;
// These bounds go to MotionWander::rpc_local_configure in the order left, top, right, bottom,
// followed by the tangent.
constexpr float PILOT_LEFT = -0.8f;
constexpr float PILOT_TOP = 0.8f;
constexpr float PILOT_RIGHT = 0.8f;
constexpr float PILOT_BOTTOM = -0.5f;
constexpr float PILOT_TANGENT = 100.0f;
constexpr int PILOT_REPEAT = 2;
// The pilot climbs out this far above the saucer's centre.
constexpr float PILOT_EXIT_HEIGHT = 10.0f;

// Takes the low 16 bits over 32768, giving a value from 0 up to just under 2.
float localFraction() { return static_cast<float>(qelRand() & 0xFFFF) / 32768.0f; }

// The pitch runs from 0.5 up to just under 1.5.
float humPitch() { return 0.5f + 0.5f * localFraction(); }

}

// The lights start at a random phase, so each saucer begins its light cycle at its own frame.
UfoSaucer::UfoSaucer() : saucerFrames(EnemyLooks::findSheet("ufoSaucer")), lightsPhase(localFraction())
{
    classprop_numDamageStages = 2;
    bKeyCarrierCandidate = true;
    glowSize = GLOW_SIZE;
}

UfoSaucer::~UfoSaucer() = default;

// Only the pointer to kind is kept, and constructPilot reads it later. With intactFrame 3, for
// example, the sprite looked up is "ufoPilot:3". The skin changes only if the intact sprite is
// found.
void UfoSaucer::setPilot(const Pilot& kind)
{
    pilot = &kind;
    stageSkins[0] = EffectTools::findSprite("ufoPilot:" + std::to_string(kind.intactFrame));
    stageSkins[1] = EffectTools::findSprite("ufoPilot:" + std::to_string(kind.damagedFrame));
    if (stageSkins[0])
        setSkin(stageSkins[0]);
    points = kind.points;
    weakDamageKinds = kind.weakKinds;
    resistedDamageKinds = kind.resistedKinds;
}

void UfoSaucer::setBailOutLoot()
{
    setLoot(LootTable::POWERUP, 0.02f, 1);
    setLoot(LootTable::GIFT, 0.02f, 1);
    setLoot(LootTable::FOOD_TYPE9, 0.02f, 1);
    setLoot(LootTable::FOOD_TYPE8, 0.025f, 1);
    setLoot(LootTable::FOOD_TYPE7, 1.0f / 30.0f, 1);
    setLoot(LootTable::FOOD_TYPE3TO6, 0.05f, 1);
}

void UfoSaucer::local_construct()
{
    EnemyDamageStage::local_construct();
    addVolume(0.0f, 0.0f, VOLUME_RADIUS);
}

// The qualified call runs the saucer's own construction without virtual dispatch. With no pilot
// set, the hit points are 0.
void UfoSaucer::constructPilot()
{
    UfoSaucer::local_construct();
    maxHitPoints = pilot ? pilotHitPoints(*pilot) : 0;
    rpc_local_setHitPoints(maxHitPoints, -1);
}

// Rotates (x, y) by the heading and adds the position. For example, at rotation.z = π/2 the dome
// point (0, 30) lies 30 units along negative x from the centre.
Vector3 UfoSaucer::pointOnSaucer(float x, float y) const
{
    float c = std::cos(rotation.z);
    float s = std::sin(rotation.z);
    return position + Vector3{x * c - y * s, x * s + y * c, 0.0f};
}

// With WOBBLE_RATE 32 the wobble's period is 2π/32, about 0.2 s. Its amplitude is 0.02 rad when
// intact and 0.08 rad once damaged.
void UfoSaucer::followMotion()
{
    position = motionSequencer->position;
    rotation.z = motionSequencer->getHeading() +
                 wobbleAmplitude(damageStage) * std::cos(WOBBLE_RATE * static_cast<float>(wobbleTime));
    updateVisual();
}

void UfoSaucer::tick(double time, double dt)
{
    // The time is stored before the base tick, so the wobble reads this frame's time.
    wobbleTime = time;
    EnemyDamageStage::tick(time, dt);
    // On a server the tick ends here, because the lights and the hum exist only on clients.
    if (!isClientRole())
        return;
    tickLights(dt);
    tickHum();
}

void UfoSaucer::tickLights(double dt)
{
    if (!saucerFrames || saucerFrames->skins.empty())
        return;
    // The phase advances 8 cycles a second and keeps only its fraction: 0.9 plus 8 × 0.025 gives
    // 1.1, which wraps to 0.1.
    lightsPhase += LIGHTS_CYCLES_PER_SECOND * static_cast<float>(dt);
    lightsPhase -= std::floor(lightsPhase);
    int frame = EnemyLooks::cycleFrame(lightsPhase, static_cast<int>(saucerFrames->skins.size()));
    saucerSprite.setTransform(saucerFrames->skins[size_t(frame)].get(), &position, &rotation, &scale);
}

// A saucer waiting in a group's reserve is invulnerable and stays silent.
void UfoSaucer::tickHum()
{
    if (bInvulnerable)
        return;
    // The loop starts on the first client tick that finds no sound; after that it only moves with
    // the saucer.
    if (!engineLoop.getSound())
        engineLoop.play(Sound::find("engineUfo"), position.x, position.y, position.z, humPitch(), HUM_FADE_IN);
    else
        engineLoop.setPosition(position.x, position.y, position.z, true);
}

void UfoSaucer::render()
{
    EnemyDamageStage::render();
    if (saucerSprite.pSkin && !bDontDraw)
        saucerSprite.render();
}

void UfoSaucer::updateDamageStageSkin()
{
    // The clamp keeps the index inside the two stage skins. A missing skin leaves the current one
    // in place.
    Skin* skin = stageSkins[std::clamp(damageStage, 0, 1)];
    if (skin && skin != pSkin)
        setSkin(skin);
}

void UfoSaucer::onDamageStageChanged()
{
    ClientScope client;
    if (!client.isActive())
        return;
    // The dome point is DOME_HEIGHT along the saucer's own up axis, so the glass follows the tilt.
    Vector3 dome = pointOnSaucer(0.0f, DOME_HEIGHT);
    GameController* gc = GameController::current();
    if (gc && gc->frontEffectLayer)
        gc->frontEffectLayer->addChild(new DebrisBurst(DebrisBurst::DEBRIS_ANY_GLASS, GLASS_PIECES, dome.x, dome.y,
                                                       dome.z, PI / 2.0f, PI, GLASS_SPEED_A, GLASS_SPEED_B,
                                                       1.0f, 1.0f, true, 1.0, 0.0));
    EnemyLooks::playSound("glassShatterLight", position, -0.25f, -0.25f);
    // Playing a new sound on the same loop replaces the intact hum with the damaged one.
    engineLoop.play(Sound::find("engineUfoDamaged"), position.x, position.y, position.z, humPitch(), HUM_FADE_IN);
}

void UfoSaucer::local_onHit(GameObject* attacker, Vector3 at, bool bKilled)
{
    EnemyDamageStage::local_onHit(attacker, at, bKilled);
    if (!bKilled)
        EnemyLooks::playGroupSound("ricochets", at, -0.25f, 0.25f);
}

void UfoSaucer::local_destroy(GameObject* killer)
{
    // The base destruction runs first. The scope block ends before the sounds, which play outside
    // it.
    EnemyDamageStage::local_destroy(killer);
    {
        ServerScope server;
        if (server.isActive())
            throwProp();
    }
    EnemyLooks::playGroupSound("impactMetal2s", position, 0.0f, 0.2f);
    EnemyLooks::playSound("engineSputter", position, -0.25f, 0.25f);
}

// The propeller shoots off through the top of the saucer.
void UfoSaucer::throwProp()
{
    GameController* gc = GameController::current();
    if (!gc)
        return;
    // A quarter turn from the heading is the saucer's up axis. At rotation.z = 0 the prop leaves
    // with velocity (0, 100).
    float a = rotation.z + PI / 2.0f;
    auto* prop = new UfoProp;
    // The prop is registered, constructed, replicated and loaded, then parked with the controller,
    // in that order.
    theRole()->registerObject(prop, 0);
    prop->rpc_local_construct(position, rotation.z, Vector3{std::cos(a), std::sin(a), 0.0f} * PROP_SPEED);
    prop->rpc_netPostReplicate();
    prop->rpc_local_onLoaded();
    gc->rpc_local_parkObject(prop);
}

void UfoSaucer::bailOut(Enemy* pilotEnemy)
{
    GameController* gc = GameController::current();
    // Without a controller there is nowhere to park the pilot, so it is destroyed.
    if (!gc) {
        pilotEnemy->destroy();
        return;
    }
    pilotEnemy->rpc_netPostReplicate();
    pilotEnemy->rpc_local_onLoaded();
    gc->rpc_local_parkObject(pilotEnemy);
    MotionSequencer* sequencer = pilotEnemy->getMotionSequencer();
    // A pilot without a sequencer stays parked and gets no wander.
    if (!sequencer)
        return;
    sequencer->rpc_local_setHeadingMode(MotionSequencer::HEADING_BANK_HALF);
    sequencer->rpc_local_setRepeat(PILOT_REPEAT);
    // The pilot is placed 10 units above the centre along the saucer's tilted up axis. The wander
    // is then built and appended after it.
    sequencer->rpc_local_placeAt(pointOnSaucer(0.0f, PILOT_EXIT_HEIGHT), 0.0f, nullptr);
    auto* wander = new MotionWander;
    theRole()->registerObject(wander, 0);
    wander->rpc_local_configure(PILOT_SPEED, false, PILOT_LEFT, PILOT_TOP, PILOT_RIGHT, PILOT_BOTTOM, PILOT_TANGENT);
    wander->rpc_netPostReplicate();
    wander->rpc_local_onLoaded();
    sequencer->rpc_local_append(wander);
}

void UfoSaucer::rpc_local_construct() { RpcUfoSaucerConstruct::send(this); }
