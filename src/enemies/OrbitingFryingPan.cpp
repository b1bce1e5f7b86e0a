/*
 * Runs a player-side pan that orbits its owner. The construct call sets the owner and the orbit
 * and gives the pan one collision volume, and post-replication puts that volume in the players'
 * list. A crash makes the server remove the pan. Each frame advances an animation phase that picks
 * the picture, and the angle call sets the orbit angle on clients only.
 */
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
#include "render/Skin.h"
#include "render/Texture.h"
#include <cmath>
#include <numbers>

const RuntimeClassRecord OrbitingFryingPan::classRecord =
    registeredClassById<OrbitingFryingPan, Sidekick, gameclassid::ORBITINGFRYINGPAN>("OrbitingFryingPan");

using namespace gameclassid;
// Construct and crash run locally wherever they arrive, while the angle call goes to clients only.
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
    // A random start phase in 0..1, so pans created together do not flap in step.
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
    // The volume is created, registered, attached at VOLUME_X along the pan, post-replicated and
    // loaded before the pan adds it to its own group.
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
    // Without a running controller the volume joins no list, and the pan meets nothing.
    if (GameController* gc = GameController::current())
        registerCollisionVolumes(&gc->playerVolumeList);
}

void OrbitingFryingPan::local_onCrash(CollisionVolume*, CollisionVolume*)
{
    NetRole* role = theRole();
    // Only the server removes the pan. The two volumes passed in are not examined.
    if (role && role->isServer())
        remove();
}

void OrbitingFryingPan::client_setAngle(float newAngle) { angle = newAngle; }

int OrbitingFryingPan::pictureAt(float phase, int count) { return EnemyLooks::flapFrame(phase, count); }

float OrbitingFryingPan::facing() const { return -PI / 2.0f; }

void OrbitingFryingPan::animate(double dt)
{
    // The phase wraps at 1: 0.9 plus a dt of 0.2 gives 0.1, so one full picture cycle takes one
    // second.
    animPhase = std::fmod(animPhase + static_cast<float>(dt), 1.0f);
    if (frames.empty())
        return;
    Skin* picture = frames[size_t(pictureAt(animPhase, static_cast<int>(frames.size())))];
    // The skin and the visual are updated only when the picture changes.
    if (picture != pSkin) {
        setSkin(picture);
        updateVisual();
    }
}

void OrbitingFryingPan::rpc_local_construct(PlayerInfo* owner, float newRadius, float newAngularSpeed,
                                            float newAngleOffset)
{
    RpcOrbitingFryingPanConstruct::send(this, owner, newRadius, newAngularSpeed, newAngleOffset);
}

void OrbitingFryingPan::rpc_client_setAngle(float newAngle) { RpcOrbitingFryingPanSetAngle::send(this, newAngle); }
