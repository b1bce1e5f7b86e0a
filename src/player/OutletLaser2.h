#pragma once
#include "player/OutletLaser.h"

// A wider, stronger Laser Cannon muzzle.
class OutletLaser2 : public OutletLaser {
public:
    OutletLaser2();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
