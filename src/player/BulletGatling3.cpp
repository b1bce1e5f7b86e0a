/*
 * The high power streak keeps BulletGatling's image, damage type and hit flare. It sets the
 * largest damage and full width.
 */
#include "player/BulletGatling3.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletGatling3::classRecord =
    registeredClassById<BulletGatling3, BulletGatling, gameclassid::BULLETGATLING3>("BulletGatling3");

const RuntimeClassRecord* BulletGatling3::getClass() const { return &classRecord; }

BulletGatling3::BulletGatling3()
{
    damage = 120;
    // At 1.0 the width factor is at its highest among the three streaks.
    widthFactor = 1.0f;
}
