/*
 * Registers a bolt built directly on BulletBolt1 that doubles its own size, which gives a 16-unit
 * hit radius, and sets its own tint colour.
 */
#include "player/BulletBolt1BigMagenta.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletBolt1BigMagenta::classRecord = registeredClassById<BulletBolt1BigMagenta, BulletBolt1, gameclassid::BULLETBOLT1BIGMAGENTA>("BulletBolt1BigMagenta");
const RuntimeClassRecord* BulletBolt1BigMagenta::getClass() const { return &classRecord; }

BulletBolt1BigMagenta::BulletBolt1BigMagenta()
{
    setSize(2.0f);
    color = 0xFFFF00FF;
}
