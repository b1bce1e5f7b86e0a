/*
 * Registers the bolt that plays the bulletBolt1 frame sheet at the standard rate of four cycles
 * per second.
 */
#include "player/BulletBolt1.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletBolt1::classRecord = registeredClassById<BulletBolt1, BulletBolt, gameclassid::BULLETBOLT1>("BulletBolt1");
const RuntimeClassRecord* BulletBolt1::getClass() const { return &classRecord; }

BulletBolt1::BulletBolt1()
{
    setAnimation("bulletBolt1", ANIMATION_RATE);
}
