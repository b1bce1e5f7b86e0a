/*
 * Registers the Beam2b arc under BulletElectricityArc; its kind is the beam2b hum, the
 * electroBeam1:1 sprite, taper 0.75, scroll 4, length 2400, width 1 and arcScale 3.
 */
#include "player/BulletElectricityArcBeam2b.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletElectricityArcBeam2b::classRecord = registeredClassById<BulletElectricityArcBeam2b, BulletElectricityArc, gameclassid::BULLETELECTRICITYARCBEAM2B>("BulletElectricityArcBeam2b");

const RuntimeClassRecord* BulletElectricityArcBeam2b::getClass() const { return &classRecord; }

BulletElectricityArcBeam2b::BulletElectricityArcBeam2b() { setKind({"beam2b", "electroBeam1:1", 0.75f, 4.0f, 2400.0f, 1.0f, 3.0f}); }
