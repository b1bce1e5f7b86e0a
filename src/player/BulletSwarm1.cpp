/*
 * Registers the Photon Swarm's first ribbon kind as a BulletSwarm with 100 damage and its own
 * ribbon and head sprites.
 */
#include "player/BulletSwarm1.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BulletSwarm1::classRecord =
    registeredClassById<BulletSwarm1, BulletSwarm, gameclassid::BULLETSWARM1>("BulletSwarm1");

const RuntimeClassRecord* BulletSwarm1::getClass() const { return &classRecord; }

BulletSwarm1::BulletSwarm1() { setKind(100, "bulletSwarm:0", "flareMy:2"); }
