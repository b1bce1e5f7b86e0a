/*
 * Registers a BulletTaper subclass under its class id and name, and its constructor fixes the
 * taper's kind with one setKind call.
 */
#include "player/BulletTaperGold.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletTaperGold::classRecord = registeredClassById<BulletTaperGold, BulletTaper, gameclassid::BULLETTAPERGOLD>("BulletTaperGold");

const RuntimeClassRecord* BulletTaperGold::getClass() const { return &classRecord; }

BulletTaperGold::BulletTaperGold() { setKind({"beam1", "taperBeamGold:0", 16.0f, 1024.0f, 1.0f, 1.0f}); }
