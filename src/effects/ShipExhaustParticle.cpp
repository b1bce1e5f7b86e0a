/*
 * Makes a ship-exhaust puff with the exhaust sprite, drawn even when off screen.
 */
#include "effects/ShipExhaustParticle.h"
#include "render/ParticleSprites.h"

ShipExhaustParticle::ShipExhaustParticle()
{
    bSkipVisibility = true;
    setSkin(ParticleSprites::subImage("particleExhaust", 0));
}
