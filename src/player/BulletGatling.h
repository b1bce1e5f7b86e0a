#pragma once
#include "player/BulletFast.h"

// The Vulcan Chaingun's streak at low power; drawn at its full length from
// the first frame.
class BulletGatling : public BulletFast {
public:
    BulletGatling();
    const RuntimeClassRecord* getClass() const override;
    // The hit, then on clients at High detail a white flare at the point.
    void onHit(CollisionVolume* target, float x, float y, float z) override;

    static const RuntimeClassRecord classRecord;
};
