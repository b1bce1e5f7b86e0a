/*
 * Registers BulletBolt4Red under its class id as a child of BulletBolt4; its constructor replaces
 * the inherited colour with 0xFFFF0000.
 */
#include "player/BulletBolt4Red.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletBolt4Red::classRecord = registeredClassById<BulletBolt4Red, BulletBolt4, gameclassid::BULLETBOLT4RED>("BulletBolt4Red");
const RuntimeClassRecord* BulletBolt4Red::getClass() const { return &classRecord; }

BulletBolt4Red::BulletBolt4Red()
{
    color = 0xFFFF0000;
}
