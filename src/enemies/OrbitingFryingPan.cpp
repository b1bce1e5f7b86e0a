#include "enemies/OrbitingFryingPan.h"
#include "enemies/EnemyLooks.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/QelRandom.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/PlayerInfo.h"
#include "player/OrbitingEnergyArc.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include <cmath>
#include <numbers>

const RuntimeClassRecord OrbitingFryingPan::classRecord =
    registeredClassById<OrbitingFryingPan, Sidekick, gameclassid::ORBITINGFRYINGPAN>("OrbitingFryingPan");

using namespace gameclassid;
struct RpcOrbitingFryingPanConstruct
    : RemoteCall<ORBITINGFRYINGPAN_CONSTRUCT, &OrbitingFryingPan::local_construct, RPC::RPC_LOCAL> {};
struct RpcOrbitingFryingPanSetAngle
    : RemoteCall<ORBITINGFRYINGPAN_SETANGLE, &OrbitingFryingPan::client_setAngle, RPC::RPC_CLIENTS> {};
struct RpcOrbitingFryingPanOnCrash
    : RemoteCall<ORBITINGFRYINGPAN_ONCRASH, &OrbitingFryingPan::local_onCrash, RPC::RPC_LOCAL> {};

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr const char* FRAMES = "fryingPan";
}

const RuntimeClassRecord* OrbitingFryingPan::getClass() const { return &classRecord; }

OrbitingFryingPan::OrbitingFryingPan() : frames(EnemyLooks::framesOf(EnemyLooks::findSheet(FRAMES)))
{
    animPhase = static_cast<float>(qelRand()) / static_cast<float>(QEL_RAND_MAX + 1);
    if (!frames.empty())
        setSkin(frames.front());
}

OrbitingFryingPan::~OrbitingFryingPan() = default;

void OrbitingFryingPan::local_construct(PlayerInfo* owner, float newRadius, float newAngularSpeed,
                                        float newAngleOffset)
{
    setOwner(owner);
    radius = newRadius;
    angularSpeed = newAngularSpeed;
    angleOffset = newAngleOffset;
    auto* volume = new CollisionVolume;
    theRole()->registerObject(volume, 0);
    volume->rpc_local_attach(this, VOLUME_X, 0.0f, 0.0f, VOLUME_RADIUS);
    volume->rpc_netPostReplicate();
    volume->rpc_local_onLoaded();
    collisionVolumes.addChild(volume);
    // On its orbit at once, so that its first swept move starts there.
    orbit(0.0);
}

void OrbitingFryingPan::netPostReplicate()
{
    Sidekick::netPostReplicate();
    if (GameController* gc = GameController::current())
        registerCollisionVolumes(&gc->playerVolumeList);
}

void OrbitingFryingPan::local_onCrash(CollisionVolume*, CollisionVolume*)
{
    NetRole* role = theRole();
    if (role && role->isServer())
        remove();
}

void OrbitingFryingPan::client_setAngle(float newAngle) { angle = newAngle; }

// The orbiting energy arc's orbit rules.
float OrbitingFryingPan::advanceAngle(float angle, float angularSpeed, double dt)
{
    return OrbitingEnergyArc::advanceAngle(angle, angularSpeed, dt);
}

int OrbitingFryingPan::pictureAt(float phase, int count) { return EnemyLooks::flapFrame(phase, count); }

void OrbitingFryingPan::orbit(double dt)
{
    angle = advanceAngle(angle, angularSpeed, dt);
    float a = angle + angleOffset;
    auto* player = static_cast<PlayerInfo*>(playerOwner.get());
    auto* ship = player ? static_cast<Renderable*>(player->ship.get()) : nullptr;
    Vector3 centre = ship ? ship->position : position;
    setPosition(centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius, centre.z);
    rotation.z = a - PI / 2.0f;
    updateVisual();
}

void OrbitingFryingPan::animate(double dt)
{
    animPhase = std::fmod(animPhase + static_cast<float>(dt), 1.0f);
    if (frames.empty())
        return;
    Skin* picture = frames[size_t(pictureAt(animPhase, static_cast<int>(frames.size())))];
    if (picture != pSkin) {
        setSkin(picture);
        updateVisual();
    }
}

void OrbitingFryingPan::tick(double time, double dt)
{
    Sidekick::tick(time, dt);
    orbit(dt);
    NetRole* role = theRole();
    if (!role || !role->isServer()) {
        animate(dt);
        return;
    }
    ServerScope server;
    if (role->bNetTick && role->netTickCount % ANGLE_RESEND_TICKS == 0)
        rpc_client_setAngle(angle);
    checkCrashCollisions();
}

// The game object, then angularSpeed, angle, angleOffset and radius as 16-bit floats.
void OrbitingFryingPan::netCopy(Packet* packet)
{
    Sidekick::netCopy(packet);
    packet->doFloat16(angularSpeed);
    packet->doFloat16(angle);
    packet->doFloat16(angleOffset);
    packet->doFloat16(radius);
}

void OrbitingFryingPan::rpc_local_construct(PlayerInfo* owner, float newRadius, float newAngularSpeed,
                                            float newAngleOffset)
{
    RpcOrbitingFryingPanConstruct::send(this, owner, newRadius, newAngularSpeed, newAngleOffset);
}

void OrbitingFryingPan::rpc_client_setAngle(float newAngle) { RpcOrbitingFryingPanSetAngle::send(this, newAngle); }
