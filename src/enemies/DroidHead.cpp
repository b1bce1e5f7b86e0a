/*
 * Registers the plain droid as a kind of Droid; the constructor gives it 2000 base hit points and
 * heads 0 and 1.
 */
#include "enemies/DroidHead.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord DroidHead::classRecord = registeredClassById<DroidHead, Droid, gameclassid::DROIDHEAD>("DroidHead");
const RuntimeClassRecord* DroidHead::getClass() const { return &classRecord; }

DroidHead::DroidHead()
{
    baseHitPoints = HIT_POINTS;
    setHeads(0, 1);
}
