/*
 * The heavy bolt reuses BulletIon's whole behaviour and only changes its kind through setKind.
 */
#include "player/BulletIon2.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletIon2::classRecord = registeredClassById<BulletIon2, BulletIon, gameclassid::BULLETION2>("BulletIon2");

const RuntimeClassRecord* BulletIon2::getClass() const { return &classRecord; }

// 200 damage and a 10 unit hit radius replace the 100 and 6 set by the base constructor.
BulletIon2::BulletIon2() { setKind(200, 10.0f, "bulletIon:1"); }
