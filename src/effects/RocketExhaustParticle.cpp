/*
 * Makes an exhaust puff that uses the exhaust sprite. It is drawn even when off screen.
 */
#include "effects/RocketExhaustParticle.h"
#include "render/ParticleSprites.h"

RocketExhaustParticle::RocketExhaustParticle()
{
    pSkin = ParticleSprites::subImage("particleExhaust", 0);
    bSkipVisibility = true;
}

RocketExhaustParticle::~RocketExhaustParticle() = default;
