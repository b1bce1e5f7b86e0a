#pragma once
#include "player/WeaponBeam.h"

// Weapon type 5: one plasma stream that holds the nearest enemy in a wide cone,
// harder hitting with power.
class WeaponPlasmaRifle : public WeaponBeam {
public:
    WeaponPlasmaRifle();
    const RuntimeClassRecord* getClass() const override;

    void local_setPowerLevel(int level) override;

    static const RuntimeClassRecord classRecord;
};
