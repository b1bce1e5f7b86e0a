/*
 * The low power railgun streak sets only its kind. Movement, image swap and hit flare come from
 * BulletMachineGun.
 */
#include "player/BulletMachineGun1.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletMachineGun1::classRecord =
    registeredClassById<BulletMachineGun1, BulletMachineGun, gameclassid::BULLETMACHINEGUN1>("BulletMachineGun1");

const RuntimeClassRecord* BulletMachineGun1::getClass() const { return &classRecord; }

// 70 damage, a 0.75 flare, and image frames 0 and 3 for the normal and alternative ship.
BulletMachineGun1::BulletMachineGun1() { setKind(70, 0.75f, "bulletMachineGun:0", "bulletMachineGun:3"); }
