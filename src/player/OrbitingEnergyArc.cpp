/*
 * A players' sidekick that circles its owner's ship, drawn as a bent strip whose curve follows the
 * orbit. local_construct, sent as a local RPC, sets the owner and orbit values, bends the strip,
 * builds and registers a collision volume, and places the arc on its circle. netPostReplicate adds
 * the volumes to the controller's player volume list and bends the strip again after a copy. The
 * server hides the arc's drawing and removes the arc on its crash, while clients take the orbit
 * angle through client_setAngle.
 */
#include "player/OrbitingEnergyArc.h"
#include "effects/EffectTools.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIdsSidekicks.h"
#include "game/GameController.h"
#include "game/PlayerInfo.h"
#include "render/BendQuad.h"
#include "render/Quad.h"
#include <cmath>
#include <numbers>

const RuntimeClassRecord OrbitingEnergyArc::classRecord =
    registeredClassById<OrbitingEnergyArc, Sidekick, gameclassid::ORBITINGENERGYARC>("OrbitingEnergyArc");

using namespace gameclassid;
// Construct and crash run on the machine where they are sent; the angle goes out to clients.
struct RpcOrbitingEnergyArcConstruct
    : RemoteCall<ORBITINGENERGYARC_CONSTRUCT, &OrbitingEnergyArc::local_construct, RPC::RPC_LOCAL> {};
struct RpcOrbitingEnergyArcSetAngle
    : RemoteCall<ORBITINGENERGYARC_SETANGLE, &OrbitingEnergyArc::client_setAngle, RPC::RPC_CLIENTS> {};
struct RpcOrbitingEnergyArcOnCrash
    : RemoteCall<ORBITINGENERGYARC_ONCRASH, &OrbitingEnergyArc::local_onCrash, RPC::RPC_LOCAL> {};

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr const char* PICTURE = "energyPull2:0";
// The strip hangs from the middle of its left end.
constexpr int LEFT_MIDDLE = 4;
// Orbits closer than this count as none: the strip is not bent.
constexpr float LEAST_RADIUS = 0.001f;
}

const RuntimeClassRecord* OrbitingEnergyArc::getClass() const { return &classRecord; }

OrbitingEnergyArc::OrbitingEnergyArc()
{
    auto* quad = new BendQuad;
    quad->segments = SEGMENTS;
    // The strip's geometry is rebuilt after the segment count changes and before any image is
    // copied onto it.
    quad->rebuildStrip();
    if (Quad* picture = EffectTools::findSprite(PICTURE))
        quad->copyImage(picture);
    setSkin(quad);
    bOwnsSkin = true;
}

OrbitingEnergyArc::~OrbitingEnergyArc() = default;

BendQuad* OrbitingEnergyArc::strip() const { return dynamic_cast<BendQuad*>(pSkin); }

// The bend is arc length over radius: a strip 64 wide on radius 128 gets 0.5, and a radius of
// 0.0005 gives 0. A negative radius gives a negative bend.
float OrbitingEnergyArc::bendFor(float length, float orbitRadius)
{
    return std::fabs(orbitRadius) < LEAST_RADIUS ? 0.0f : length / orbitRadius;
}

void OrbitingEnergyArc::bendToOrbit()
{
    BendQuad* quad = strip();
    if (!quad)
        return;
    // The strip bends along its own width, then hangs from its left middle.
    quad->setBend(bendFor(quad->width, radius));
    quad->setAlignment(LEFT_MIDDLE);
}

void OrbitingEnergyArc::local_construct(PlayerInfo* owner, float newRadius, float newAngularSpeed,
                                        float newAngleOffset)
{
    setOwner(owner);
    radius = newRadius;
    angularSpeed = newAngularSpeed;
    angleOffset = newAngleOffset;
    bendToOrbit();
    // The volume sits at the strip's local origin, which the arc's frame
    // carries through the bend (Renderable::local2world): the middle of the
    // bent strip, on the orbit.
    auto* volume = new CollisionVolume;
    // The volume is registered before it is attached, so it has an id when the attach, replication
    // and loaded calls follow.
    theRole()->registerObject(volume, 0);
    volume->rpc_local_attach(this, 0.0f, 0.0f, 0.0f, VOLUME_RADIUS);
    volume->rpc_netPostReplicate();
    volume->rpc_local_onLoaded();
    collisionVolumes.addChild(volume);
    NetRole* role = theRole();
    if (role && role->isServer())
        bDontDraw = true;
    // On its orbit at once, so that its first swept move starts there.
    orbit(0.0);
}

void OrbitingEnergyArc::netPostReplicate()
{
    Sidekick::netPostReplicate();
    if (GameController* gc = GameController::current())
        registerCollisionVolumes(&gc->playerVolumeList);
    // The radius arrives through netCopy, so the strip is bent again once a copy is complete.
    bendToOrbit();
}

void OrbitingEnergyArc::local_onCrash(CollisionVolume*, CollisionVolume*)
{
    NetRole* role = theRole();
    if (role && role->isServer())
        remove();
}

// Passing the angle through advanceAngle at zero speed wraps it into range: −1 becomes about 5.28.
void OrbitingEnergyArc::client_setAngle(float newAngle) { angle = advanceAngle(newAngle, 0.0f, 0.0); }

// A quarter turn from the radius, so the picture lies along the tangent.
float OrbitingEnergyArc::facing() const { return PI / 2.0f; }

void OrbitingEnergyArc::rpc_local_construct(PlayerInfo* owner, float newRadius, float newAngularSpeed,
                                            float newAngleOffset)
{
    RpcOrbitingEnergyArcConstruct::send(this, owner, newRadius, newAngularSpeed, newAngleOffset);
}

void OrbitingEnergyArc::rpc_client_setAngle(float newAngle) { RpcOrbitingEnergyArcSetAngle::send(this, newAngle); }
