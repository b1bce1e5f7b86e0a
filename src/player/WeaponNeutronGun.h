#pragma once
#include "player/Weapon.h"

// Weapon type 1: volleys of parallel neutron pellets in three sizes, more and
// bigger with power; a volley never spreads.
class WeaponNeutronGun : public Weapon {
public:
    WeaponNeutronGun();
    const RuntimeClassRecord* getClass() const override;

    void local_fire(float x, float y, float z, float angle) override;

    static const RuntimeClassRecord classRecord;
};
