/*
 * Implements the rocket satellite's rocket, which flies straight at a speed given at launch with
 * an animated skin. Each tick tests hits as a near point of radius HIT_RADIUS, and clients place
 * the exhaust behind the rocket. On impact the rocket clears the enemy bullet layer and, if it has
 * an owner, releases a shock wave. Clients also get rings, a camera shake and a sound, and speed
 * is carried in the replication packet.
 */
#include "player/BulletRocket.h"
#include "effects/EffectTools.h"
#include "effects/RingWave.h"
#include "engine/ClientScope.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/PlayerInfo.h"
#include "player/Shockwave.h"
#include "render/Quad.h"
#include "render/Sound.h"
#include <numbers>

const RuntimeClassRecord BulletRocket::classRecord =
    registeredClassById<BulletRocket, Bullet, gameclassid::BULLETROCKET>("BulletRocket");

struct RpcBulletRocketLaunch
    : RemoteCall<gameclassid::BULLETROCKET_LAUNCH, &Bullet::launchWithSpeedAt<BulletRocket>, RPC::RPC_LOCAL> {};
struct RpcBulletRocketOnHit : RemoteCall<gameclassid::BULLETROCKET_ONHIT, &Bullet::onHitAt<BulletRocket>, RPC::RPC_LOCAL> {};

namespace {
constexpr float ANIMATION_RATE = 4.0f;
constexpr float EXHAUST_BEHIND = -20.0f;
constexpr double SHAKE_STRENGTH = 0.1;
constexpr double SHAKE_TIME = 3.0;

// The blast's three rings: colour and rate.
struct Ring {
    UColor colour;
    double rate;
};
// Each entry becomes one RingWave at WAVE_RADIUS with that colour and rate, added in this order.
constexpr Ring RINGS[] = {{0xFFFFFF00, 0.5}, {0xFFFF8000, 0.375}, {0xFFFF0000, 0.25}};
}

const RuntimeClassRecord* BulletRocket::getClass() const { return &classRecord; }

BulletRocket::BulletRocket()
{
    damage = 5000;
    damageTypeMask = 2;
    animation = EffectTools::findFrames("satelliteRocket");
    // An empty frame list leaves the default skin; tickAnimatedShot is given the same list.
    if (!animation.empty())
        setSkin(animation.front());
    // A random start phase keeps rockets launched together from animating in step.
    animPhase = EffectTools::r();
    exhaust.color = 0xFFFF4000;
    exhaust.width = 16.0f;
    exhaust.speed = 256.0f;
}

void BulletRocket::local_launch(PlayerInfo* owner, float x, float y, float z, float angle, float newSpeed)
{
    launchPoint(owner, x, y, z, angle);
    speed = newSpeed;
}

bool BulletRocket::hitsEnemySide() const { return true; }

void BulletRocket::tick(double time, double dt)
{
    Bullet::tick(time, dt);
    tickAnimatedShot(speed, HIT_RADIUS, "BulletRocket::tick", animation, animPhase, ANIMATION_RATE, dt,
                     PointTest::NEAR);
    NetRole* role = theRole();
    if (role && !role->isServer())
        placeExhaust(time, dt);
}

void BulletRocket::placeExhaust(double time, double dt)
{
    Vector3 behind;
    local2world(behind, Vector3{EXHAUST_BEHIND, 0.0f, 0.0f});
    exhaust.position = behind;
    // Adding pi points the exhaust opposite the heading. Its origin is EXHAUST_BEHIND, 20 units
    // back along the rocket's own x axis.
    exhaust.direction = heading + std::numbers::pi_v<float>;
    exhaust.tick(time, dt);
}

void BulletRocket::render()
{
    exhaust.render();
    Bullet::render();
}

void BulletRocket::onHit(CollisionVolume* target, float x, float y, float z)
{
    Bullet::onHit(target, x, y, z);
    GameController* gc = GameController::current();
    if (gc && gc->enemyBulletLayer)
        gc->enemyBulletLayer->rpc_local_deleteChildren();
    const Vector3& at = position;
    if (auto* owner = static_cast<PlayerInfo*>(playerOwner.get()))
        Shockwave::release(owner, at, WAVE_RADIUS, 1000, 100, 2, 0.5);
    ClientScope client;
    // Non-client runs stop here; the rings, shake and sound are client-only.
    if (!client.isActive())
        return;
    if (Quad* ring = EffectTools::findSprite("ringC:0"))
        for (const Ring& r : RINGS)
            addEffectTo(&GameController::frontEffectLayer,
                        new RingWave(ring, at.x, at.y, at.z, r.colour, WAVE_RADIUS, 0.5, r.rate));
    clientShakeCamera(SHAKE_STRENGTH, SHAKE_TIME);
    clientPlaySoundAt(Sound::find("explosionMissile"), at.x, at.y, at.z, 0.0f, 0.25f);
}

// The GameObject part; speed as a 16-bit float.
void BulletRocket::netCopy(Packet* packet)
{
    Bullet::netCopy(packet);
    // The reading side must use the same order. A 16-bit float keeps fewer digits, so clients see
    // a rounded speed.
    packet->doFloat16(speed);
}

void BulletRocket::rpc_local_launch(PlayerInfo* owner, float x, float y, float z, float angle, float newSpeed)
{
    RpcBulletRocketLaunch::send(this, owner, Vector3{x, y, z}, angle, newSpeed);
}
