/*
 * Registers BulletBolt4 under its class id as a direct BulletBolt child; its constructor selects
 * the bulletBolt4 animation at ANIMATION_RATE.
 */
#include "player/BulletBolt4.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletBolt4::classRecord = registeredClassById<BulletBolt4, BulletBolt, gameclassid::BULLETBOLT4>("BulletBolt4");
const RuntimeClassRecord* BulletBolt4::getClass() const { return &classRecord; }

BulletBolt4::BulletBolt4()
{
    setAnimation("bulletBolt4", ANIMATION_RATE);
}
