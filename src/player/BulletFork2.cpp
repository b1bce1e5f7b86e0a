/*
 * A heavier fork with the same movement, speed, hit radius and damage type as BulletFork. Only the
 * damage and the sprite frame change.
 */
#include "player/BulletFork2.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletFork2::classRecord =
    registeredClassById<BulletFork2, BulletFork, gameclassid::BULLETFORK2>("BulletFork2");

const RuntimeClassRecord* BulletFork2::getClass() const { return &classRecord; }

BulletFork2::BulletFork2()
{
    damage = 450;
    setSprite("bulletFork:1");
}
