/*
 * Registers the biggest Neutron pellet as a BulletNeutron that changes only its kind: damage 500,
 * speed 576, hit radius 8.
 */
#include "player/BulletNeutron3.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletNeutron3::classRecord =
    registeredClassById<BulletNeutron3, BulletNeutron, gameclassid::BULLETNEUTRON3>("BulletNeutron3");

const RuntimeClassRecord* BulletNeutron3::getClass() const { return &classRecord; }

BulletNeutron3::BulletNeutron3() { setKind(500, 576.0f, 8.0f, "bulletNeutron:2"); }
