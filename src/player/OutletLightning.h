#pragma once
#include "player/OutletContinuous.h"

// The Lightning Fryer's muzzle: an electric arc, wider with power.
class OutletLightning : public OutletContinuous {
public:
    OutletLightning();
    const RuntimeClassRecord* getClass() const override;
    // The hit, then on clients at High detail a glint.
    void onHit(CollisionVolume* target, float x, float y, float z) override;

    static const RuntimeClassRecord classRecord;
};
