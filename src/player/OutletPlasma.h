#pragma once
#include "player/OutletContinuous.h"

// The Plasma Rifle's muzzle: a plasma stream, wider with power.
class OutletPlasma : public OutletContinuous {
public:
    OutletPlasma();
    const RuntimeClassRecord* getClass() const override;
    // The hit, then on clients at High detail a glint.
    void onHit(CollisionVolume* target, float x, float y, float z) override;

    static const RuntimeClassRecord classRecord;
};
