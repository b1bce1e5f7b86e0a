#pragma once
#include "player/Weapon.h"

// Weapon type 0: a fan of accelerating ion bolts that widens to five bolts,
// then turns them heavy group by group, and adds a wide third pair at level 20.
class WeaponIonBlaster : public Weapon {
public:
    WeaponIonBlaster();
    const RuntimeClassRecord* getClass() const override;

    void local_fire(float x, float y, float z, float angle) override;

    static const RuntimeClassRecord classRecord;
};
