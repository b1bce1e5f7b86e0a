/*
 * The middle power streak keeps BulletGatling's image, damage type and hit flare, and raises
 * damage and width.
 */
#include "player/BulletGatling2.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletGatling2::classRecord =
    registeredClassById<BulletGatling2, BulletGatling, gameclassid::BULLETGATLING2>("BulletGatling2");

const RuntimeClassRecord* BulletGatling2::getClass() const { return &classRecord; }

BulletGatling2::BulletGatling2()
{
    // This sits between the 70 of the base streak and the 120 of BulletGatling3.
    damage = 90;
    widthFactor = 0.85f;
}
