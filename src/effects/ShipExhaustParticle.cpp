#include "effects/ShipExhaustParticle.h"
#include "render/ParticleSprites.h"

ShipExhaustParticle::ShipExhaustParticle()
{
    pSkin = ParticleSprites::subImage("particleExhaust", 0);
    bSkipVisibility = true;
}

ShipExhaustParticle::~ShipExhaustParticle() = default;
