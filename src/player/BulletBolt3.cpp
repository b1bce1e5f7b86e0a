/*
 * Registers the bolt that plays the bulletBolt3 frame sheet at four cycles per second, keeping the
 * standard size.
 */
#include "player/BulletBolt3.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletBolt3::classRecord = registeredClassById<BulletBolt3, BulletBolt, gameclassid::BULLETBOLT3>("BulletBolt3");
const RuntimeClassRecord* BulletBolt3::getClass() const { return &classRecord; }

BulletBolt3::BulletBolt3()
{
    setAnimation("bulletBolt3", ANIMATION_RATE);
}
