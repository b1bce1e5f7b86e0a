/*
 * A launched gunner is uncounted from construction, and its points are set to 1 after the
 * inherited netPostReplicate computes them.
 */
#include "enemies/VorlenGunnerLaunched.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord VorlenGunnerLaunched::classRecord =
    registeredClassById<VorlenGunnerLaunched, Vorlen, gameclassid::VORLENGUNNERLAUNCHED>("VorlenGunnerLaunched");
const RuntimeClassRecord* VorlenGunnerLaunched::getClass() const { return &classRecord; }

VorlenGunnerLaunched::VorlenGunnerLaunched() { bCounted = false; }

void VorlenGunnerLaunched::netPostReplicate()
{
    VorlenGunner::netPostReplicate();
    points = 1;
}
