/*
 * Registers the chick and its remote calls, and hooks its constructor into the splitting group.
 * The constructor loads the sprite frames. local_construct, sent to every machine by
 * rpc_local_construct, gives hit points, a random flap phase and one volume. netPostReplicate sets
 * points and loot from the current wave progress. Each tick moves the flap phase through the
 * frames and eases the recoil before the enemy's own tick, and followMotion places the body at the
 * sequencer's point plus that recoil.
 */
#include "enemies/Chick.h"
#include "enemies/EnemyLooks.h"
#include "enemies/groups/EnemyGroupSplitting.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "render/Skin.h"
#include "game/motion/MotionSequencer.h"
#include "player/BulletDroppings.h"
#include "render/Skin.h"
#include <cmath>
#include <numbers>

const RuntimeClassRecord Chick::classRecord = registeredClassById<Chick, Enemy, gameclassid::CHICK>("Chick");
const RuntimeClassRecord* Chick::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcChickConstruct : RemoteCall<CHICK_CONSTRUCT, &Chick::local_construct, RPC::RPC_LOCAL> {};
struct RpcChickOnHit : RemoteCall<CHICK_ONHIT, &Chick::local_onHit, RPC::RPC_LOCAL> {};
struct RpcChickDestroy : RemoteCall<CHICK_DESTROY, &Chick::local_destroy, RPC::RPC_LOCAL> {};
struct RpcChickFire : RemoteCall<CHICK_FIRE, &Chick::local_fire, RPC::RPC_LOCAL> {};

namespace {
// The loot kinds a chick carries: power-up, gift and food type 2.
enum { LOOT_POWERUP = 0, LOOT_GIFT = 1, LOOT_FOOD2 = 5 };
// One death in this many leaves a feather.
constexpr int FEATHER_ODDS = 5;

// The splitting group sends the chick's own construct call to those it makes
// out of a Vorlen.
const bool SPLIT_SET_UP = [] {
    // Runs during static initialisation, before main, so the splitting group can already build a
    // chick when it first splits.
    EnemyGroupSplitting::setSpawnSetUp("Chick", &EnemyGroupSplitting::constructAs<Chick>);
    return true;
}();
}

Chick::Chick()
{
    glowSize = GLOW_SIZE;
    fireIntervalMin = 5.0;
    fireIntervalMax = 50.0;
    bKeyCarrierCandidate = true;
    weakDamageKinds = 0x80;
    resistedDamageKinds = 0;
    texture = EnemyLooks::framesOf(EnemyLooks::findSheet("chick"));
    // An empty sheet leaves the skin unset, and tick then skips its frame choice.
    if (!texture.empty())
        setSkin(texture.front());
}

Chick::~Chick() = default;

void Chick::local_construct()
{
    Enemy::local_construct();
    rpc_local_setHitPoints(scaleByPlanet(50, 50), -1);
    phase = theRole()->random.getF(1.0f);
    addVolume(0.0f, 0.0f, VOLUME_RADIUS);
}

void Chick::netPostReplicate()
{
    Enemy::netPostReplicate();
    GameController* gc = GameController::current();
    float p = gc ? gc->waveProgress : 0.0f;
    points = scaleByPlanet(500, 50);
    // The power-up and gift values grow with wave progress p: 1/60 at p = 0, 1/45 at 0.5 and 1/30
    // at 1, where they equal the fixed food value.
    setLoot(LOOT_POWERUP, 1.0f / (60.0f - 30.0f * p), 1);
    setLoot(LOOT_GIFT, 1.0f / (60.0f - 30.0f * p), 1);
    setLoot(LOOT_FOOD2, 1.0f / 30.0f, 1);
}

void Chick::tick(double time, double dt)
{
    // At a flapSpeed of 3.0 a full flap takes a third of a second; fmod wraps phase back into [0,
    // 1) for the frame lookup.
    phase = std::fmod(phase + flapSpeed * static_cast<float>(dt), 1.0f);
    if (!texture.empty()) {
        Skin* frame = texture[size_t(EnemyLooks::flapFrame(phase, static_cast<int>(texture.size())))];
        // setSkin runs only when the frame actually changes.
        if (frame != pSkin)
            setSkin(frame);
    }
    recoil.tick(time, dt);
    Enemy::tick(time, dt);
}

void Chick::followMotion()
{
    position = motionSequencer->position + recoil.value;
    rotation.z = motionSequencer->getHeading();
    float s = EnemyLooks::breathing(phase);
    // The width grows by s as the height shrinks by 1/s, so width times height stays bodyScale
    // squared while the body breathes.
    setScaleXYZ(s * bodyScale, bodyScale / s, 1.0f);
    updateVisual();
}

void Chick::local_onHit(GameObject* attacker, Vector3 at, bool bKilled)
{
    // The recoil is set from the hit point using RECOIL_DISTANCE; tick eases it and followMotion
    // adds it to the position.
    EnemyLooks::kick(recoil, position, at, RECOIL_DISTANCE);
}

void Chick::local_destroy(GameObject* killer)
{
    Enemy::local_destroy(killer);
    EnemyLooks::deathPuff(position, 5.0f, 25.0f, 2.0, 3.0, 0xFFFFDB6A, FEATHER_ODDS, 2);
    EnemyLooks::playGroupSound("chickDies", position, 0.0f, 0.2f);
}

void Chick::local_fire(Vector3 at, int kind)
{
    GameController* gc = GameController::current();
    float p = gc ? gc->waveProgress : 0.0f;
    // -pi/2 points straight down. The speed is 75 to 85 at wave progress 0 and 200 to 210 at
    // progress 1.
    launchEnemyShot<BulletDroppings>(at, -std::numbers::pi_v<float> / 2.0f,
                                     theRole()->random.getF(10.0f) + 125.0f * p + 75.0f);
    EnemyLooks::playSound("droppingsSound", at, 0.0f, 0.25f);
}

void Chick::rpc_local_construct() { RpcChickConstruct::send(this); }
