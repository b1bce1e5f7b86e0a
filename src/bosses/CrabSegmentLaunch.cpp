/*
 * Implements the launch claw: a segment carrying a cargo sprite that, on the server, throws the
 * cargo at the targeted player once the player's ship is inside a cone beside the segment's
 * direction. The throw is a remote launch call that spawns a chick or Vorlen shot at a speed set
 * by the cargo kind, then empties the claw. Cargo, target and the force flag arrive by remote
 * calls and are copied in netCopy, which refuses cargo outside the known range. The cargo rides on
 * the segment's world matrix, and a debug bit draws the aiming wedge.
 */
#include "bosses/CrabSegmentLaunch.h"
#include "enemies/EnemyLooks.h"
#include "engine/ErrorManager.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIdsCrab.h"
#include "game/PlayerInfo.h"
#include "player/BulletLaunchChick.h"
#include "player/BulletLaunchVorlen.h"
#include "player/PlayerObject.h"
#include "render/QelGraphics.h"
#include "render/VertexBuffer.h"
#include <cmath>
#include <numbers>

const RuntimeClassRecord CrabSegmentLaunch::classRecord =
    registeredClassById<CrabSegmentLaunch, CrabSegment, gameclassid::CRABSEGMENTLAUNCH>("CrabSegmentLaunch");
const RuntimeClassRecord* CrabSegmentLaunch::getClass() const { return &classRecord; }

namespace {
void constructInPlace(CrabSegmentLaunch& segment, Vector3 at, float scale, float size, bool bMirrored)
{
    segment.local_construct(at, scale, size, bMirrored);
}

constexpr float PI = std::numbers::pi_v<float>;
// Values of Throw::shot chosen by throwOf.
enum Shot { SHOT_NONE = 0, SHOT_CHICK = 1, SHOT_VORLEN = 2 };
// The cargo's pictures.
constexpr const char* CHICK_SKIN = "chick";
constexpr const char* VORLEN_SKIN = "vorlenLaunch";
// The debug wedge's colours at the apex and at its edges.
constexpr UColor WEDGE_APEX = 0x2000FFFF;
constexpr UColor WEDGE_EDGE = 0x40FFFFFF;
// Primitive passed to VertexBuffer::draw: the three vertices drawn as a strip give the wedge's two
// edge lines meeting at the apex.
constexpr int LINE_STRIP = 2;
}

using namespace gameclassid;
// Each call is bound to its local_ function; the rpc_ wrappers at the end send through them.
struct RpcCrabSegmentLaunchConstruct : RemoteCall<CRABSEGMENTLAUNCH_CONSTRUCT, &constructInPlace, RPC::RPC_LOCAL> {};
struct RpcCrabSegmentLaunchSetCargo
    : RemoteCall<CRABSEGMENTLAUNCH_SETCARGO, &CrabSegmentLaunch::local_setCargo, RPC::RPC_LOCAL> {};
struct RpcCrabSegmentLaunchSetTarget
    : RemoteCall<CRABSEGMENTLAUNCH_SETTARGET, &CrabSegmentLaunch::local_setTarget, RPC::RPC_LOCAL> {};
struct RpcCrabSegmentLaunchLaunch
    : RemoteCall<CRABSEGMENTLAUNCH_LAUNCH, &CrabSegmentLaunch::local_launch, RPC::RPC_LOCAL> {};
struct RpcCrabSegmentLaunchSetForceLaunch
    : RemoteCall<CRABSEGMENTLAUNCH_SETFORCELAUNCH, &CrabSegmentLaunch::local_setForceLaunch, RPC::RPC_LOCAL> {};

CrabSegmentLaunch::CrabSegmentLaunch()
{
    // The cargo is placed once in the segment's frame; tick only supplies the matrix it is carried
    // by.
    cargoSprite.setPosition(CARGO_X, 0.0f, 0.0f);
    cargoSprite.rotation.z = CARGO_TURN;
    cargoSprite.updateVisual();
}

CrabSegmentLaunch::~CrabSegmentLaunch() = default;

