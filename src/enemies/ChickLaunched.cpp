/*
 * Registers a chick that stays out of the counts and, after the chick's replication has set its
 * points and loot, replaces its points with 1.
 */
#include "enemies/ChickLaunched.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord ChickLaunched::classRecord =
    registeredClassById<ChickLaunched, Chick, gameclassid::CHICKLAUNCHED>("ChickLaunched");
const RuntimeClassRecord* ChickLaunched::getClass() const { return &classRecord; }

ChickLaunched::ChickLaunched() { bCounted = false; }

void ChickLaunched::netPostReplicate()
{
    Chick::netPostReplicate();
    points = 1;
}
