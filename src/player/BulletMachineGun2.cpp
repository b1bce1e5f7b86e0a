/*
 * The middle power railgun streak sets only its kind. Everything else comes from BulletMachineGun.
 */
#include "player/BulletMachineGun2.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletMachineGun2::classRecord =
    registeredClassById<BulletMachineGun2, BulletMachineGun, gameclassid::BULLETMACHINEGUN2>("BulletMachineGun2");

const RuntimeClassRecord* BulletMachineGun2::getClass() const { return &classRecord; }

// 100 damage, a 1.0 flare, and image frames 1 and 4 for the normal and alternative ship.
BulletMachineGun2::BulletMachineGun2() { setKind(100, 1.0f, "bulletMachineGun:1", "bulletMachineGun:4"); }
