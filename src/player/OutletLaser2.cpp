/*
 * Registers a Laser Cannon muzzle whose constructor sets half-width 6, damage 200 and flash frame
 * 1.
 */
#include "player/OutletLaser2.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord OutletLaser2::classRecord =
    registeredClassById<OutletLaser2, OutletLaser, gameclassid::OUTLETLASER2>("OutletLaser2");

const RuntimeClassRecord* OutletLaser2::getClass() const { return &classRecord; }

OutletLaser2::OutletLaser2() { setKind(6.0f, 200, 1); }
