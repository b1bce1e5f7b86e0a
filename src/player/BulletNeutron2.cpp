/*
 * Registers the Neutron Gun's middle pellet as a BulletNeutron that changes only its kind: damage
 * 300, speed 544, hit radius 5.
 */
#include "player/BulletNeutron2.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletNeutron2::classRecord =
    registeredClassById<BulletNeutron2, BulletNeutron, gameclassid::BULLETNEUTRON2>("BulletNeutron2");

const RuntimeClassRecord* BulletNeutron2::getClass() const { return &classRecord; }

BulletNeutron2::BulletNeutron2() { setKind(300, 544.0f, 5.0f, "bulletNeutron:1"); }
