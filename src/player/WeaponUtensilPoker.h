#pragma once
#include "player/Weapon.h"

// Weapon type 6: fans of forks whose spread opens and closes over a cycle of
// four volleys, more and heavier forks with power.
class WeaponUtensilPoker : public Weapon {
public:
    WeaponUtensilPoker();
    const RuntimeClassRecord* getClass() const override;

    // The Weapon part, then shotCounter (compact signed).
    void netCopy(Packet* packet) override;
    void local_fire(float x, float y, float z, float angle) override;

    static const RuntimeClassRecord classRecord;

    int32_t shotCounter = 0;
};
