/*
 * Registers a Laser Cannon muzzle whose constructor sets half-width 8, damage 300 and flash frame
 * 2.
 */
#include "player/OutletLaser3.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord OutletLaser3::classRecord =
    registeredClassById<OutletLaser3, OutletLaser, gameclassid::OUTLETLASER3>("OutletLaser3");

const RuntimeClassRecord* OutletLaser3::getClass() const { return &classRecord; }

OutletLaser3::OutletLaser3() { setKind(8.0f, 300, 2); }
