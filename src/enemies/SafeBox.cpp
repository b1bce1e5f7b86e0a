/*
 * Runs a spinning safe box whose damage stages each show one frame of its sheet. Construction on
 * every machine sets planet-scaled hit points, a random spin and one volume. Stage changes and the
 * final break show client-only sparks, debris, sound and camera shake. On the server, the break
 * also leaves one satellite per player through makeSatellite, which builds a satellite by type by
 * default.
 */
#include "enemies/SafeBox.h"
#include "player/Satellite.h"
#include "effects/DebrisBurst.h"
#include "effects/EffectTools.h"
#include "effects/FireTrailBurst.h"
#include "effects/SparkBurst.h"
#include "enemies/EnemyLooks.h"
#include "engine/ClientScope.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/RuntimeClassManager.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "game/MyRootObject.h"
#include "render/Quad.h"
#include <algorithm>
#include <numbers>

const RuntimeClassRecord SafeBox::classRecord = registeredClassById<SafeBox, EnemyDamageStage, gameclassid::SAFEBOX>("SafeBox");
const RuntimeClassRecord* SafeBox::getClass() const { return &classRecord; }

using namespace gameclassid;
// Construct, destroy and hit are bound to their call ids and run locally wherever the call
// arrives.
struct RpcSafeBoxConstruct : RemoteCall<SAFEBOX_CONSTRUCT, &SafeBox::local_construct, RPC::RPC_LOCAL> {};
struct RpcSafeBoxDestroy : RemoteCall<SAFEBOX_DESTROY, &SafeBox::local_destroy, RPC::RPC_LOCAL> {};
struct RpcSafeBoxOnHit : RemoteCall<SAFEBOX_ONHIT, &SafeBox::local_onHit, RPC::RPC_LOCAL> {};

// A static std::function, so any callable that takes a type and a point can replace it.
// dropSatellites creates nothing while it is empty.
std::function<GameObject*(int, Vector3)> SafeBox::makeSatellite = SafeBox::satelliteByName;

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr int HIT_POINTS = 5000;
constexpr int HIT_POINTS_PER_PLANET = 500;

// The bursts of a new damage stage and of the breaking box, in that order:
// spark count, spark speed, spark rate, camera shake strength and seconds.
struct Burst {
    int sparks;
    float sparkSpeedMin;
    float sparkSpeedMax;
    double sparkRate;
    float shake;
    float shakeSeconds;
};
// A stage change gives 10 slower sparks and a light half-second shake. The break gives 20 faster
// sparks and a stronger two-second shake.
constexpr Burst STAGE_BURST{10, 200.0f, 400.0f, 3.0, 0.025f, 0.5f};
constexpr Burst BREAK_BURST{20, 400.0f, 800.0f, 2.0, 0.1f, 2.0f};

// Indexed by satellite type 0..3. satelliteByName uses it only to check that a type exists.
constexpr const char* SATELLITE_CLASSES[SafeBox::SATELLITE_TYPES] = {
    "SatelliteMicrogun", "SatelliteFlamethrower", "SatelliteFlugun", "SatelliteRocket"};

// Clients at High detail: sparks fanned all round the point.
void showSparks(const Burst& burst, const Vector3& at, GameController& gc)
{
    Quad* spark = EffectTools::findSprite("sparkB:0");
    if (!EffectTools::isHighDetail() || !spark || !gc.frontEffectLayer)
        return;
    gc.frontEffectLayer->addChild(new SparkBurst(spark, burst.sparks, at.x, at.y, at.z, 0.0f, 2.0f * PI,
                                                 burst.sparkSpeedMin, burst.sparkSpeedMax, 0.5f, 1.0f,
                                                 burst.sparkRate));
}

}

SafeBox::SafeBox() : frames(EnemyLooks::framesOf(EnemyLooks::findSheet("safebox")))
{
    // One frame per stage; without the picture the box keeps one look.
    classprop_numDamageStages = std::max(1, static_cast<int>(frames.size()));
    points = POINTS;
    resistedDamageKinds = RESISTED_KINDS;
    weakDamageKinds = WEAK_KINDS;
}

SafeBox::~SafeBox() = default;

void SafeBox::local_construct()
{
    EnemyDamageStage::local_construct();
    // The maximum scales with the planet, and the box starts with full hit points.
    maxHitPoints = scaleByPlanet(HIT_POINTS, HIT_POINTS_PER_PLANET);
    rpc_local_setHitPoints(maxHitPoints, -1);
    NetRandom& random = theRole()->random;
    // turn is the draw shifted down by π/2, and direction maps a draw of 0 to -1 and 1 to +1. For
    // example, a turn draw of 0.25π and a direction draw of 0 give spin = (-0.25π)(-1) = 0.25π
    // radians per second.
    float turn = random.getF(PI) - PI * 0.5f;
    float direction = static_cast<float>(2 * static_cast<int>(random.getI(2)) - 1);
    spin = turn * direction;
    addVolume(0.0f, 0.0f, VOLUME_RADIUS);
}