CrabSegmentLaunch::Throw CrabSegmentLaunch::throwOf(int cargo)
{
    switch (cargo) {
    case CARGO_CHICK_FAST:
        return {SHOT_CHICK, 256.0f};
    case CARGO_CHICK:
        return {SHOT_CHICK, 192.0f};
    case CARGO_VORLEN_FAST:
        return {SHOT_VORLEN, 512.0f};
    case CARGO_VORLEN:
        return {SHOT_VORLEN, 320.0f};
    default:
        return {SHOT_NONE, 0.0f};
    }
}

float CrabSegmentLaunch::throwHeading(float direction, bool bMirrored)
{
    // Example: direction 0 gives -pi/2 on the right and +pi/2 on the mirrored side.
    float side = bMirrored ? -1.0f : 1.0f;
    return direction - side * PI / 2.0f;
}

void CrabSegmentLaunch::local_construct(Vector3 at, float newScale, float newSize, bool bNewMirrored)
{
    CrabSegment::local_construct(at, newScale, newSize, bNewMirrored);
    addSphere(SPHERE_X, SPHERE_Y, SPHERE_RADIUS * size);
}

void CrabSegmentLaunch::netPostReplicate()
{
    Enemy::netPostReplicate();
    if (Skin* skin = EnemyLooks::frame(SKIN, FRAME))
        setSkin(skin);
    updateVisual();
    // The cargo keeps its own size whatever the chain's scale.
    cargoSprite.setScale(1.0f / size);
    updateCargoSkin();
}

void CrabSegmentLaunch::updateCargoSkin()
{
    Skin* skin = nullptr;
    // Any value other than the four cargo kinds leaves skin null, and render then skips the cargo
    // sprite.
    if (cargo == CARGO_CHICK_FAST || cargo == CARGO_CHICK)
        skin = EnemyLooks::frame(CHICK_SKIN, 0);
    else if (cargo == CARGO_VORLEN_FAST || cargo == CARGO_VORLEN)
        skin = EnemyLooks::frame(VORLEN_SKIN, 0);
    cargoSprite.setSkin(skin);
    cargoSprite.updateVisual();
}

// A cargo from outside that the claw cannot hold is refused: the claw keeps
// what it holds.
void CrabSegmentLaunch::local_setCargo(int newCargo)
{
    // isCargo accepts 0 to 4, so CARGO_NONE is allowed and empties the claw, as local_launch
    // relies on.
    if (!isCargo(newCargo)) {
        qelLog("CrabSegmentLaunch::local_setCargo", "Refused unknown cargo %d.", newCargo);
        return;
    }
    cargo = newCargo;
    updateCargoSkin();
}

void CrabSegmentLaunch::local_setTarget(PlayerInfo* player) { target.set(player); }

void CrabSegmentLaunch::local_setForceLaunch(bool bFlag) { bForceLaunch = bFlag; }

void CrabSegmentLaunch::tick(double time, double dt)
{
    // The swing runs first, so worldMatrix is current before the cargo and the aim read it;
    // Enemy::tick comes last.
    tickSwing(time, dt);
    cargoSprite.setPostMatrix(&worldMatrix);
    {
        ServerScope server;
        if (server.isActive())
            aimAndThrow();
    }
    // Cleared on every machine every tick, so a forced throw lasts one tick: the server uses it in
    // this tick's aimAndThrow, and only if a cargo and a target are set.
    bForceLaunch = false;
    Enemy::tick(time, dt);
}

void CrabSegmentLaunch::aimAndThrow()
{
    // Null when no target is set or the target is not a PlayerInfo, and then nothing is thrown.
    auto* player = dynamic_cast<PlayerInfo*>(target.get());
    if (cargo == CARGO_NONE || !player)
        return;
    float side = bMirrored ? -1.0f : 1.0f;
    // worldDirection(1.0f) is the segment's own heading in the world, turned a quarter turn
    // outward.
    float heading = throwHeading(worldDirection(1.0f), bMirrored);
    Vector3 from;
    // The throw starts at the cargo's world position, CARGO_X along the segment.
    cargoSprite.local2world(from, Vector3{});
    if (!bForceLaunch) {
        // The wedge runs from the heading a further cone angle round.
        auto* ship = dynamic_cast<PlayerObject*>(player->ship.get());
        CollisionVolume* volume = ship ? ship->getPrimaryVolume() : nullptr;
        const float apex[3] = {from.x, from.y, from.z};
        // The cone is centred half its angle past the heading, so it spans heading to heading +
        // side × coneAngle, the wedge drawWedge shows; e.g. on the right with heading 0 it spans 0
        // to pi/16. No ship or no volume means no throw unless forced.
        if (!volume || !volume->isInsideCone(apex, heading + side * coneAngle / 2.0f, coneAngle, true))
            return;
    }
    // Sent as a remote call, so the shot and the emptied claw happen on every machine.
    rpc_local_launch(from, heading);
}

