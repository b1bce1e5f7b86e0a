/*
 * Registers the second Photon Swarm ribbon kind, which is the base swarm with 150 damage and its
 * own ribbon and head sprites.
 */
#include "player/BulletSwarm2.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletSwarm2::classRecord =
    registeredClassById<BulletSwarm2, BulletSwarm, gameclassid::BULLETSWARM2>("BulletSwarm2");

const RuntimeClassRecord* BulletSwarm2::getClass() const { return &classRecord; }

BulletSwarm2::BulletSwarm2() { setKind(150, "bulletSwarm:1", "flareMy:1"); }
