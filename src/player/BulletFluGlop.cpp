/*
 * Registers the glop and two locally run RPCs that route launches and hits through Bullet's
 * templated handlers for this class. Each tick the base bullet updates and the glop moves straight
 * at speed. The server then tests for a near point hit, while clients step a ping-pong animation
 * instead. A hit applies the base hit, releases a shock wave when there is an owner, and on active
 * clients adds a ring and a sound.
 */
#include "player/BulletFluGlop.h"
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
#include <algorithm>
#include <cmath>

const RuntimeClassRecord BulletFluGlop::classRecord =
    registeredClassById<BulletFluGlop, Bullet, gameclassid::BULLETFLUGLOP>("BulletFluGlop");

struct RpcBulletFluGlopLaunch
    : RemoteCall<gameclassid::BULLETFLUGLOP_LAUNCH, &Bullet::launchWithSpeedAt<BulletFluGlop>, RPC::RPC_LOCAL> {};
struct RpcBulletFluGlopOnHit : RemoteCall<gameclassid::BULLETFLUGLOP_ONHIT, &Bullet::onHitAt<BulletFluGlop>, RPC::RPC_LOCAL> {};

namespace {
constexpr UColor RING_COLOUR = 0xFF80FF00;
}

const RuntimeClassRecord* BulletFluGlop::getClass() const { return &classRecord; }

BulletFluGlop::BulletFluGlop()
{
    // These overwrite the values Bullet set. An empty frame list leaves the skin as it was and
    // makes animate return at once.
    damage = 1000;
    damageTypeMask = 128;
    animation = EffectTools::findFrames("bulletFluGlop");
    if (!animation.empty())
        setSkin(animation.front());
    // Any starting value works, because animate wraps the phase into [0, 1) after each step.
    animPhase = EffectTools::r();
}

void BulletFluGlop::local_launch(PlayerInfo* owner, float x, float y, float z, float angle, float newSpeed)
{
    // launchPoint takes the owner, point and angle. Speed is kept separately for flyStraight in
    // tick.
    launchPoint(owner, x, y, z, angle);
    speed = newSpeed;
}

bool BulletFluGlop::hitsEnemySide() const { return true; }

void BulletFluGlop::tick(double time, double dt)
{
    Bullet::tick(time, dt);
    flyStraight(speed, dt);
    NetRole* role = theRole();
    // A missing role counts as a client, so the glop animates but never tests for hits.
    if (role && role->isServer())
        serverPointStep(HIT_RADIUS, "BulletFluGlop::tick", PointTest::NEAR);
    else
        animate(dt);
}

// Forward through the frames and back once a second.
void BulletFluGlop::animate(double dt)
{
    if (animation.empty())
        return;
    animPhase += static_cast<float>(dt);
    // Keeps only the fractional part, so a dt over one second still wraps.
    animPhase -= std::floor(animPhase);
    int count = static_cast<int>(animation.size());
    // With 4 frames, phase 0.3 gives frame floor(8 * 0.3) = 2. Phase 0.5 gives 4, clamped to frame
    // 3. Phase 0.9 gives swing 0.1 and frame 0.
    float swing = animPhase < 0.5f ? animPhase : 1.0f - animPhase;
    int frame = std::min(static_cast<int>(std::floor(static_cast<float>(count) * 2.0f * swing)), count - 1);
    setSkin(animation[static_cast<size_t>(frame)]);
    updateVisual();
}

void BulletFluGlop::onHit(CollisionVolume* target, float x, float y, float z)
{
    Bullet::onHit(target, x, y, z);
    const Vector3& at = position;
    // With no owner the shock wave is skipped, but clients still show the ring and the sound.
    if (auto* owner = static_cast<PlayerInfo*>(playerOwner.get()))
        Shockwave::release(owner, at, WAVE_RADIUS, 700, 100, 128, 1.0);
    ClientScope client;
    // Instances with no active client scope stop here, so the ring and sound appear only on
    // clients.
    if (!client.isActive())
        return;
    if (Quad* ring = EffectTools::findSprite("ringC:0"))
        addEffectTo(&GameController::frontEffectLayer,
                    new RingWave(ring, at.x, at.y, at.z, RING_COLOUR, WAVE_RADIUS, 0.5, 1.0));
    clientPlaySoundAt(Sound::find("bulletFluGlopSound"), at.x, at.y, at.z, -0.1f, 0.1f);
}

// The GameObject part; speed as a 16-bit float.
void BulletFluGlop::netCopy(Packet* packet)
{
    Bullet::netCopy(packet);
    // The 16-bit float rounds speed, so clients fly at a close but not exact speed.
    packet->doFloat16(speed);
}

void BulletFluGlop::rpc_local_launch(PlayerInfo* owner, float x, float y, float z, float angle, float newSpeed)
{
    // Packs the coordinates into one Vector3 for the launch RPC, which routes to
    // Bullet::launchWithSpeedAt for this class.
    RpcBulletFluGlopLaunch::send(this, owner, Vector3{x, y, z}, angle, newSpeed);
}
