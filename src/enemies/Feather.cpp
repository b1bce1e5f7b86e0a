/*
 * A drifting, spinning feather enemy. A replicated construct call builds it alike on every
 * machine, drawing its rotation and spin from the role's shared generator. Hits that do no damage
 * push it on the server, which then sends the resulting motion to clients through a sync call; the
 * push also lets go of the floating coin it carries, once. The server removes it once it is off
 * screen and moving out of the play field. netCopy carries the motion and the coin value to a
 * client that joins late.
 */
#include "enemies/Feather.h"
#include "enemies/CollectibleFloatingCoin.h"
#include "enemies/EnemyLooks.h"
#include "engine/ClientScope.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "render/Flare.h"
#include <algorithm>
#include <cmath>
#include <numbers>

const RuntimeClassRecord Feather::classRecord = registeredClassById<Feather, Enemy, gameclassid::FEATHER>("Feather");
const RuntimeClassRecord* Feather::getClass() const { return &classRecord; }

using namespace gameclassid;
using FeatherConstruct = void (Feather::*)(float, float, float, float, float, float, int);
// The cast names the seven-argument local_construct for the call template.
struct RpcFeatherConstruct
    : RemoteCall<FEATHER_CONSTRUCT, static_cast<FeatherConstruct>(&Feather::local_construct), RPC::RPC_LOCAL> {};
struct RpcFeatherOnHitNoDamage : RemoteCall<FEATHER_ONHITNODAMAGE, &Feather::local_onHitNoDamage, RPC::RPC_LOCAL> {};
struct RpcFeatherDestroy : RemoteCall<FEATHER_DESTROY, &Feather::local_destroy, RPC::RPC_LOCAL> {};
// Unlike the three calls above, which run on every machine, the sync goes to clients only.
struct RpcFeatherSync : RemoteCall<FEATHER_SYNC, &Feather::client_sync, RPC::RPC_CLIENTS> {};

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr UColor FLARE_COLOUR = 0xFFCCCCCC;
constexpr float FLARE_SIZE = 4.0f;
constexpr double FLARE_RATE = 3.0;

// The volumes along the quill, in the feather's own frame.
struct Volume {
    float x, y, radius;
};
constexpr Volume VOLUMES[] = {{15.0f, 10.0f, 30.0f}, {-35.0f, 10.0f, 30.0f}, {65.0f, 5.0f, 25.0f}};
}

Feather::Feather()
{
    immuneDamageKinds = IMMUNE_KINDS;
    resistedDamageKinds = 0;
    weakDamageKinds = 0;
    points = POINTS;
    // The first frame of the sheet, or null when the sheet is missing.
    setSkin(EnemyLooks::frame("featherLarge", 0));
}

Feather::~Feather() = default;

void Feather::local_construct(float x, float y, float z, float speed, float angle, float newScale,
                              int newFloatingCoinValue)
{
    Enemy::local_construct();
    rpc_local_setHitPoints(HIT_POINTS, -1);
    setHeading(angle);
    velocity = Vector3{std::cos(angle), std::sin(angle), 0.0f} * speed;
    // Both draws come from the role's shared generator, in the same order on every machine, so the
    // rotation and spin match everywhere.
    NetRandom& random = theRole()->random;
    position = {x, y, z};
    rotation.z = random.getF(2.0f * PI);
    setScale(newScale);
    // A value no floating coin has becomes 0, which releaseCoin treats as no coin.
    floatingCoinValue = isKnownCoinValue(newFloatingCoinValue) ? newFloatingCoinValue : 0;
    spin = random.getF(PI / 4.0f) - PI / 8.0f;
    updateVisual();
    for (const Volume& v : VOLUMES)
        addVolume(v.x, v.y, v.radius);
}

void Feather::tick(double time, double dt)
{
    position = position + velocity * static_cast<float>(dt);
    rotation.z += spin * static_cast<float>(dt);
    updateVisual();
    {
        ServerScope server;
        GameController* gc = GameController::current();
        // The feather is removed only when it is off screen and heading outward, so one that
        // enters from outside the play field is kept.
        if (server.isActive() && gc && !isOnScreen() &&
            gc->getPlayfieldRect().isMovingOut(position.x, position.y, velocity.x, velocity.y))
            remove();
    }
    Enemy::tick(time, dt);
}

