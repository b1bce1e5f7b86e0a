#pragma once
#include "effects/EnergyPullParticle.h"

// A streak of darkness drawn into a portal.
class PortalParticle : public EnergyPullParticle {
public:
    PortalParticle(float x, float y, float z, float distance, float angle);
    ~PortalParticle() override;
};