void SafeBox::tick(double time, double dt)
{
    // The spin is applied before the base tick, at spin radians per second.
    rotation.z += spin * static_cast<float>(dt);
    updateVisual();
    EnemyDamageStage::tick(time, dt);
}

void SafeBox::followMotion()
{
    // Only the position is copied, so the path does not overwrite the rotation set by tick.
    position = motionSequencer->position;
    updateVisual();
}

void SafeBox::updateDamageStageSkin()
{
    // A stage without a frame keeps the current skin.
    if (damageStage >= 0 && damageStage < static_cast<int>(frames.size()) && frames[size_t(damageStage)] != pSkin)
        setSkin(frames[size_t(damageStage)]);
}

void SafeBox::local_onHit(GameObject* attacker, Vector3 at, bool bKilled)
{
    // A killing hit makes no ricochet sound and skips the base hit handling.
    if (bKilled)
        return;
    EnemyDamageStage::local_onHit(attacker, at, bKilled);
    EnemyLooks::playGroupSound("ricochets", at, -0.25f, 0.25f);
}

void SafeBox::onDamageStageChanged()
{
    ClientScope client;
    GameController* gc = GameController::current();
    if (!client.isActive() || !gc)
        return;
    // These effects run only on clients with a running controller. The sparks also need high
    // detail, the spark sprite and the effect layer.
    showSparks(STAGE_BURST, position, *gc);
    if (gc->frontEffectLayer)
        gc->frontEffectLayer->addChild(new DebrisBurst(DebrisBurst::DEBRIS_METAL, 6, position.x, position.y,
                                                       position.z, PI * 0.5f, PI * 1.5f, 100.0f, 300.0f, 0.75f, 1.0f,
                                                       true, 1.0, 0.0));
    EnemyLooks::playSound("impactMetal1", position, -0.25f, -0.25f);
    gc->rpc_client_shakeCamera(STAGE_BURST.shake, STAGE_BURST.shakeSeconds);
}

void SafeBox::local_destroy(GameObject* killer)
{
    EnemyDamageStage::local_destroy(killer);
    {
        ServerScope server;
        if (server.isActive())
            dropSatellites();
    }
    burstOpen();
}

void SafeBox::dropSatellites()
{
    GameController& gc = *GameController::current();
    MyRootObject* root = MyRootObject::current();
    // One satellite per player. Without a root object there are no players, so no satellites are
    // made.
    int players = root ? root->countPlayers() : 0;
    for (int i = 0; i < players; ++i) {
        GameObject* satellite = makeSatellite ? makeSatellite(pickRandomSatelliteType(false), position) : nullptr;
        if (!satellite)
            continue;
        // Each new satellite joins the satellite layer through a replicated call, or is destroyed
        // when there is no such layer.
        if (gc.satelliteLayer)
            gc.satelliteLayer->rpc_local_addChild(satellite);
        else
            satellite->destroy();
    }
}

void SafeBox::burstOpen()
{
    ClientScope client;
    GameController* gc = GameController::current();
    if (!client.isActive() || !gc)
        return;
    showSparks(BREAK_BURST, position, *gc);
    Texture* panel = EnemyLooks::findSheet("debrisPanel");
    if (panel && gc->playerEffectLayer)
        gc->playerEffectLayer->addChild(new FireTrailBurst(panel, 5, position.x, position.y, position.z, PI * 0.5f,
                                                           PI * 1.5f, 200.0f, 400.0f, 0.5f, 1.0f, 1.0, 0.125, 0));
    EnemyLooks::playSound("explosionMetalLarge", position, -0.1f, 0.1f);
    gc->rpc_client_shakeCamera(BREAK_BURST.shake, BREAK_BURST.shakeSeconds);
}

const char* SafeBox::satelliteClassName(int type)
{
    return type >= 0 && type < SATELLITE_TYPES ? SATELLITE_CLASSES[type] : nullptr;
}

GameObject* SafeBox::satelliteByName(int type, Vector3 at)
{
    // An unknown type is logged and yields null, which dropSatellites skips.
    if (!satelliteClassName(type)) {
        qelLog("SafeBox::local_destroy", "No satellite of type %d: the box drops none.", type);
        return nullptr;
    }
    // Follows the same order as other spawned objects: create, register, place, post-replicate,
    // then load.
    Satellite* satellite = Satellite::createByType(type);
    theRole()->registerObject(satellite, 0);
    satellite->rpc_local_spawnAt(at.x, at.y, at.z);
    satellite->rpc_netPostReplicate();
    satellite->rpc_local_onLoaded();
    return satellite;
}

// Layout after the damage-stage enemy: spin (16-bit float).
void SafeBox::netCopy(Packet* packet)
{
    EnemyDamageStage::netCopy(packet);
    // The spin is replicated so clients turn the box at the same rate, within the precision of a
    // 16-bit float.
    packet->doFloat16(spin);
}
