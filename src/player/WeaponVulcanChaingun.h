#pragma once
#include "player/Weapon.h"

// Weapon type 3: fast gatling streaks from barrels that alternate from volley
// to volley, growing from one barrel to five and heavier streaks with power.
class WeaponVulcanChaingun : public Weapon {
public:
    static constexpr float STREAK_SPEED = 1000.0f;

    WeaponVulcanChaingun();
    const RuntimeClassRecord* getClass() const override;

    // The Weapon part, then shotCounter (compact signed).
    void netCopy(Packet* packet) override;
    void local_fire(float x, float y, float z, float angle) override;

    static const RuntimeClassRecord classRecord;

    int32_t shotCounter = 0;
};
