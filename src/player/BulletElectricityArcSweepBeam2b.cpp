/*
 * Registers the sweeping Beam2b arc under BulletElectricityArcSweep; it shares Beam2b's hum,
 * sprite, taper and scroll but uses length 1600, width 3 and arcScale 2.
 */
#include "player/BulletElectricityArcSweepBeam2b.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletElectricityArcSweepBeam2b::classRecord = registeredClassById<BulletElectricityArcSweepBeam2b, BulletElectricityArcSweep, gameclassid::BULLETELECTRICITYARCSWEEPBEAM2B>("BulletElectricityArcSweepBeam2b");

const RuntimeClassRecord* BulletElectricityArcSweepBeam2b::getClass() const { return &classRecord; }

BulletElectricityArcSweepBeam2b::BulletElectricityArcSweepBeam2b() { setKind({"beam2b", "electroBeam1:1", 0.75f, 4.0f, 1600.0f, 3.0f, 2.0f}); }
