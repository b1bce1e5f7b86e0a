/*
 * Only on the server, flags the object driven by this segment's sequencer as removed on each
 * update the segment gets. On clients the update does nothing.
 */
#include "game/motion/MotionRemove.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"
#include "game/GameObject.h"

const RuntimeClassRecord MotionRemove::classRecord =
    registeredClassById<MotionRemove, MotionSegment, gameclassid::MOTIONREMOVE>("MotionRemove");

MotionRemove::MotionRemove() = default;

MotionRemove::~MotionRemove() = default;

const RuntimeClassRecord* MotionRemove::getClass() const { return &classRecord; }

void MotionRemove::update(double time, double dt)
{
    NetRole* role = theRole();
    GameObject* driven = getDrivenObject();
    // Skipped with no role, on clients, or when there is no sequencer target.
    if (role && role->isServer() && driven)
        driven->remove();
}
