#pragma once
#include "player/WeaponBeam.h"

// Weapon type 9: one wild positron ribbon that holds the nearest enemy in a
// wide cone, firing fast.
class WeaponPositronStream : public WeaponBeam {
public:
    WeaponPositronStream();
    const RuntimeClassRecord* getClass() const override;

    void local_setPowerLevel(int level) override;

    static const RuntimeClassRecord classRecord;
};
