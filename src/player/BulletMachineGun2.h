#pragma once
#include "player/BulletMachineGun.h"

// The Boron Railgun's streak at middle power.
class BulletMachineGun2 : public BulletMachineGun {
public:
    BulletMachineGun2();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
