#pragma once
#include "player/BulletFast.h"

// The allied gunship's machine-gun streak, with the other ship's image when
// the player flies the alternative ship.
class BulletRovuzid : public BulletFast {
public:
    static constexpr const char* IMAGE = "bulletMachineGun:5";
    static constexpr const char* ALTERNATIVE_IMAGE = "bulletMachineGun:2";

    BulletRovuzid();
    const RuntimeClassRecord* getClass() const override;
    // The hit, then on clients at High detail a fading flare at the point.
    void onHit(CollisionVolume* target, float x, float y, float z) override;
    void netPostReplicate() override;

    static const RuntimeClassRecord classRecord;
};
