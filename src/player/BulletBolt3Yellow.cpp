/*
 * Registers BulletBolt3Yellow under its game class id as a child of BulletBolt3; its constructor
 * replaces the inherited colour with 0xFFFFFF00.
 */
#include "player/BulletBolt3Yellow.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletBolt3Yellow::classRecord = registeredClassById<BulletBolt3Yellow, BulletBolt3, gameclassid::BULLETBOLT3YELLOW>("BulletBolt3Yellow");
const RuntimeClassRecord* BulletBolt3Yellow::getClass() const { return &classRecord; }

BulletBolt3Yellow::BulletBolt3Yellow()
{
    color = 0xFFFFFF00;
}
