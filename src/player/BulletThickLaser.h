#pragma once
#include "player/BulletFast.h"

// The boss's thick red laser: a broad streak three times the image's length
// that hits the players along a wide band.
class BulletThickLaser : public BulletFast {
public:
    static constexpr float HIT_WIDTH = 32.0f;
    static constexpr float LENGTH_SCALE = 3.0f;

    BulletThickLaser();
    const RuntimeClassRecord* getClass() const override;
    // The hit, then on clients a long white flash at the point of impact,
    // whatever the detail setting.
    void onHit(CollisionVolume* target, float x, float y, float z) override;

    static const RuntimeClassRecord classRecord;
};
