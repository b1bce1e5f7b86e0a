/*
 * Registers the sixfold BulletBolt2 variant with its own tint colour; its 48-unit hit radius comes
 * from the inherited BulletBolt2Huge constructor.
 */
#include "player/BulletBolt2HugeRed.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletBolt2HugeRed::classRecord = registeredClassById<BulletBolt2HugeRed, BulletBolt2Huge, gameclassid::BULLETBOLT2HUGERED>("BulletBolt2HugeRed");
const RuntimeClassRecord* BulletBolt2HugeRed::getClass() const { return &classRecord; }

BulletBolt2HugeRed::BulletBolt2HugeRed()
{
    color = 0xFFFF0000;
}
