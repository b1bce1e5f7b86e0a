/*
 * A propeller saucer that falls along a ballistic path; construction sets its place, heading,
 * turn, velocity, hit points and two side-by-side volumes. Each tick applies gravity, moves it and
 * turns it further from zero. The server removes it once it is off screen or moving out of the
 * field, while clients step the blade frames and the smoke trail. Non-fatal hits ring a ricochet,
 * destruction gives clients sparks, smoke and an explosion sound, and netCopy carries the
 * velocity.
 */
#include "enemies/UfoProp.h"
#include "effects/EffectTools.h"
#include "effects/SparkBurst.h"
#include "enemies/EnemyLooks.h"
#include "engine/ClientScope.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/QelRandom.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "render/Quad.h"
#include "game/GameController.h"
#include "render/SmokeParticleBurst.h"
#include "render/Texture.h"
#include <algorithm>
#include <cmath>
#include <numbers>

const RuntimeClassRecord UfoProp::classRecord = registeredClassById<UfoProp, Enemy, gameclassid::UFOPROP>("UfoProp");
const RuntimeClassRecord* UfoProp::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcUfoPropConstruct
    : RemoteCall<UFOPROP_CONSTRUCT, static_cast<void (UfoProp::*)(Vector3, float, Vector3)>(&UfoProp::local_construct),
                 RPC::RPC_LOCAL> {};
struct RpcUfoPropOnHit : RemoteCall<UFOPROP_ONHIT, &UfoProp::local_onHit, RPC::RPC_LOCAL> {};
struct RpcUfoPropDestroy : RemoteCall<UFOPROP_DESTROY, &UfoProp::local_destroy, RPC::RPC_LOCAL> {};

namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
constexpr UColor TRAIL_COLOUR = 0x80404040;
constexpr UColor BLAST_COLOUR = 0xFF00FF00;

// Uses the local qelRand rather than the role's shared random source, so each machine starts its
// blades at its own phase.
float localFraction() { return static_cast<float>(qelRand() & 0xFFFF) / 32768.0f; }

}

UfoProp::UfoProp() : propFrames(EnemyLooks::findSheet("ufoSaucer")), propPhase(localFraction())
{
    points = POINTS;
    // The sheet's first frame is shown until tickBlades picks one.
    if (propFrames && !propFrames->skins.empty())
        setSkin(propFrames->skins.front().get());
}

UfoProp::~UfoProp() = default;

void UfoProp::local_construct(Vector3 at, float angle, Vector3 newVelocity)
{
    Enemy::local_construct();
    setPosition(at.x, at.y, at.z);
    setHeading(angle);
    rotation.z = angle;
    velocity = newVelocity;
    rpc_local_setHitPoints(HIT_POINTS, -1);
    // Two circles of VOLUME_RADIUS, each VOLUME_OFFSET from the centre along x.
    addVolume(-VOLUME_OFFSET, 0.0f, VOLUME_RADIUS);
    addVolume(VOLUME_OFFSET, 0.0f, VOLUME_RADIUS);
    updateVisual();
}

float UfoProp::spunAngle(float angle, double dt)
{
    float step = SPIN_RATE * static_cast<float>(dt);
    // The angle grows away from zero in its own direction: with a step of 0.1, 0.5 becomes 0.6 and
    // -0.5 becomes -0.6, while exactly 0 goes negative.
    return angle > 0.0f ? angle + step : angle - step;
}

// Also where nothing draws (a server without a view), by the field's edges.
bool UfoProp::hasLeftField() const
{
    GameController* gc = GameController::current();
    return gc && gc->getVisibleRect().isMovingOut(position.x, position.y, velocity.x, velocity.y);
}

void UfoProp::tick(double time, double dt)
{
    // Gravity changes the velocity before the move, so this step's motion already includes it.
    velocity.y -= GRAVITY * static_cast<float>(dt);
    position = position + velocity * static_cast<float>(dt);
    rotation.z = spunAngle(rotation.z, dt);
    updateVisual();
    {
        ServerScope server;
        if (server.isActive() && (!isOnScreen() || hasLeftField())) {
            remove();
            // Returning skips the blades, the smoke and Enemy::tick for a prop that was just
            // removed.
            return;
        }
    }
    if (isClientRole()) {
        tickBlades(dt);
        tickSmoke(dt);
    }
    Enemy::tick(time, dt);
}

void UfoProp::tickBlades(double dt)
{
    if (!propFrames || propFrames->skins.empty())
        return;
    propPhase += BLADE_CYCLES_PER_SECOND * static_cast<float>(dt);
    // Keeps the phase in [0, 1), which also folds in the random starting value.
    propPhase -= std::floor(propPhase);
    int frame = EnemyLooks::cycleFrame(propPhase, static_cast<int>(propFrames->skins.size()));
    Skin* skin = propFrames->skins[size_t(frame)].get();
    if (skin != pSkin)
        setSkin(skin);
}

// A trail of grey puffs under everything else, at High detail only.
void UfoProp::tickSmoke(double dt)
{
    if (!EffectTools::isHighDetail())
        return;
    smokeTimer += dt;
    if (smokeTimer < smokeInterval)
        return;
    // The timer restarts from zero and drops the overshoot, so puffs come at most once per
    // smokeInterval.
    smokeTimer = 0.0;
    GameController* gc = GameController::current();
    if (gc && gc->backEffectLayer && EffectTools::sheet("smoke"))
        gc->backEffectLayer->addChildFirst(new SmokeParticleBurst(1, position.x, position.y, position.z, 0.0f, 10.0f,
                                                                  0.0f, TWO_PI, 1.0, 2.0, 1.0f, 2.0f, TRAIL_COLOUR));
}

void UfoProp::local_onHit(GameObject* attacker, Vector3 at, bool bKilled)
{
    Enemy::local_onHit(attacker, at, bKilled);
    if (!bKilled)
        EnemyLooks::playGroupSound("ricochets", at, -0.25f, 0.25f);
}

void UfoProp::local_destroy(GameObject* killer)
{
    Enemy::local_destroy(killer);
    ClientScope client;
    GameController* gc = GameController::current();
    // Every effect below is client-only; the sound plays even without a front effect layer.
    if (!client.isActive() || !gc)
        return;
    float s = scale.x;
    if (gc->frontEffectLayer) {
        // Sparks need High detail and the sprite, while the smoke needs only its sheet.
        if (EffectTools::isHighDetail())
            if (Skin* spark = EffectTools::findSprite("sparkB:2"))
                gc->frontEffectLayer->addChild(new SparkBurst(spark, 5, position.x, position.y, position.z, 0.0f,
                                                              TWO_PI, 50.0f * s, 300.0f * s, 0.5f, 1.0f, 4.0));
        if (EffectTools::sheet("smoke"))
            gc->frontEffectLayer->addChild(new SmokeParticleBurst(8, position.x, position.y, position.z, 10.0f * s,
                                                                  75.0f * s, 0.0f, TWO_PI, 1.5, 2.0, 0.75f * s,
                                                                  1.5f * s, BLAST_COLOUR));
    }
    EnemyLooks::playSound("explosionMedium", position, 0.0f, 0.0f);
}

// Layout after the Enemy state: velocity (x and y, 16-bit floats).
void UfoProp::netCopy(Packet* packet)
{
    Enemy::netCopy(packet);
    // Only the x and y of velocity are sent.
    packet->doVector2D16(velocity);
}

void UfoProp::rpc_local_construct(const Vector3& at, float angle, const Vector3& newVelocity)
{
    RpcUfoPropConstruct::send(this, at, angle, newVelocity);
}
