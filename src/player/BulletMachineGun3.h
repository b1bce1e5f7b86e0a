#pragma once
#include "player/BulletMachineGun.h"

// The Boron Railgun's streak at high power.
class BulletMachineGun3 : public BulletMachineGun {
public:
    BulletMachineGun3();
    const RuntimeClassRecord* getClass() const override;

    static const RuntimeClassRecord classRecord;
};
