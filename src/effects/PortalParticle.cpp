/*
 * Makes a portal particle: an energy-pull particle that uses the energyPull sprite, given its own
 * colour.
 */
#include "effects/PortalParticle.h"
#include "render/ParticleSprites.h"

PortalParticle::PortalParticle(float x, float y, float z, float distance, float angle)
    : EnergyPullParticle(ParticleSprites::subImage("energyPull", 0), x, y, z, distance, angle)
{
    color = 0x80000000;
}

PortalParticle::~PortalParticle() = default;
