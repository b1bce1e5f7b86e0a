#pragma once
#include "player/OutletContinuous.h"

// The Positron Stream's muzzle: a wide, wild ribbon between two star flares.
class OutletCrazyBeam : public OutletContinuous {
public:
    OutletCrazyBeam();
    const RuntimeClassRecord* getClass() const override;
    // The hit, then on clients at High detail a glint.
    void onHit(CollisionVolume* target, float x, float y, float z) override;
    // The ribbon's width follows the beam's power on clients.
    void netPostReplicate() override;

    static const RuntimeClassRecord classRecord;
};
