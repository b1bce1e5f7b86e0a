/*
 * Fits the armed satellite out as the microgun: a 0.75 s spin-up, then 125 bullets at about ten a
 * second from three barrels in turn. engage, startFiring, stopFiring and disengage move spinState
 * through up, firing, down and idle. That drives the spin and fire loops and the target of
 * frameInterval. On clients, tick turns the barrels at that interval and fades the muzzle flash
 * that each shot starts, and render draws the flash before the satellite part. shotCounter is
 * replicated after the armed part and picks the barrel on every side.
 */
#include "player/SatelliteMicrogun.h"
#include "effects/EffectTools.h"
#include "effects/SparkBurst.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/QelRandom.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/PlayerInfo.h"
#include "game/GameController.h"
#include "player/Bullet.h"
#include "player/BulletMicrogun.h"
#include "render/Quad.h"
#include <algorithm>
#include <numbers>

const RuntimeClassRecord SatelliteMicrogun::classRecord =
    registeredClassById<SatelliteMicrogun, SatelliteArmed, gameclassid::SATELLITEMICROGUN>("SatelliteMicrogun");

using namespace gameclassid;
struct RpcSatelliteMicrogunFire
    : RemoteCall<SATELLITEMICROGUN_FIRE, &SatelliteArmed::fireAt<SatelliteMicrogun>, RPC::RPC_LOCAL> {};
struct RpcSatelliteMicrogunEngage
    : RemoteCall<SATELLITEMICROGUN_ENGAGE, &SatelliteMicrogun::local_engage, RPC::RPC_LOCAL> {};
struct RpcSatelliteMicrogunStartFiring
    : RemoteCall<SATELLITEMICROGUN_STARTFIRING, &SatelliteMicrogun::local_startFiring, RPC::RPC_LOCAL> {};
struct RpcSatelliteMicrogunStopFiring
    : RemoteCall<SATELLITEMICROGUN_STOPFIRING, &SatelliteMicrogun::local_stopFiring, RPC::RPC_LOCAL> {};
struct RpcSatelliteMicrogunDisengage
    : RemoteCall<SATELLITEMICROGUN_DISENGAGE, &SatelliteMicrogun::local_disengage, RPC::RPC_LOCAL> {};

namespace {
constexpr float MUZZLE_AHEAD = 20.0f;
constexpr float BULLET_AHEAD = 10.0f;
constexpr float BULLET_SPEED = 3000.0f;
constexpr float BARREL_SPACING = 4.0f;
constexpr double FIRST_FRAME_INTERVAL = 0.001;
constexpr int SPARK_ODDS = 10;

bool isClient()
{
    NetRole* role = theRole();
    return role && !role->isServer();
}
}

const RuntimeClassRecord* SatelliteMicrogun::getClass() const { return &classRecord; }

SatelliteMicrogun::SatelliteMicrogun() : frameInterval(0, 1.0f, true, false), flashStrength(1, 10.0f, true, false)
{
    satelliteType = TYPE_MICROGUN;
    warmUpTime = 0.75;
    firstShotDelay = 0.1;
    repeatInterval = 0.095;
    ammo = 125;
    // The barrels start at the fast interval; engaging sets the fast target again after a
    // spin-down has changed it.
    frameInterval.setValue(SPIN_FAST);
    setLooks("satelliteMicrogun", "satelliteMicrogunAmmo");
    muzzleFlash.setSkin(EffectTools::findSprite("satelliteMicrogunMuzzle:0"));
}

float SatelliteMicrogun::barrelOffset(int count)
{
    // Barrels cycle left, middle, right, middle: counts 0 to 3 give −4, 0, 4 and 0. The double
    // modulo keeps a negative count within 0 to 3.
    int b = ((count % 4) + 4) % 4 - 1;
    if (b == 2)
        b = 0;
    return BARREL_SPACING * static_cast<float>(b);
}

void SatelliteMicrogun::local_fire(float x, float y, float z, float angle)
{
    SatelliteArmed::local_fire(x, y, z, angle);
    float barrel = barrelOffset(shotCounter);
    shotCounter += 1;
    Vector3 from{x, y, z};
    // The bullet starts 10 ahead of the carried muzzle point, shifted sideways onto the chosen
    // barrel.
    Vector3 at = from + Vector3{BULLET_AHEAD, barrel, 0.0f}.rotate(angle);
    shoot(new BulletMicrogun, [&](BulletMicrogun* bullet, PlayerInfo* owner) {
        bullet->rpc_local_launch(owner, at.x, at.y, at.z, angle, BULLET_SPEED);
    });
    rpc_local_recoil(-8.0f, 4.0f);
    // The server also launches and recoils; only the gauge, the flash and the sparks are
    // client-side.
    if (!isClient())
        return;
    updateAmmoGauge();
    showFlash(barrel);
    throwSparks(from + Vector3{MUZZLE_AHEAD, barrel, 0.0f}.rotate(angle));
}

