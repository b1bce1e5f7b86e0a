/*
 * Registers the BulletBolt2 variant that differs only in its tint colour, keeping the animation,
 * the size and the 8-unit hit radius.
 */
#include "player/BulletBolt2Green.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletBolt2Green::classRecord = registeredClassById<BulletBolt2Green, BulletBolt2, gameclassid::BULLETBOLT2GREEN>("BulletBolt2Green");
const RuntimeClassRecord* BulletBolt2Green::getClass() const { return &classRecord; }

BulletBolt2Green::BulletBolt2Green()
{
    color = 0xFF80FF00;
}
