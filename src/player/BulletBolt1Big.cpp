/*
 * Registers the doubled bolt: size 2 doubles the sprite in x and y and sets the hit radius to 16
 * units.
 */
#include "player/BulletBolt1Big.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletBolt1Big::classRecord = registeredClassById<BulletBolt1Big, BulletBolt1, gameclassid::BULLETBOLT1BIG>("BulletBolt1Big");
const RuntimeClassRecord* BulletBolt1Big::getClass() const { return &classRecord; }

BulletBolt1Big::BulletBolt1Big()
{
    setSize(2.0f);
}
