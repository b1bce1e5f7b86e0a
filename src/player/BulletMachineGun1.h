#pragma once
#include "player/BulletMachineGun.h"

// The Boron Railgun's streak at low power.
class BulletMachineGun1 : public BulletMachineGun {
public:
    BulletMachineGun1();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
