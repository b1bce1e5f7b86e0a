#pragma once
#include "player/Weapon.h"

// Weapon type 2: instant straight laser beams through outlets fixed to the
// ship, more and stronger outlets with power.
class WeaponLaserCannon : public Weapon {
public:
    WeaponLaserCannon();
    const RuntimeClassRecord* getClass() const override;

    // Server: the fire call, then every outlet's beam, then the recoil.
    void fire() override;
    // The shot's sound; clients only.
    void local_fire(float x, float y, float z, float angle) override;
    // The level, then the outlets of its row in place of the old ones.
    void local_setPowerLevel(int level) override;

    static const RuntimeClassRecord classRecord;
};
