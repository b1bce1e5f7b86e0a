/*
 * Registers the sixfold bolt: size 6 scales the sprite in x and y and widens the hit radius to 48
 * units.
 */
#include "player/BulletBolt2Huge.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletBolt2Huge::classRecord = registeredClassById<BulletBolt2Huge, BulletBolt2, gameclassid::BULLETBOLT2HUGE>("BulletBolt2Huge");
const RuntimeClassRecord* BulletBolt2Huge::getClass() const { return &classRecord; }

BulletBolt2Huge::BulletBolt2Huge()
{
    setSize(6.0f);
}
