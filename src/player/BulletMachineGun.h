#pragma once
#include "player/BulletFast.h"

// The base of the Boron Railgun's streaks: each kind has its image, with
// another one for the alternative ship, and the size of its hit flare.
class BulletMachineGun : public BulletFast {
public:
    BulletMachineGun();
    const RuntimeClassRecord* getClass() const override;
    // The hit, then on clients at High detail a fading flare at the point.
    void onHit(CollisionVolume* target, float x, float y, float z) override;
    // The alternative ship's image when the controller has it unlocked.
    void netPostReplicate() override;

    static const RuntimeClassRecord classRecord;

    float flareScale = 1.0f;
    const char* image = nullptr;
    const char* alternativeImage = nullptr;

protected:
    // Sets the kind's damage, flare and images.
    void setKind(int newDamage, float newFlareScale, const char* newImage, const char* newAlternativeImage);
};