void CrabSegmentLaunch::local_launch(Vector3 at, float newHeading)
{
    Throw thrown = throwOf(cargo);
    // z is set to 0 whatever arrives.
    Vector3 from{at.x, at.y, 0.0f};
    if (thrown.shot == SHOT_CHICK)
        launchEnemyShot<BulletLaunchChick>(from, newHeading, thrown.speed);
    else if (thrown.shot == SHOT_VORLEN)
        launchEnemyShot<BulletLaunchVorlen>(from, newHeading, thrown.speed);
    // The claw is emptied through the remote call even when no shot was spawned.
    rpc_local_setCargo(CARGO_NONE);
}

void CrabSegmentLaunch::render()
{
    Enemy::render();
    if (cargoSprite.pSkin)
        cargoSprite.render();
    // qel may be null; the wedge is drawn only when its debug bit is set.
    if (qel && (qel->debugLevel & DEBUG_WEDGE))
        drawWedge();
}

void CrabSegmentLaunch::drawWedge()
{
    float side = bMirrored ? -1.0f : 1.0f;
    // Same heading and edges as the aim test, but from the segment's origin rather than the cargo
    // point.
    float heading = throwHeading(worldDirection(1.0f), bMirrored);
    Vector3 apex = worldPoint(Vector3{});
    float edges[2] = {heading, heading + side * coneAngle};
    // The vertices are already in world coordinates, so the world transform is reset first.
    qel->pQelGraphics->resetWorldTransform();
    VertexBuffer fan(3);
    // Vertex order is edge, apex, edge, so the strip runs out along one edge and back along the
    // other.
    fan.vertexData[0] = {apex.x + WEDGE_LENGTH * std::cos(edges[0]), apex.y + WEDGE_LENGTH * std::sin(edges[0]),
                         apex.z, WEDGE_EDGE, 0.0f, 0.0f};
    fan.vertexData[1] = {apex.x, apex.y, apex.z, WEDGE_APEX, 0.0f, 0.0f};
    fan.vertexData[2] = {apex.x + WEDGE_LENGTH * std::cos(edges[1]), apex.y + WEDGE_LENGTH * std::sin(edges[1]),
                         apex.z, WEDGE_EDGE, 0.0f, 0.0f};
    fan.upload();
    fan.draw(nullptr, true, LINE_STRIP, 0, -1);
}

void CrabSegmentLaunch::netCopy(Packet* packet)
{
    CrabSegment::netCopy(packet);
    target.serialize(packet);
    // Copied to a local so a received value is checked before it replaces cargo; when writing, it
    // just carries the current cargo.
    int received = cargo;
    packet->doInt(received);
    packet->doBool(bForceLaunch);
    if (packet->bWriting)
        return;
    if (!isCargo(received))
        packet->fail("unknown crab cargo");
    else
        cargo = received;
}

void CrabSegmentLaunch::rpc_local_construct(Vector3 at, float newScale, float newSize, bool bNewMirrored)
{
    RpcCrabSegmentLaunchConstruct::send(this, at, newScale, newSize, bNewMirrored);
}
void CrabSegmentLaunch::rpc_local_setCargo(int newCargo) { RpcCrabSegmentLaunchSetCargo::send(this, newCargo); }
void CrabSegmentLaunch::rpc_local_setTarget(PlayerInfo* player) { RpcCrabSegmentLaunchSetTarget::send(this, player); }
void CrabSegmentLaunch::rpc_local_launch(Vector3 at, float newHeading)
{
    RpcCrabSegmentLaunchLaunch::send(this, at, newHeading);
}
void CrabSegmentLaunch::rpc_local_setForceLaunch(bool bFlag) { RpcCrabSegmentLaunchSetForceLaunch::send(this, bFlag); }
