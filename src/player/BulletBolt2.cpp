/*
 * Registers the bolt that plays the bulletBolt2 frame sheet at four cycles per second, at the
 * standard size.
 */
#include "player/BulletBolt2.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletBolt2::classRecord = registeredClassById<BulletBolt2, BulletBolt, gameclassid::BULLETBOLT2>("BulletBolt2");
const RuntimeClassRecord* BulletBolt2::getClass() const { return &classRecord; }

BulletBolt2::BulletBolt2()
{
    setAnimation("bulletBolt2", ANIMATION_RATE);
}
