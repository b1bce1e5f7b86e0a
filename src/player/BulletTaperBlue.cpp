/*
 * Registers a BulletTaper subclass under its own game class id and name, and its constructor sets
 * one fixed kind through setKind.
 */
#include "player/BulletTaperBlue.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletTaperBlue::classRecord = registeredClassById<BulletTaperBlue, BulletTaper, gameclassid::BULLETTAPERBLUE>("BulletTaperBlue");

const RuntimeClassRecord* BulletTaperBlue::getClass() const { return &classRecord; }

BulletTaperBlue::BulletTaperBlue() { setKind({"beam2a", "taperBeamBlue:0", 16.0f, 1024.0f, 2.0f, 1.0f}); }
