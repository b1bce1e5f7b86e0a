#pragma once
#include "player/OutletLaser.h"

// A wider, stronger Laser Cannon muzzle.
class OutletLaser4 : public OutletLaser {
public:
    OutletLaser4();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
