/*
 * Registers this BulletTaper subclass by game class id and name; the constructor passes one fixed
 * set of kind values to setKind.
 */
#include "player/BulletTaperElectro.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletTaperElectro::classRecord = registeredClassById<BulletTaperElectro, BulletTaper, gameclassid::BULLETTAPERELECTRO>("BulletTaperElectro");

const RuntimeClassRecord* BulletTaperElectro::getClass() const { return &classRecord; }

BulletTaperElectro::BulletTaperElectro() { setKind({"beam3", "electroBeam1:2", 32.0f, 1024.0f, 0.5f, 2.0f}); }
