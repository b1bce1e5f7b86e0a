#pragma once
#include "player/WeaponBeam.h"

// Weapon type 4: electric arcs that grab the nearest enemy in a narrow cone;
// one arc up to level 5, a pair from level 6, three from level 20.
class WeaponLightningFryer : public WeaponBeam {
public:
    WeaponLightningFryer();
    const RuntimeClassRecord* getClass() const override;

    void local_setPowerLevel(int level) override;

    static const RuntimeClassRecord classRecord;
};
