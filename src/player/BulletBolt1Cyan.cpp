/*
 * Registers the BulletBolt1 variant that keeps the standard size and the 8-unit hit radius and
 * changes only the tint colour.
 */
#include "player/BulletBolt1Cyan.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletBolt1Cyan::classRecord = registeredClassById<BulletBolt1Cyan, BulletBolt1, gameclassid::BULLETBOLT1CYAN>("BulletBolt1Cyan");
const RuntimeClassRecord* BulletBolt1Cyan::getClass() const { return &classRecord; }

BulletBolt1Cyan::BulletBolt1Cyan()
{
    color = 0xFF00FFFF;
}
