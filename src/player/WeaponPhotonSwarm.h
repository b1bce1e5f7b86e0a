#pragma once
#include "player/Weapon.h"

// Weapon type 8: every volley launches four swarm ribbons along shared random
// curves. Power makes it fire faster and cheaper up to level 10; from level
// 20 the ribbons are heavier.
class WeaponPhotonSwarm : public Weapon {
public:
    static constexpr int BULLETS = 4;
    static constexpr float BULLET_SPEED = 1000.0f;

    WeaponPhotonSwarm();
    const RuntimeClassRecord* getClass() const override;

    // The Weapon part, then repeatInterval and firstShotDelay as 32-bit floats.
    void netCopy(Packet* packet) override;
    void local_fire(float x, float y, float z, float angle) override;
    // The level, then the interval and the cost it gives.
    void local_setPowerLevel(int level) override;

    static const RuntimeClassRecord classRecord;
};
