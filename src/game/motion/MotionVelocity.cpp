/*
 * Flies the driven object in a straight line. local_setVelocity stores the velocity and the
 * removal flag, and local_start places the object and turns it along the velocity. Each update
 * advances the position and, on the server only, may remove the object once it has left the
 * screen.
 */
#include "game/motion/MotionVelocity.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/GameObject.h"
#include <cmath>

const RuntimeClassRecord MotionVelocity::classRecord =
    registeredClassById<MotionVelocity, MotionSegment, gameclassid::MOTIONVELOCITY>("MotionVelocity");

struct RpcMotionVelocitySetVelocity : RemoteCall<gameclassid::MOTIONVELOCITY_SETVELOCITY, &MotionVelocity::local_setVelocity, RPC::RPC_LOCAL> {};
struct RpcMotionVelocityStart : RemoteCall<gameclassid::MOTIONVELOCITY_START, &MotionVelocity::local_start, RPC::RPC_LOCAL> {};

MotionVelocity::MotionVelocity() = default;

MotionVelocity::~MotionVelocity() = default;

const RuntimeClassRecord* MotionVelocity::getClass() const { return &classRecord; }

void MotionVelocity::local_start(Vector3 position, float angle, GameObject* startParent)
{
    localPosition = position;
    // The passed angle is ignored; with zero velocity atan2 gives 0, so the object faces along +x.
    localAngle = std::atan2(velocity.y, velocity.x);
}

void MotionVelocity::update(double time, double dt)
{
    // A plain step per frame: velocity (100, 0) with dt 0.02 moves the object 2 units right.
    localPosition = localPosition + velocity * static_cast<float>(dt);
    NetRole* role = theRole();
    GameObject* driven = getDrivenObject();
    // Removal needs the flag, a role that is the server and a driven object; on any other role the
    // object only moves.
    if (!bRemoveOffscreen || !role || !role->isServer() || !driven)
        return;
    if (!driven->isOnScreen() && isLeavingField())
        driven->remove();
}

bool MotionVelocity::isLeavingField() const
{
    GameController* controller = GameController::current();
    // Without a controller nothing counts as leaving, so the object is kept.
    if (!controller)
        return false;
    return controller->getVisibleRect().isMovingOut(localPosition.x, localPosition.y, velocity.x, velocity.y);
}

void MotionVelocity::netCopy(Packet* packet)
{
    MotionSegment::netCopy(packet);
    packet->doVector2D16(velocity);
    packet->doBool(bRemoveOffscreen);
}

void MotionVelocity::local_setVelocity(Vector3 newVelocity, bool bRemove)
{
    velocity = newVelocity;
    bRemoveOffscreen = bRemove;
}

void MotionVelocity::rpc_local_setVelocity(const Vector3& newVelocity, bool bRemove)
{
    RpcMotionVelocitySetVelocity::send(this, newVelocity, bRemove);
}
