#pragma once
#include "player/BulletFast.h"

// The microgun satellite's streak.
class BulletMicrogun : public BulletFast {
public:
    BulletMicrogun();
    const RuntimeClassRecord* getClass() const override;
    // The hit, then on clients at High detail a flare and a few sparks
    // thrown back off the struck volume.
    void onHit(CollisionVolume* target, float x, float y, float z) override;

    static const RuntimeClassRecord classRecord;
};
