#pragma once
#include "player/OutletLaser.h"

// A wider, stronger Laser Cannon muzzle.
class OutletLaser3 : public OutletLaser {
public:
    OutletLaser3();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