void Feather::push(const Vector3& hit, float h)
{
    // n is the unit direction from the centre to the hit point in x and y. The spin changes by n's
    // side component across the shot, and the speed changes by its component along the shot. For a
    // shot going up (h = π/2) that hits straight below the centre, n = (0,-1): the spin is
    // unchanged and the velocity gains (0, PUSH_STRENGTH).
    Vector3 n = hit - position;
    n.z = 0.0f;
    float length = std::sqrt(n.x * n.x + n.y * n.y);
    n = length > 0.0f ? n * (1.0f / length) : Vector3{};
    spin = std::clamp(spin + n.x * std::sin(h) - n.y * std::cos(h), -MAX_SPIN, MAX_SPIN);
    float strength = PUSH_STRENGTH * (n.x * std::cos(h) + n.y * std::sin(h));
    velocity = velocity + n * strength;
    // A push that leaves the feather slower than MIN_SPEED is scaled back up to MIN_SPEED in its
    // own direction.
    float speed = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
    if (speed >= MIN_SPEED)
        return;
    // A feather at rest has no direction of its own: it goes the shot's way.
    velocity = speed > 0.0f ? velocity * (MIN_SPEED / speed) : Vector3{std::cos(h), std::sin(h), 0.0f} * MIN_SPEED;
}

void Feather::local_onHitNoDamage(GameObject* attacker, Vector3 at)
{
    {
        ServerScope server;
        if (server.isActive()) {
            // The coin goes first, so it takes the feather's velocity from before the push.
            releaseCoin();
            push(at, attacker ? attacker->heading : PI / 2.0f);
            // The push runs on the server only, and clients take its result from this call.
            rpc_client_sync(position, velocity, rotation.z, spin);
        }
    }
    EnemyLooks::playSound("featherImpact", position, -0.25f, 0.25f);
}

void Feather::releaseCoin()
{
    GameController* gc = GameController::current();
    // Without a controller the value is kept, so a later push can still release the coin.
    if (floatingCoinValue == 0 || !gc)
        return;
    auto* coin = new CollectibleFloatingCoin;
    theRole()->registerObject(coin, 0);
    coin->rpc_local_construct(floatingCoinValue, position, velocity);
    coin->rpc_netPostReplicate();
    coin->rpc_local_onLoaded();
    if (gc->pickupLayer)
        gc->pickupLayer->rpc_local_addChild(coin);
    else
        coin->destroy();
    // Cleared so that the coin is released only once.
    floatingCoinValue = 0;
}

void Feather::client_sync(Vector3 at, Vector3 newVelocity, float angle, float newSpin)
{
    // Overwrites the client's own drift with the server's state, rotation and spin included.
    position = at;
    rotation.z = angle;
    velocity = newVelocity;
    spin = newSpin;
    updateVisual();
}

void Feather::local_destroy(GameObject* killer)
{
    Enemy::local_destroy(killer);
    ClientScope client;
    GameController* gc = GameController::current();
    if (client.isActive() && gc && gc->frontEffectLayer)
        gc->frontEffectLayer->addChild(
            new Flare(position.x, position.y, position.z, FLARE_COLOUR, FLARE_SIZE * scale.x, FLARE_RATE, 0));
}

// Layout after the enemy: velocity (x and y, 16-bit floats), spin (16-bit
// float), floatingCoinValue (compact signed). A coin value no floating coin
// has fails the packet.
void Feather::netCopy(Packet* packet)
{
    Enemy::netCopy(packet);
    packet->doVector2D16(velocity);
    packet->doFloat16(spin);
    packet->doInt(floatingCoinValue);
    // The value is checked only when reading and only when nothing before it has failed; a failed
    // value is reset to 0.
    if (!packet->bWriting && !packet->hasError() && !isKnownCoinValue(floatingCoinValue)) {
        packet->fail("unknown floating coin value");
        floatingCoinValue = 0;
    }
}

void Feather::rpc_local_construct(float x, float y, float z, float speed, float angle, float newScale,
                                  int newFloatingCoinValue)
{
    RpcFeatherConstruct::send(this, x, y, z, speed, angle, newScale, newFloatingCoinValue);
}
void Feather::rpc_client_sync(Vector3 at, Vector3 newVelocity, float angle, float newSpin)
{
    RpcFeatherSync::send(this, at, newVelocity, angle, newSpin);
}
