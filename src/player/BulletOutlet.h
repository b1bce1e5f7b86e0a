#pragma once
#include "player/Bullet.h"

// The muzzle of a beam weapon: a bullet fixed to the ship whose position is
// its offset in the ship's frame (x forward, y to the left). It survives its
// hits, and its owner counts no shot when it is attached.
class BulletOutlet : public Bullet {
public:
    BulletOutlet();
    ~BulletOutlet() override;
    const RuntimeClassRecord* getClass() const override;

    // The owner's ship, or null.
    GameObject* ownerShip();
    // The muzzle in the play field, and the direction of the outlet: the
    // ship's heading and the outlet's turn.
    Vector3 muzzlePoint();
    float direction(float angleOffset);

    static const RuntimeClassRecord classRecord;
};
