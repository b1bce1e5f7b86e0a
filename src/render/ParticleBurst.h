#pragma once
#include "engine/QelBase.h"
#include "engine/UColor.h"

class Texture;

// A group of BurstParticles fanned out from one point; it removes itself when
// its last particle has gone.
class ParticleBurst : public QelBase {
public:
    ParticleBurst(int count, float x, float y, float z, float distMin, float distMax, float direction, float spread,
                  double rateMin, double rateMax, float sizeMin, float sizeMax, bool bAlign, UColor colour,
                  Texture* sprite);

    void tick(double time, double dt) override;

protected:
    // For bursts whose constructor adds the particles itself.
    ParticleBurst() = default;
};
