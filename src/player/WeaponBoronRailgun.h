#pragma once
#include "player/Weapon.h"

// Weapon type 7, the weapon every ship starts with: very fast rail streaks
// from alternating barrels; its rate of fire rises and its cost falls with
// the power level up to level 10.
class WeaponBoronRailgun : public Weapon {
public:
    static constexpr float STREAK_SPEED = 3000.0f;

    WeaponBoronRailgun();
    const RuntimeClassRecord* getClass() const override;

    // The Weapon part, then shotCounter (compact signed).
    void netCopy(Packet* packet) override;
    void local_fire(float x, float y, float z, float angle) override;
    // Stores the level, then the interval and the cost that go with it.
    void local_setPowerLevel(int level) override;

    static const RuntimeClassRecord classRecord;

    int32_t shotCounter = 0;
};