void SatelliteMicrogun::showFlash(float barrel)
{
    flashOffset = {MUZZLE_AHEAD, barrel, 0.0f};
    // Each flash starts at 0.75 plus half of r() and then fades toward zero. render uses this
    // strength as both the scale and the alpha.
    flashStrength.setValue(0.75f + 0.5f * EffectTools::r());
    flashStrength.setTarget(0.0f, 10.0f);
}

void SatelliteMicrogun::throwSparks(const Vector3& muzzle)
{
    Quad* spark = EffectTools::findSprite("sparkB:0");
    // Sparks need the sprite, high detail, and qelRand() % 10 to come out zero.
    if (!spark || !EffectTools::isHighDetail() || qelRand() % SPARK_ODDS != 0)
        return;
    Bullet::addEffectTo(&GameController::backEffectLayer,
                        new SparkBurst(spark, 1, muzzle.x, muzzle.y, muzzle.z, heading,
                                       std::numbers::pi_v<float> / 4.0f, 50.0f, 100.0f, 0.5f, 1.0f, 8.0));
}

void SatelliteMicrogun::local_engage()
{
    spinState = SPIN_UP;
    frameInterval.setTarget(SPIN_FAST, 0.0f);
    playLoop(spinLoop, "satelliteMicrogunSpinUp");
}

void SatelliteMicrogun::local_startFiring()
{
    spinState = SPIN_FIRING;
    playLoop(fireLoop, "satelliteMicrogunFireLoop");
}

void SatelliteMicrogun::local_stopFiring()
{
    // spinState stays SPIN_DOWN until turnBarrels sees frameInterval reach its slow target.
    spinState = SPIN_DOWN;
    frameInterval.setTarget(SPIN_SLOW, 0.0f);
    fireLoop.stop(0.25);
    playSound("satelliteMicrogunSpinDown", 0.0f, 0.0f);
}

void SatelliteMicrogun::local_disengage()
{
    // Idle also makes turnBarrels stop ticking frameInterval and hold its timer.
    spinState = SPIN_IDLE;
    spinLoop.stop(0.25);
}

void SatelliteMicrogun::tick(double time, double dt)
{
    SatelliteArmed::tick(time, dt);
    if (!isClient())
        return;
    spinLoop.setPosition(position.x, position.y, position.z, true);
    flashStrength.tick(time, dt);
    turnBarrels(time, dt);
}

// The barrels turn one frame per frame interval; spinning down, they stop
// once the interval has slowed to its target.
void SatelliteMicrogun::turnBarrels(double time, double dt)
{
    // While idle, the timer is held at 0.001, so the next spin turns a frame almost at once.
    if (spinState == SPIN_IDLE) {
        frameTimer = FIRST_FRAME_INTERVAL;
        return;
    }
    frameInterval.tick(time, dt);
    frameTimer -= dt;
    if (frameTimer <= 0.0) {
        frame = (frame + 1) % std::max(1, bodyFrameCount());
        showFrame(frame);
        // At most one frame turns per tick. The interval is floored at 0.001 so that the timer
        // always moves forward.
        frameTimer += std::max(static_cast<double>(frameInterval.value), FIRST_FRAME_INTERVAL);
    }
    if (spinState == SPIN_DOWN && frameInterval.progress >= 1.0f)
        spinState = SPIN_IDLE;
}

void SatelliteMicrogun::render()
{
    // A zero flash draws nothing. Above 1 the flash scales larger, while its alpha clamps at 255.
    if (flashStrength.value > 0.0f) {
        Vector3 at;
        // The offset lies in the satellite's frame, so the flash stays on the barrel that fired as
        // the satellite turns.
        local2world(at, flashOffset);
        muzzleFlash.setTransform(nullptr, &at, &rotation, nullptr);
        muzzleFlash.setScale(flashStrength.value);
        muzzleFlash.color = EffectTools::withAlpha(0xFFFFFFFF,
                                                   static_cast<int>(std::clamp(flashStrength.value, 0.0f, 1.0f) * 255));
        muzzleFlash.updateVisual();
        muzzleFlash.render();
    }
    SatelliteArmed::render();
}

// The armed part; the barrel counter as a compact signed integer.
void SatelliteMicrogun::netCopy(Packet* packet)
{
    SatelliteArmed::netCopy(packet);
    // The barrel counter is appended after the armed part, and reads take the same order.
    packet->doInt(shotCounter);
}
