/*
 * The high power railgun streak sets only its kind. Everything else comes from BulletMachineGun.
 */
#include "player/BulletMachineGun3.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletMachineGun3::classRecord =
    registeredClassById<BulletMachineGun3, BulletMachineGun, gameclassid::BULLETMACHINEGUN3>("BulletMachineGun3");

const RuntimeClassRecord* BulletMachineGun3::getClass() const { return &classRecord; }

// 150 damage, a 1.25 flare, and image frames 2 and 5 for the normal and alternative ship.
BulletMachineGun3::BulletMachineGun3() { setKind(150, 1.25f, "bulletMachineGun:2", "bulletMachineGun:5"); }
