/*
 * Drives a claw tentacle through a timed throwing cycle. local_construct builds the links and the
 * claw, then parks the tentacle at rest. local_setState checks a cycle's speed, shot count and
 * cargo, stores them and enters the throw state. From there local_onStateChange alternates throw
 * and load, scheduling each next state 1 / swingSpeed seconds later and counting shotsLeft down
 * until it returns to rest. netCopy carries the same three values and checks them on read by the
 * rules local_setState uses.
 */
#include "bosses/CrabTentacleLaunch.h"
#include "bosses/CrabSegmentLaunch.h"
#include "enemies/EnemyLooks.h"
#include "engine/ClientScope.h"
#include "engine/ErrorManager.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIdsCrab.h"
#include "game/MyRootObject.h"
#include <algorithm>
#include <cmath>

const RuntimeClassRecord CrabTentacleLaunch::classRecord =
    registeredClassById<CrabTentacleLaunch, CrabTentacle, gameclassid::CRABTENTACLELAUNCH>("CrabTentacleLaunch");
const RuntimeClassRecord* CrabTentacleLaunch::getClass() const { return &classRecord; }

namespace {
void constructInPlace(CrabTentacleLaunch& tentacle, Vector3 at, float angle, int chain)
{
    tentacle.local_construct(at, angle, chain);
}

// The plain links before a claw of the larger size.
constexpr int LINKS_FOR_LARGE_TIP = 2;
}

using namespace gameclassid;
struct RpcCrabTentacleLaunchConstruct : RemoteCall<CRABTENTACLELAUNCH_CONSTRUCT, &constructInPlace, RPC::RPC_LOCAL> {};
struct RpcCrabTentacleLaunchSetState
    : RemoteCall<CRABTENTACLELAUNCH_SETSTATE, &CrabTentacleLaunch::local_setState, RPC::RPC_LOCAL> {};
// Registered only: state changes arrive through the game object's call.
struct RpcCrabTentacleLaunchOnStateChange
    : RemoteCall<CRABTENTACLELAUNCH_ONSTATECHANGE, &CrabTentacleLaunch::local_onStateChange, RPC::RPC_LOCAL> {};

CrabTentacleLaunch::CrabTentacleLaunch() = default;

CrabTentacleLaunch::~CrabTentacleLaunch() = default;

// Worked values: speed 0.5 gives 0, 0.75 gives 0.5 and 1.0 gives 1; anything below 0.5 clamps to 0
// and anything above 1.0 clamps to 1.
float CrabTentacleLaunch::swishPitch(float speed) { return std::clamp((speed - 0.5f) / 0.5f, 0.0f, 1.0f); }

void CrabTentacleLaunch::local_construct(Vector3 at, float angle, int chain)
{
    CrabTentacle::local_construct(at, angle, chain);
    // The count is taken after the base class has built its links, so exactly two links get the
    // 0.75 claw and any other count gets the 0.5625 one.
    int links = countChildren();
    addLink<CrabSegmentLaunch>(Vector3{LINK_SPACING, 0.0f, 0.0f}, 1.0f,
                               links == LINKS_FOR_LARGE_TIP ? TIP_SIZE : SMALL_TIP_SIZE);
    rpc_local_gotoState(STATE_REST, 0.0);
}

CrabSegmentLaunch* CrabTentacleLaunch::getLaunchSegment() const
{
    return dynamic_cast<CrabSegmentLaunch*>(tip("CrabTentacleLaunch::getLaunchSegment"));
}

// A cycle from outside that could not run (no speed, no throws, an unknown
// cargo) is refused.
void CrabTentacleLaunch::local_setState(float speed, double delay, int shots, int cargo)
{
    // The negated comparison also refuses a NaN speed. Zero shots pass; such a cycle only releases
    // what the claw holds and then rests.
    if (!(speed > 0.0f) || !std::isfinite(speed) || shots < 0 || !CrabSegmentLaunch::isCargo(cargo)) {
        qelLog("CrabTentacleLaunch::local_setState", "Refused a throwing cycle (speed %g, %d shots, cargo %d).",
               speed, shots, cargo);
        return;
    }
    swingSpeed = speed;
    shotsLeft = shots;
    cargoType = cargo;
    rpc_local_gotoState(STATE_THROW, delay);
}

void CrabTentacleLaunch::local_onStateChange()
{
    CrabSegmentLaunch* claw = getLaunchSegment();
    double step = 1.0 / swingSpeed;
    switch (state) {
    case STATE_REST:
        setPose(POSE_REST);
        break;
    // Two shots run as follows: throw (release, 1 left, wind back), load (cargo, aim, strike),
    // throw (release, 0 left, wind back), load, throw (release, none left, rest). Each release
    // lets go of the cargo from the load before it, so the first throw only empties what was
    // already held.
    case STATE_THROW:
        // Whatever the claw still holds goes now, aimed or not.
        if (claw)
            claw->rpc_local_setForceLaunch(true);
        if (shotsLeft > 0) {
            --shotsLeft;
            setPose(POSE_WIND_BACK);
            gotoState(STATE_LOAD, step);
        } else {
            gotoState(STATE_REST, 0.0);
        }
        break;
    case STATE_LOAD:
        if (claw) {
            claw->rpc_local_setCargo(cargoType);
            MyRootObject* root = MyRootObject::current();
            // With no root object the claw's target is set to null.
            claw->rpc_local_setTarget(root ? root->findRandomPlayerInfo() : nullptr);
        }
        setPose(POSE_STRIKE);
        playSwish();
        gotoState(STATE_THROW, step);
        break;
    default:
        break;
    }
}

void CrabTentacleLaunch::swingTo(const Angles (&poses)[3], int pose)
{
    // Poses 1 to 3 map onto rows 0 to 2 of the table; any other pose is ignored.
    if (pose < POSE_REST || pose > POSE_STRIKE)
        return;
    const Angles& a = poses[pose - POSE_REST];
    rpc_local_configureSegment(a.a1, a.a2, a.a3, 0.0f, swingSpeed);
}

void CrabTentacleLaunch::playSwish()
{
    // The sound plays only where a client scope is active, with the same pitch given for both
    // pitch arguments.
    ClientScope client;
    if (!client.isActive())
        return;
    float pitch = swishPitch(swingSpeed);
    EnemyLooks::playSound(SWISH_SOUND, position, pitch, pitch);
}

void CrabTentacleLaunch::netCopy(Packet* packet)
{
    Enemy::netCopy(packet);
    serializeState(packet);
    // The fields go through locals so a read stores nothing until all three pass the
    // local_setState checks. When writing, the locals just carry the current values out. A failed
    // check marks the packet failed and keeps the old values.
    float speed = swingSpeed;
    int shots = shotsLeft;
    int cargo = cargoType;
    packet->doFloat16(speed);
    packet->doInt(shots);
    packet->doInt(cargo);
    if (packet->bWriting)
        return;
    if (!(speed > 0.0f) || !std::isfinite(speed) || shots < 0 || !CrabSegmentLaunch::isCargo(cargo)) {
        packet->fail("crab tentacle's throwing cycle out of range");
        return;
    }
    swingSpeed = speed;
    shotsLeft = shots;
    cargoType = cargo;
}

void CrabTentacleLaunch::rpc_local_construct(Vector3 at, float angle, int chain)
{
    RpcCrabTentacleLaunchConstruct::send(this, at, angle, chain);
}

void CrabTentacleLaunch::rpc_local_setState(float speed, double delay, int shots, int cargo)
{
    RpcCrabTentacleLaunchSetState::send(this, speed, delay, shots, cargo);
}
