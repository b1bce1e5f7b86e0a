/*
 * Registers a Laser Cannon muzzle whose constructor sets half-width 10, damage 400 and flash frame
 * 3.
 */
#include "player/OutletLaser4.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord OutletLaser4::classRecord =
    registeredClassById<OutletLaser4, OutletLaser, gameclassid::OUTLETLASER4>("OutletLaser4");

const RuntimeClassRecord* OutletLaser4::getClass() const { return &classRecord; }

OutletLaser4::OutletLaser4() { setKind(10.0f, 400, 3); }
