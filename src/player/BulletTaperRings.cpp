/*
 * Registers a BulletTaper subclass under its own game class id and name, and its constructor sets
 * one fixed kind through setKind.
 */
#include "player/BulletTaperRings.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletTaperRings::classRecord = registeredClassById<BulletTaperRings, BulletTaper, gameclassid::BULLETTAPERRINGS>("BulletTaperRings");

const RuntimeClassRecord* BulletTaperRings::getClass() const { return &classRecord; }

BulletTaperRings::BulletTaperRings() { setKind({"beam3", "taperBeamRings:0", 0.0f, 192.0f, 1.0f, 2.0f}); }
